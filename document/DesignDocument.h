#pragma once

#include "DesignCanvas.h"
#include "DesignParameters.h"
#include "DrawingHost.h"
#include "HistoryStore.h"
#include "LoadCommand.h"
#include "Messages.h"
#include "PanelModel.h"

#include <QFlags>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QTimer;

namespace rsx {

class DrawTarget;
class SessionKeeper;

// The design session a person works on: the settings (the panel model), the
// canvas with its list of drawn shapes, the undo snapshot, the background,
// Load and Save, the drawing run, and the history of every step that changed
// the canvas, with the session kept on disk. The window, the renderer and
// every view work on it; it shows nothing and asks its questions through
// the Questions seam.
//
// Each change raises changes() by one and is told by changed() with what it
// touched, so a view compares the counter rather than the data.
class DesignDocument : public QObject, private PanelObserver {
    Q_OBJECT

public:
    enum class Change : unsigned {
        Canvas = 1,     // the picture (between the curves of a run and after it too)
        Settings = 2,   // a control of the panel
        Background = 4, // the colour the canvas is drawn on
        Undo = 8,       // UNDO's state was set (even to what it was)
        History = 16,   // a step recorded, or another step shown
        Run = 32,       // a run started or ended
        Session = 64,   // the session's problem came or went
        Extras = 128,   // the settings beyond the classic panel (piece, colour along the curve)
    };
    Q_DECLARE_FLAGS(Changes, Change)

    enum class Keeps {
        Steps,         // records every step in the history (the window)
        NothingButNow, // no history (the renderer, the previews)
    };

    explicit DesignDocument(Questions &questions, Keeps keeps = Keeps::Steps,
                            QObject *parent = nullptr);
    ~DesignDocument() override;

    std::uint64_t changes() const { return m_changes; }

    // Every question goes here; it must outlive its use.
    void setQuestions(Questions &questions) { m_questions = &questions; }
    Questions &questions() const { return *m_questions; }
    MsgAnswer ask(const QString &prompt, const QString &title, MsgButtons buttons, MsgIcon icon,
                  MsgAnswer defaultButton) const;

    // ---- Settings ------------------------------------------------------------
    PanelModel &panel() { return m_panel; }
    const PanelModel &panel() const { return m_panel; }
    // Every setting as the panel shows it, with the colour the canvas is
    // drawn on as its background (the swatch may show another after Reset).
    DesignParameters design() const;
    FieldValue field(Field field) const;
    // As code of the window writes a control: its rule runs when the value
    // changes. The background changes as the background command changes it.
    // False, with nothing changed, when a slider cannot take the value now.
    bool applyField(Field field, const FieldValue &value);
    // The values a slider takes at this moment.
    std::pair<int, int> range(Field field) const { return m_panel.range(field); }
    const std::string &drawingMode() const { return m_panel.drawingMode(); }
    // The settings beyond the classic panel. Setting them to other values is
    // a change of the design (the next curve of a run takes them), told as
    // Extras; the same values tell nothing.
    const DesignExtras &extras() const { return m_extras; }
    void setExtras(const DesignExtras &extras);
    // The .rsx text Save would write now; exported pictures carry it.
    std::string designText() const;

    // ---- Canvas and background ------------------------------------------------
    DesignCanvas &canvas() { return m_canvas; }
    const DesignCanvas &canvas() const { return m_canvas; }
    // The one background: the canvas's own colour.
    ColourValue background() const { return m_canvas.backcolour(); }
    // A new background: the canvas and its swatch take it and the canvas is
    // cleared with the picture before kept for UNDO; a step of its own (one
    // with the Load that brought it).
    void changeBackground(ColourValue colour);

    // ---- UNDO ----------------------------------------------------------------
    // The undo snapshot: taken before a change, put back by UNDO.
    void takesnapshot();
    void restoresnapshot();
    const CanvasImage &undoSnapshot() const { return m_undoSnapshot; }
    // Whether UNDO is offered. Each command sets it; views show it.
    bool undoAvailable() const { return m_undoAvailable; }
    void setUndoAvailable(bool available);
    // Keeps the picture for UNDO, offers UNDO and clears the canvas.
    void clearWithUndo();
    // UNDO: the picture before the last change, and UNDO no longer offered.
    void undo();
    // CLEAR, once its question was answered Yes.
    void clear();

    // ---- Load and Save ----------------------------------------------------------
    // Load with the file named (a cancelled dialog's "*.rsx" says nothing),
    // with Load's checks and questions; a background the file brings is
    // offered. Loaded: UNDO is no longer offered.
    LoadOutcome loadFile(const QString &path);
    // The design a text holds anywhere in it, as a file.
    LoadOutcome loadText(const QString &text);
    // Writes the design to `path` as Save does, whole or not at all; a
    // failure is told through the questions. True when written.
    bool saveFile(const QString &path);

