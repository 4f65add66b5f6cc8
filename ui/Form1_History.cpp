// View > History and the window's side of the session kept for recovery:
// the steps and the session are the document's; the window shows them.

#include "Form1.h"
#include "HistoryWindow.h"
#include "PreviewController.h"
#include "SessionKeeper.h"

#include "ui_Form1.h"

#include <QLabel>
#include <QScreen>
#include <QStatusBar>

namespace rsx {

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
    connect(m_historyBackAction, &QAction::triggered, &m_document, &DesignDocument::stepBack);
    m_historyForwardAction = new QAction(QStringLiteral("Forward"), this);
    m_historyForwardAction->setObjectName(QStringLiteral("historyForwardAction"));
    m_historyForwardAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    connect(m_historyForwardAction, &QAction::triggered, &m_document, &DesignDocument::stepForward);
    ui->viewMenu->addSeparator();
    ui->viewMenu->addAction(show);
    ui->viewMenu->addAction(m_historyBackAction);
    ui->viewMenu->addAction(m_historyForwardAction);
    m_historyBackAction->setEnabled(false);
    m_historyForwardAction->setEnabled(false);

    connect(&m_document, &DesignDocument::changed, this, &Form1::followDocument);
}

// What the window shows of the document besides the panel's widgets.
void Form1::followDocument(DesignDocument::Changes what)
{
    if (what & DesignDocument::Change::Canvas)
        refreshCanvas();
    if (what & DesignDocument::Change::Undo)
        ui->undoButton->setEnabled(m_document.undoAvailable());
    // The background is part of the settings the preview draws.
    if (what & DesignDocument::Change::Background)
        panelChanged();
    if (what & DesignDocument::Change::History) {
        const HistoryStore &history = m_document.history();
        m_historyBackAction->setEnabled(history.current() > 0);
        m_historyForwardAction->setEnabled(history.current() + 1 < history.size());
        if (m_historyWindow)
            m_historyWindow->refresh();
    }
    if (what & DesignDocument::Change::Session)
        followSessionProblem();
}

void Form1::showHistory()
{
    if (!m_historyWindow) {
        m_historyWindow = new HistoryWindow(m_document, this);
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

void Form1::setKeepsSession(bool keeps)
{
    m_document.keepSession(keeps ? SessionKeeper::defaultFolder() : QString());
}

// Said once, where it stays in view while it lasts, without a dialog: the
// drawing goes on, and the next step or the document's timer tries again.
void Form1::followSessionProblem()
{
    const QString &problem = m_document.sessionProblem();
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
    } else if (m_sessionNote) {
        statusBar()->hide();
    }
    if (m_historyWindow)
        m_historyWindow->refreshSessionNote();
}

} // namespace rsx
