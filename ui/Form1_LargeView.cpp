// View > Large view: the drawing in a window of its own, as large as the
// screen allows, following the canvas as it changes.

#include "CanvasView.h"
#include "FileQuestions.h"
#include "Form1.h"
#include "LargeView.h"

#include "ui_Form1.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>

namespace rsx {

void Form1::wireLargeView()
{
    auto *action = new QAction(QStringLiteral("&Large view"), this);
    action->setObjectName(QStringLiteral("largeViewAction"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    ui->viewMenu->addAction(action);
    connect(action, &QAction::triggered, this, &Form1::showLargeView);
    connect(this, &Form1::canvasRefreshed, this, [this] {
        if (m_largeView)
            m_largeView->view().follow();
    });
    connect(ui->canvasView, &CanvasView::previewChanged, this, [this] {
        if (m_largeView)
            m_largeView->view().setGhost(ui->canvasView->preview());
    });
}

LargeViewWindow *Form1::largeView() const
{
    return m_largeView;
}

void Form1::showLargeView()
{
    if (!m_largeView) {
        m_largeView = new LargeViewWindow(m_document.canvas(), this);
        m_largeView->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_largeView, &LargeViewWindow::exportRequested, this, &Form1::exportLargeView);
        m_largeView->view().setGhost(ui->canvasView->preview());
        m_largeView->view().follow();
    }
    m_largeView->show();
    m_largeView->raise();
    m_largeView->activateWindow();
}

// The file asked as the other exports ask it, with the overwrite question.
void Form1::exportLargeView()
{
    if (!m_largeView)
        return;
    const QString unchosen = QStringLiteral("*.png");
    m_commonDialog.defaultExt = QStringLiteral("png");
    m_commonDialog.filter = QStringLiteral("PNG image (*.png)");
    m_commonDialog.fileName = unchosen;
    m_commonDialog.showSave();
    if (m_commonDialog.fileName == unchosen)
        return;
    const QString path = m_commonDialog.fileName;
    if (!overwriteAllowed(*m_dialogs, path))
        return;
    QString error;
    bool written = false;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        written = m_largeView->writeView(path, m_document.designText(), &error);
        QGuiApplication::restoreOverrideCursor();
    }
    if (!written)
        ask(error, QStringLiteral("Export view as PNG"), MsgButtons::Ok, MsgIcon::Exclamation,
            MsgAnswer::Ok);
}

} // namespace rsx