    // ---- The drawing run ----------------------------------------------------------
    // DRAW: one run on the canvas (and the trace target, if set) with the
    // settings as they are, which may change between its curves. False when
    // no run started (one is under way, the document is closed) or its checks
    // refused the settings.
    bool draw();
    bool isDrawing() const { return m_drawing; }
    // The run ends before its next curve.
    void requestStop();
    bool stopRequested() const { return m_stopRequested; }
    // While set, every run draws into `target` as well (rosetrix-render
    // --trace); nullptr ends that. It must outlive its use.
    void setTraceTarget(DrawTarget *target) { m_traceTarget = target; }
    // The program is ending: a run under way ends at its next curve and no
    // other starts.
    void close();
    bool isClosed() const { return m_closed; }

    // ---- History ----------------------------------------------------------------
    HistoryStore &history() { return m_history; }
    const HistoryStore &history() const { return m_history; }
    // The canvas as it was after step `index`, the picture before kept for
    // UNDO. Nothing while a run draws.
    void goToStep(int index);
    void stepBack() { goToStep(m_history.current() - 1); }
    void stepForward() { goToStep(m_history.current() + 1); }
    // "Use this design": the settings that drew step `index`, as Load takes
    // a file's but without its background question. False for a step that
    // is not a DRAW.
    bool useHistoryDesign(int index);

    // ---- The session kept on disk ---------------------------------------------------
    // Keeps the session in `folder` after each step and offers at once the
    // one a crash left there. An empty folder stops keeping it.
    void keepSession(const QString &folder);
    SessionKeeper *sessionKeeper() const { return m_session.get(); }
    // The program ends normally: nothing is kept for the next start.
    void discardSession();
    // "Rosetrix cannot keep this drawing for recovery: <reason>" while the
    // session cannot be written (tried again at each step and every
    // kSessionRetryMs); empty while it is kept.
    const QString &sessionProblem() const { return m_sessionProblem; }
    static constexpr int kSessionRetryMs = 15000;

signals:
    void changed(rsx::DesignDocument::Changes what);
    // The panel's report: each control that changed, once.
    void settingsChanged(const std::vector<rsx::ControlId> &controls);
    // A command ended where DRAW should take the focus.
    void drawFocusRequested();
    // The phases of a run, as they come.
    void runPhase(rsx::RunPhase phase);
    // Between two curves of a run: views bring themselves up to date and may
    // let other work through here (a stop, a change of the settings).
    void runYields();
    // Then, unless the run ends here, how far it has come: `done` curves of
    // `total` (the last may be cut short).
    void runProgress(double done, double total);
    // The run's checks refused the settings; its message has been answered.
    void runRefused();
    // Load found the file (its bare name), before reading it.
    void fileChosen(const QString &bareName);

private:
    class LoadSteps;
    class RunHost;

    void panelChanged(const std::vector<ControlId> &changed) override;
    void focusDrawRequested() override { emit drawFocusRequested(); }

    void note(Changes what);
    // The canvas and the swatch show `colour`; nothing is cleared.
    void showBackground(ColourValue colour);
    LoadOutcome finishLoad(LoadOutcome outcome, const QString &source);
    // Load without the background question: the canvas keeps its colour.
    LoadOutcome loadQuietly(const std::string &rsx, const QString &source);

    void record(StepKind kind, const QString &description = QString(),
                std::string design = std::string());
    void showStep(int index); // no snapshot, no recording
    void saveSession();
    void startKeepingSession(const QString &folder);
    void offerSessionBack();
    void followSessionProblem();

    Questions *m_questions;
    const Keeps m_keeps;
    std::uint64_t m_changes = 0;
    std::uint64_t m_designChanges = 0; // of the settings and the background
    PanelModel m_panel;
    DesignExtras m_extras;
    DesignCanvas m_canvas;
    CanvasImage m_undoSnapshot;
    bool m_undoAvailable = false;

    DrawTarget *m_traceTarget = nullptr;
    bool m_drawing = false;
    bool m_stopRequested = false;
    bool m_closed = false;

    // A Load is applying its values, and its background was taken.
    bool m_loading = false;
    bool m_loadTookBackground = false;

    HistoryStore m_history;
    std::unique_ptr<SessionKeeper> m_session;
    QString m_sessionProblem;
    QTimer *m_sessionRetry = nullptr;
};

} // namespace rsx

Q_DECLARE_OPERATORS_FOR_FLAGS(rsx::DesignDocument::Changes)
