#pragma once

#include "XSession.h"

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

namespace e2e {

// The rosetrix program running on an XSession, driven through xdotool as a
// person would: the mouse on the window's places, keys to the focused window.
//
// Places are given in the window's client area (below the menu bar), in
// pixels, as the program lays its controls out; the screen place follows from
// the window's geometry, found once the window shows.
class RosetrixProcess {
public:
    // The client area of the main window and the places in it that the tests
    // look at.
    static constexpr int kClientWidth = 794;
    static constexpr int kClientHeight = 484;
    static const QRect kCanvas;      // canvasView
    static const QRect kCanvasFrame; // canvasBorder, the grey frame with its black border
    static const QRect kTabControl;  // settingsTabs
    static const QRect kStopButton;  // stopButton, beneath the tab control
    static const QRect kDrawButton;  // drawButton
    static const QRect kUndoButton;  // undoButton

    // How long to wait for the program to react. A fresh machine fills its
    // caches on the first file dialog, and a busy one (the tests run side by
    // side) can starve the program for many seconds: the waits are long, and
    // end as soon as the awaited thing shows.
    static constexpr int kPatienceMs = 90000;

    explicit RosetrixProcess(const XSession &session) : m_session(session) {}
    ~RosetrixProcess();
    RosetrixProcess(const RosetrixProcess &) = delete;
    RosetrixProcess &operator=(const RosetrixProcess &) = delete;

    // Starts the program in `folder` (where its file dialogs open) and waits
    // until its main window shows; on failure returns false with the reason
    // in `error`.
    bool start(const QString &program, const QString &folder, QString *error);
    // Ends the program if it still runs.
    void kill();

    QProcess &process() { return m_process; }
    // Everything the program has printed so far.
    QString output();

    QString windowId() const { return m_window; }
    // The main window's outer place and size on the screen, as X reports it now.
    QRect windowGeometry() const;
    // The screen place of the client area's top-left corner.
    QPoint clientOrigin() const { return m_clientOrigin; }
    // A client rectangle or point on the screen.
    QRect onScreen(const QRect &client) const { return client.translated(m_clientOrigin); }
    QPoint onScreen(const QPoint &client) const { return client + m_clientOrigin; }

    QImage screenshot() const { return m_session.screenshot(); }
    // The part of a screenshot that a client rectangle covers.
    QImage region(const QImage &shot, const QRect &client) const
    {
        return shot.copy(onScreen(client));
    }
    QImage canvas(const QImage &shot) const { return region(shot, kCanvas); }

    // Polls the screen until `done` holds for a screenshot and the next one
    // is the same (the window has finished painting); returns that screenshot,
    // or a null image when the time runs out.
    QImage waitForScreen(const std::function<bool(const QImage &)> &done,
                         int timeoutMs = kPatienceMs);

    // Mouse: a left click at a client point.
    bool click(const QPoint &client);
    // Keys (xdotool names, e.g. "ctrl+z") to the main window, which gets
    // the keyboard focus first.
    bool keysToWindow(const QStringList &sequence);

    // Waits until a window of the program other than the main window shows
    // with exactly this title, gives it the keyboard focus and returns its
    // id; empty when the time runs out.
    QString waitForDialog(const QString &title, int timeoutMs = kPatienceMs);
    bool waitUntilGone(const QString &windowId, int timeoutMs = kPatienceMs);
    // Keys and text to whichever window has the focus, as a keyboard's go.
    bool keys(const QStringList &sequence);
    bool type(const QString &text);

    // Freezes and thaws the program (SIGSTOP, SIGCONT); the X server keeps
    // its picture and queues its input meanwhile.
    bool suspend();
    bool resume();

private:
    QStringList visibleWindows() const;
    bool focus(const QString &windowId);
    ToolResult xdotool(const QStringList &arguments, int timeoutMs = 15000) const;

    const XSession &m_session;
    QProcess m_process;
    QString m_output;
    QString m_window;
    QPoint m_clientOrigin;
};

} // namespace e2e
