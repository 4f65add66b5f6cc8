#include "AboutBox.h"

#include "SysInfo.h"
#include "ui_AboutBox.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>

namespace rsx {

namespace {

QFont arialBold(qreal points)
{
    // Arial where it exists, its metric twin (Liberation Sans) elsewhere.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

QPixmap iconPicture(const QSize &size, qreal pixelRatio)
{
    QPixmap picture(size * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/pictures/about-icon.svg"));
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return picture;
}

} // namespace

AboutBox::AboutBox(Dialogs *dialogs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_ui(std::make_unique<Ui::AboutBox>()), m_dialogs(dialogs), m_platform(&systemPlatform())
{
    m_ui->setupUi(this);
    // Client area 5730 x 3525 twips at 15 twips to the pixel.
    setFixedSize(382, 235);

    QFont dialogFont(QStringLiteral("MS Sans Serif"));
    dialogFont.setStyleHint(QFont::SansSerif);
    dialogFont.setPointSizeF(8.25);
    setFont(dialogFont);
    m_ui->titleLabel->setFont(arialBold(14.25));
    QPalette titlePalette = m_ui->titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::black);
    m_ui->titleLabel->setPalette(titlePalette);
    m_ui->versionLabel->setFont(arialBold(9.75));
    m_ui->iconPicture->setPixmap(iconPicture(m_ui->iconPicture->size(), devicePixelRatioF()));

    m_ui->okButton->setDefault(true);
    m_ui->okButton->setFocus();
    connect(m_ui->okButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->sysInfoButton, &QPushButton::clicked, this, &AboutBox::cmdSysInfoClick);

    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                 screen->availableGeometry())
                 .topLeft());

    load();
}

AboutBox::~AboutBox() = default;

QString AboutBox::versionText()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(ROSETRIX_VERSION_MAJOR)
        .arg(ROSETRIX_VERSION_MINOR)
        .arg(ROSETRIX_VERSION_PATCH);
}

AboutBox *AboutBox::showSingle(Dialogs *dialogs, QWidget *owner)
{
    // A box that was closed stays hidden until its deferred deletion: it no
    // longer counts as open.
    const auto boxes = owner->findChildren<AboutBox *>(QString(), Qt::FindDirectChildrenOnly);
    for (AboutBox *open : boxes) {
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return open;
        }
    }
    auto *box = new AboutBox(dialogs, owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    return box;
}

void AboutBox::load()
{
    setWindowTitle(QStringLiteral("About Rosetrix©"));
    m_ui->versionLabel->setText(versionText());
    m_ui->titleLabel->setText(QStringLiteral("Rosetrix©"));
}

void AboutBox::cmdSysInfoClick()
{
    StartSysInfo(*m_platform, *m_dialogs);
}

} // namespace rsx
