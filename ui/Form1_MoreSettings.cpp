// View > More Settings: the settings beyond the classic panel, and what the
// piece means for the CHANGE page's options.

#include "Accessibility.h"
#include "Form1.h"
#include "MoreSettingsWindow.h"
#include "PanelControls.h"
#include "PanelWidgets.h"
#include "PieceCheck.h"
#include "PreviewController.h"

#include "ui_Form1.h"

#include <QAction>
#include <QCheckBox>
#include <QKeySequence>
#include <QScreen>

#include <algorithm>

namespace rsx {

namespace {

// The CHANGE page's options a piece can take the meaning from.
constexpr Field kAlterOptions[] = {Field::Mirror, Field::Flip, Field::Warp, Field::Bend,
                                   Field::Curve};

} // namespace

void Form1::wireMoreSettings()
{
    auto *action = new QAction(QStringLiteral("&More Settings…"), this);
    action->setObjectName(QStringLiteral("moreSettingsAction"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    ui->viewMenu->addSeparator();
    ui->viewMenu->addAction(action);
    connect(action, &QAction::triggered, this, &Form1::showMoreSettings);

    // After the panel's widgets have mirrored the report, so that this
    // only ever takes away what the panel enables.
    connect(&m_document, &DesignDocument::settingsChanged, this, &Form1::followPieceOptions);
    connect(&m_document, &DesignDocument::changed, this, [this](DesignDocument::Changes what) {
        if (what & DesignDocument::Change::Extras) {
            followPieceOptions();
            // The preview draws the next design, piece and colours included.
            if (m_preview)
                m_preview->settingsChanged();
        }
    });
    followPieceOptions();
}

void Form1::showMoreSettings()
{
    if (!m_moreSettings) {
        // Open Path asks as Load does, in the folder the file dialogs share.
        const auto askPath = [this]() -> std::optional<QString> {
            const QString unchosen = QStringLiteral("*.svg");
            m_commonDialog.defaultExt = QStringLiteral("svg");
            m_commonDialog.filter = QStringLiteral("SVG drawing (*.svg)");
            m_commonDialog.fileName = unchosen;
            m_commonDialog.showOpen();
            if (m_commonDialog.fileName == unchosen)
                return std::nullopt;
            return m_commonDialog.fileName;
        };
        m_moreSettings = new MoreSettingsWindow(m_document, askPath, this);
        m_moreSettings->setAttribute(Qt::WA_DeleteOnClose);
        // Beside the window where the screen has room, so that the panel's
        // sliders and the kit picture are seen together.
        m_moreSettings->adjustSize();
        if (const QScreen *where = screen()) {
            const QRect room = where->availableGeometry();
            const QRect main = frameGeometry();
            const QSize size = m_moreSettings->frameGeometry().size();
            QPoint at(main.right() + 1, main.top());
            if (at.x() + size.width() > room.right() + 1)
                at.setX(main.left() - size.width());
            if (at.x() >= room.left())
                m_moreSettings->move(at.x(), std::max(room.top(), at.y()));
        }
    }
    m_moreSettings->show();
    m_moreSettings->raise();
    m_moreSettings->activateWindow();
}

MoreSettingsWindow *Form1::moreSettings() const
{
    return m_moreSettings;
}

void Form1::followPieceOptions()
{
    const PieceSettings &piece = m_document.extras().piece;
    const FieldWidgetMap &fields = m_panelWidgets->fields();
    for (Field option : kAlterOptions) {
        QCheckBox *check = fields[static_cast<std::size_t>(option)].box;
        const std::string why = alterOptionUnavailable(option, piece);
        const bool panelEnables = m_document.panel().state(panelcontrols::box(option)).enabled;
        check->setEnabled(panelEnables && why.empty());
        check->setToolTip(QString::fromStdString(why));
    }
    if (m_accessibility)
        m_accessibility->refresh();
}

} // namespace rsx
