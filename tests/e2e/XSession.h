#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace e2e {

// What an X client tool printed and how it ended.
struct ToolResult {
    bool finished = false; // false: it did not start, or ran past its time and was killed
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    bool ok() const { return finished && exitCode == 0; }
};

// A private X server (Xvfb) for one test, on a display number the server picks
// itself among the free ones, so that several tests can run side by side.
// The screen is 1024 x 768 in true colour at 96 dots per inch; no window
// manager runs, so windows have no frames and keep the places they ask for.
class XSession {
public:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    XSession() = default;
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // Starts the server and waits until it takes connections; on failure
    // returns false with the reason in `error`.
    bool start(QString *error);
    void stop();

    QString display() const { return m_display; }
    // The environment for a program on this display: the test's own, with
    // DISPLAY set and Qt told to use X.
    QProcessEnvironment environment() const;

    // Runs an X client tool on this display to its end.
    ToolResult run(const QString &program, const QStringList &arguments,
                   int timeoutMs = 15000) const;

    // The whole screen as the server holds it now (xwd), in Format_RGB32;
    // a null image when it could not be taken.
    QImage screenshot() const;

private:
    QProcess m_server;
    QString m_display;
    // Qt wants a private runtime folder; this one goes with the session.
    QTemporaryDir m_runtimeDir;
};

// Decodes the true-colour XWD dump of a screen; null when the data is
// something else.
QImage imageFromXwd(const QByteArray &data);

} // namespace e2e
