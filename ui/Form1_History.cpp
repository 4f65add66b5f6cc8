// The history of canvas steps (View > History) and the session kept in the
// user's state folder for the next start after a crash.

#include "Form1.h"
#include "HistoryWindow.h"
#include "LoadCommand.h"
#include "SessionKeeper.h"

#include "ui_Form1.h"

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace rsx {

namespace {

// Load without its background question: the canvas and its background stay.
class QuietLoad : public LoadHost {
public:
    explicit QuietLoad(Form1 &window) : m_window(window) {}
    MsgAnswer ask(const MessageRequest &request) override
    {
        return m_window.dialogs().message(request);
    }
    void takesnapshot() override { m_window.takesnapshot(); }
    void restoresnapshot() override { m_window.restoresnapshot(); }
    void clearWithUndo() override { m_window.clearWithUndo(); }
    void offerBackground(ColourValue) override {}

private:
    Form1 &m_window;
};

} // namespace

void Form1::wireHistory()
{
    auto *show = new QAction(QStringLiteral("&History"), this);
    show->setObjectName(QStringLiteral("historyAction"));
    show->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(show, &QAction::triggered, this, &Form1::showHistory);
    // Alt+Left and Alt+Right, as in a browser; Ctrl+Z stays the classic
    // Undo of one step.
    m_historyBackAction = new QAction(QStringLiteral("Back"), this);
    m_historyBackAction->setObjectName(QStringLiteral("historyBackAction"));
    m_historyBackAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    connect(m_historyBackAction, &QAction::triggered, this, &Form1::historyBack);
    m_historyForwardAction = new QAction(QStringLiteral("Forward"), this);
    m_historyForwardAction->setObjectName(QStringLiteral("historyForwardAction"));
    m_historyForwardAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    connect(m_historyForwardAction, &QAction::triggered, this, &Form1::historyForward);
    ui->viewMenu->addSeparator();
    ui->viewMenu->addAction(show);
    ui->viewMenu->addAction(m_historyBackAction);
    ui->viewMenu->addAction(m_historyForwardAction);

    m_history.setListener([this] {
        m_historyBackAction->setEnabled(m_history.current() > 0);
        m_historyForwardAction->setEnabled(m_history.current() + 1 < m_history.size());
        if (m_historyWindow)
            m_historyWindow->refresh();
    });
    m_historyBackAction->setEnabled(false);
    m_historyForwardAction->setEnabled(false);

    // While the session cannot be written, it is tried again now and then
    // as well as at each step: a disk that was full may have room again.
    m_sessionRetry = new QTimer(this);
    m_sessionRetry->setObjectName(QStringLiteral("sessionRetryTimer"));
    m_sessionRetry->setInterval(kSessionRetryMs);
    connect(m_sessionRetry, &QTimer::timeout, this, &Form1::saveSession);
}

void Form1::showHistory()
{
    if (!m_historyWindow) {
        m_historyWindow = new HistoryWindow(*this);
        // Its shortcuts work there too.
        m_historyWindow->addAction(m_historyBackAction);
        m_historyWindow->addAction(m_historyForwardAction);
        m_historyWindow->placeBeside(*this);
    } else if (!m_historyWindow->isVisible()) {
        // Closed and opened again where it was, unless that is no longer
        // wholly on a screen (a smaller one since, say).
        const QScreen *where = m_historyWindow->screen();
        if (!where || !where->availableGeometry().contains(m_historyWindow->frameGeometry()))
            m_historyWindow->placeBeside(*this);
    }
    m_historyWindow->show();
    m_historyWindow->raise();
    m_historyWindow->activateWindow();
}

void Form1::recordStep(StepKind kind, const QString &description, std::string design)
{
    m_history.record(kind, description, std::move(design), m_canvas.snapshot(),
                     m_canvas.backcolour());
    saveSession();
}

void Form1::showHistoryStep(int index)
{
    const HistoryStep &step = m_history.at(index);
    if (m_canvas.backcolour() != step.background) {
        m_canvas.setBackcolour(step.background);
        m_panel.setBackgroundSwatch(step.background);
        m_panel.setCanvasBackground(step.background);
    }
    m_canvas.restore(step.image());
    refreshCanvas();
}

void Form1::goToHistoryStep(int index)
{
    // A run draws on whatever the canvas shows; the steps wait for its end.
    if (m_drawing || index < 0 || index >= m_history.size() || index == m_history.current())
        return;
    takesnapshot();
    ui->undoButton->setEnabled(true);
    m_history.setCurrent(index);
    showHistoryStep(index);
    saveSession();
    focusDraw();
}

void Form1::historyBack()
{
    goToHistoryStep(m_history.current() - 1);
}

void Form1::historyForward()
{
    goToHistoryStep(m_history.current() + 1);
}

bool Form1::useHistoryDesign(int index)
{
    if (index < 0 || index >= m_history.size())
        return false;
    const HistoryStep &step = m_history.at(index);
    if (step.kind != StepKind::Draw || step.design.empty())
        return false;
    QuietLoad load(*this);
    const std::string design = step.design; // the load may change the history
    if (loadDesignRsx(m_panel, design, QStringLiteral("The design"), load) != LoadOutcome::Loaded)
        return false;
    ui->undoButton->setEnabled(false);
    saveSession();
    focusDraw();
    return true;
}

void Form1::saveSession()
{
    if (m_session)
        m_session->save(m_history, designFileText());
}

void Form1::setKeepsSession(bool keeps)
{
    if (!keeps) {
        m_session.reset();
        followSessionProblem();
        return;
    }
    if (m_session)
        return;
    startKeepingSession(SessionKeeper::defaultFolder());
    offerSessionBack();
}

void Form1::startKeepingSession(const QString &folder)
{
    m_session = std::make_unique<SessionKeeper>(folder);
    // The keeper tells from its worker thread; the window asks it what
    // holds now, so a late word from a keeper that has gone changes nothing.
    m_session->setProblemHandler([this](const QString &) {
        QMetaObject::invokeMethod(this, &Form1::followSessionProblem, Qt::QueuedConnection);
    });
    followSessionProblem();
}

// Said once, where it stays in view while it lasts, without a dialog: the
// drawing goes on, and the next step or the timer tries again.
void Form1::followSessionProblem()
{
    const QString reason = m_session ? m_session->problem() : QString();
    const QString problem =
        reason.isEmpty()
            ? QString()
            : QStringLiteral("Rosetrix cannot keep this drawing for recovery: %1").arg(reason);
    if (problem == m_sessionProblem)
        return;
    m_sessionProblem = problem;
    if (!problem.isEmpty()) {
        if (!m_sessionNote) {
            m_sessionNote = new QLabel(this);
            m_sessionNote->setObjectName(QStringLiteral("sessionProblemNote"));
            m_sessionNote->setWordWrap(true);
            statusBar()->setSizeGripEnabled(false);
            statusBar()->addWidget(m_sessionNote, 1);
        }
        m_sessionNote->setText(problem);
        statusBar()->show();
        m_sessionRetry->start();
    } else {
        m_sessionRetry->stop();
        if (m_sessionNote)
            statusBar()->hide();
    }
    if (m_historyWindow)
        m_historyWindow->refreshSessionNote();
}

// A session left on disk means the last run did not end with Quit.
void Form1::offerSessionBack()
{
    SessionKeeper::ReadBack back = m_session->read();
    if (back.found == SessionKeeper::Found::Nothing)
        return;
    if (back.found == SessionKeeper::Found::Damaged) {
        const SessionKeeper::SetAside aside = m_session->setAside();
        const QString said =
            !aside.name.isEmpty()
                ? QStringLiteral("The drawing kept from the last run could not be read. It has "
                                 "been set aside as %1.")
                      .arg(QDir::toNativeSeparators(aside.name))
                : QStringLiteral("The drawing kept from the last run could not be read, and it "
                                 "could not be set aside (%2). It has been left as it was in %1. "
                                 "This run's drawing is not kept for recovery until that folder "
                                 "is moved or deleted.")
                      .arg(QDir::toNativeSeparators(m_session->folder()), aside.reason);
        ask(said, QStringLiteral("Drawing not restored"), MsgButtons::Ok, MsgIcon::Exclamation,
            MsgAnswer::Ok);
        return;
    }
    if (ask(QStringLiteral("Restore the drawing you were working on?"),
            QStringLiteral("Restore drawing"), MsgButtons::YesNo, MsgIcon::Question,
            MsgAnswer::Yes) != MsgAnswer::Yes) {
        const QString folder = m_session->folder();
        m_session->discard();
        startKeepingSession(folder);
        return;
    }
    if (!back.index.panelDesign.empty()) {
        QuietLoad load(*this);
        loadDesignRsx(m_panel, back.index.panelDesign, QStringLiteral("The restored design"), load);
    }
    m_history.restore(std::move(back.steps), back.index.current, back.index.dropped);
    m_session->adopt(m_history);
    if (m_history.current() >= 0)
        showHistoryStep(m_history.current());
    ui->undoButton->setEnabled(false);
    focusDraw();
}

} // namespace rsx
