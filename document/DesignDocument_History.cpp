// The history of canvas steps and the session kept in the user's state
// folder for the next start after a crash.

#include "DesignDocument.h"

#include "SessionKeeper.h"

#include <QDir>
#include <QTimer>

namespace rsx {

void DesignDocument::record(StepKind kind, const QString &description, std::string design)
{
    if (m_keeps != Keeps::Steps)
        return;
    m_history.record(kind, description, std::move(design), m_canvas.snapshot(),
                     m_canvas.backcolour());
    saveSession();
}

void DesignDocument::showStep(int index)
{
    const HistoryStep &step = m_history.at(index);
    if (m_canvas.backcolour() != step.background)
        showBackground(step.background);
    m_canvas.restore(step.image());
    note(Change::Canvas);
}

void DesignDocument::goToStep(int index)
{
    // A run draws on whatever the canvas shows; the steps wait for its end.
    if (m_drawing || index < 0 || index >= m_history.size() || index == m_history.current())
        return;
    takesnapshot();
    setUndoAvailable(true);
    m_history.setCurrent(index);
    showStep(index);
    saveSession();
    emit drawFocusRequested();
}

void DesignDocument::saveSession()
{
    if (m_session)
        m_session->save(m_history, designText());
}

void DesignDocument::keepSession(const QString &folder)
{
    if (folder.isEmpty()) {
        m_session.reset();
        followSessionProblem();
        return;
    }
    if (m_session)
        return;
    startKeepingSession(folder);
    offerSessionBack();
}

void DesignDocument::discardSession()
{
    if (m_session)
        m_session->discard();
}

void DesignDocument::startKeepingSession(const QString &folder)
{
    m_session = std::make_unique<SessionKeeper>(folder);
    // The keeper's word comes as its writes end; the document asks it what
    // holds now, a moment later, so a late word from a keeper that has gone
    // (or been replaced) changes nothing.
    m_session->setProblemHandler([this](const QString &) {
        QMetaObject::invokeMethod(this, &DesignDocument::followSessionProblem,
                                  Qt::QueuedConnection);
    });
    followSessionProblem();
}

// While the session cannot be written it is tried again now and then, as
// well as at each step: a disk that was full may have room again.
void DesignDocument::followSessionProblem()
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
        if (!m_sessionRetry) {
            m_sessionRetry = new QTimer(this);
            m_sessionRetry->setObjectName(QStringLiteral("sessionRetryTimer"));
            m_sessionRetry->setInterval(kSessionRetryMs);
            connect(m_sessionRetry, &QTimer::timeout, this, &DesignDocument::saveSession);
        }
        m_sessionRetry->start();
    } else if (m_sessionRetry) {
        m_sessionRetry->stop();
    }
    note(Change::Session);
}

// A session left on disk means the last run did not end with Quit.
void DesignDocument::offerSessionBack()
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
        loadQuietly(back.index.panelDesign, QStringLiteral("The restored design"));
    }
    m_history.restore(std::move(back.steps), back.index.current, back.index.dropped);
    m_session->adopt(m_history);
    if (m_history.current() >= 0)
        showStep(m_history.current());
    setUndoAvailable(false);
    emit drawFocusRequested();
}

} // namespace rsx
