#include "Form1.h"

#include "ui_Form1.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QFont>
#include <QLayout>
#include <QScreen>
#include <QVariant>

#include <cmath>

namespace rsx {

namespace {

// The window names Windows fonts; these stand-ins have the same metrics or
// the same spirit. They must be in place before the first widget resolves a
// font.
void installFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    // MS Sans Serif is narrower than Arial: "number" must fit its 35 pixels.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                              QStringLiteral("Liberation Sans Narrow"));
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
}

// Designer stores whole point sizes only; the exact size of a control's font
// (8.25, 9.75, ...) is in the dynamic property "pointSizeF" of the form.
constexpr const char *kPointSizeProperty = "pointSizeF";
// The ColourValue of a button drawn in its own colour.
constexpr const char *kColourProperty = "colourValue";

} // namespace

Form1::Form1(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::Form1>())
{
    installFontSubstitutions();
    ui->setupUi(this);
    Command12 = {ui->Command12_0, ui->Command12_1, ui->Command12_2,
                 ui->Command12_3, ui->Command12_4, ui->Command12_5,
                 ui->Command12_6, ui->Command12_7, ui->Command12_8};
    applyFontSizes();
    applyButtonColours();

    setWindowTitle(QStringLiteral("Rosetrix\u00a9 %1.%2")
                       .arg(ROSETRIX_VERSION_MAJOR)
                       .arg(ROSETRIX_VERSION_MINOR));
    ui->Picture1->setCanvas(&m_canvas);
    // The window's own surface shows the icon pointer; the controls on it
    // keep the standard arrow.
    setCursor(iconPointer());
    for (QWidget *control :
         {static_cast<QWidget *>(ui->SSTab1), static_cast<QWidget *>(ui->Frame4),
          static_cast<QWidget *>(ui->Picture1), static_cast<QWidget *>(ui->Command10),
          static_cast<QWidget *>(menuBar())})
        control->setCursor(Qt::ArrowCursor);

    // Fixed size: the client area and the menu bar above it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen *where = screen())
        move(where->availableGeometry().center() - rect().center());

    wireInterlocks();
    wireCommands();
    // Drawing goes into the canvas image; the screen catches up whenever the
    // window has nothing else to do (and when the run lets events through).
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &Form1::refreshCanvas);

    startUp();
}

Form1::~Form1() = default;

// The window has no close button, but the desktop may close it all the same:
// that ends the program without a question, and a run in progress ends at its
// next curve, as after Quit.
void Form1::closeEvent(QCloseEvent *event)
{
    m_quitting = true;
    g_cancel = -1;
    QMainWindow::closeEvent(event);
}

void Form1::applyFontSizes()
{
    QList<QWidget *> widgets = findChildren<QWidget *>();
    widgets.prepend(this);
    for (QWidget *widget : widgets) {
        const QVariant size = widget->property(kPointSizeProperty);
        if (!size.isValid())
            continue;
        QFont font = widget->font();
        font.setPointSizeF(size.toDouble());
        widget->setFont(font);
    }
}

void Form1::applyButtonColours()
{
    for (QPushButton *button : findChildren<QPushButton *>()) {
        const QVariant colour = button->property(kColourProperty);
        if (colour.isValid())
            setButtonColour(button, colour.toInt());
    }
}

void Form1::wireCommands()
{
    connect(ui->Command1, &QPushButton::clicked, this, &Form1::drawdesign);
    connect(ui->Command10, &QPushButton::clicked, this, &Form1::stopDrawing);
    connect(ui->stopd, &QAction::triggered, this, &Form1::stopDrawing);

    connect(ui->Command2, &QPushButton::clicked, this, &Form1::undoClicked);
    connect(ui->Undo, &QAction::triggered, this, &Form1::undoClicked);
    connect(ui->Command3, &QPushButton::clicked, this, &Form1::clearButtonClicked);
    connect(ui->Clear, &QAction::triggered, this, &Form1::clearMenuClicked);
    connect(ui->Command11, &QPushButton::clicked, this, &Form1::backgroundClicked);
    connect(ui->copyclip, &QAction::triggered, this, &Form1::copyToClipboard);
    connect(ui->saveiff, &QAction::triggered, this, &Form1::saveBitmap);
    connect(ui->exportsvg, &QAction::triggered, this, &Form1::exportSvg);
    connect(ui->exportpng, &QAction::triggered, this, &Form1::exportPng);

    connect(ui->load, &QAction::triggered, this, &Form1::loadDesign);
    connect(ui->save, &QAction::triggered, this, &Form1::saveDesign);
    connect(ui->about, &QAction::triggered, this, &Form1::showAbout);

    connect(ui->Quit, &QAction::triggered, this, &Form1::quitClicked);
    connect(ui->reset, &QAction::triggered, this, &Form1::resetClicked);
    connect(ui->resetcol, &QAction::triggered, this, &Form1::resetColoursClicked);
    connect(ui->Command14, &QPushButton::clicked, this, &Form1::randomClicked);
    for (QPushButton *swatch : swatches())
        connect(swatch, &QPushButton::clicked, this, [this, swatch] { paletteClicked(swatch); });
    // "Instructions F1" has no command.
}

// Start-up steps, run once before the window is first shown. No value is
// set, so no handler runs.
void Form1::startUp()
{
    drawingmode = text::kLines;
    for (QWidget *control :
         {static_cast<QWidget *>(ui->Label36), static_cast<QWidget *>(ui->Label35),
          static_cast<QWidget *>(ui->VScroll12)})
        control->setEnabled(false);
    ui->Command2->setEnabled(false);
    ui->SSTab1->setCurrentIndex(0);
    for (QWidget *control :
         {static_cast<QWidget *>(ui->VScroll13), static_cast<QWidget *>(ui->Label43),
          static_cast<QWidget *>(ui->Label44), static_cast<QWidget *>(ui->HScroll2),
          static_cast<QWidget *>(ui->Label45), static_cast<QWidget *>(ui->Label46)})
        control->setEnabled(false);
    g_cancel = 0;
    focusDraw();
}

void Form1::refreshCanvas()
{
    const QRect dirty = m_canvas.takeDirtyRect();
    if (!dirty.isEmpty())
        ui->Picture1->update(dirty);
}

void Form1::setDialogs(Dialogs *dialogs)
{
    m_dialogs = dialogs ? dialogs : m_qtDialogs.get();
    CommonDialog1.setDialogs(m_dialogs);
}

MsgAnswer Form1::ask(const QString &prompt, const QString &title, MsgButtons buttons, MsgIcon icon,
                     MsgAnswer defaultButton)
{
    return m_dialogs->message(MessageRequest{prompt, title, buttons, icon, defaultButton});
}

void Form1::focusDraw()
{
    if (ui->Command1->isEnabled())
        ui->Command1->setFocus();
}

void Form1::setButtonColour(QPushButton *button, ColourValue colour)
{
    button->setProperty(kColourProperty, colour);
    // A style sheet, because several styles ignore a palette's button colour.
    const QString rgb = QStringLiteral("rgb(%1, %2, %3)")
                            .arg(colourRed(colour))
                            .arg(colourGreen(colour))
                            .arg(colourBlue(colour));
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; "
                                         "border: 2px outset %1; }"
                                         "QPushButton:pressed { border-style: inset; }"
                                         "QPushButton:focus { border-color: rgb(64, 64, 64); }")
                              .arg(rgb));
}

ColourValue Form1::buttonColour(const QPushButton *button)
{
    return button->property(kColourProperty).toInt();
}

std::array<QPushButton *, 5> Form1::swatches() const
{
    return {ui->Command6, ui->Command7, ui->Command8, ui->Command9, ui->Command16};
}

void Form1::setDesignTypeCaption(const QString &caption)
{
    ui->Command5->setText(caption);
    QString picture = QStringLiteral(":/pictures/epicycloid.svg");
    QString tip = QStringLiteral("Small Wheel outside Large Wheel.");
    if (caption == QLatin1String(text::kHypocycloid)) {
        picture = QStringLiteral(":/pictures/hypocycloid.svg");
        tip = QStringLiteral("Small Wheel inside Large Wheel.");
    } else if (caption == QLatin1String(text::kHypoEpicycloid)) {
        picture = QStringLiteral(":/pictures/hypoepicycloid.svg");
        tip = QStringLiteral("Small Wheel outside Large Wheel 1/2 the time.");
    }
    ui->Picture5->setPixmap(QPixmap(picture));
    ui->Command5->setToolTip(tip);
}

void Form1::setProgressWidth(float width)
{
    // One horizontal unit is 0.9937496 twip, 15 twips to the pixel.
    const double pixels = std::max(0.0, static_cast<double>(width) * 0.9937496 / 15.0);
    ui->Shape5->resize(static_cast<int>(std::lround(pixels)), ui->Shape5->height());
}

QCursor Form1::iconPointer()
{
    return QCursor(QPixmap(QStringLiteral(":/pictures/iconpointer.svg")), 16, 16);
}

DesignParameters Form1::readParameters() const
{
    DesignParameters p;
    p.largewheel = ui->VScroll1->value();
    p.smallwheel = ui->VScroll2->value();
    p.holenumber = ui->VScroll3->value();
    p.rotatedegree = ui->VScroll4->value();
    p.rotatestep = ui->VScroll5->value();
    p.wheelwidth = ui->VScroll6->value();
    p.wheelheight = ui->VScroll7->value();

    p.designtype = ui->Command5->text().toStdString();
    p.mirror = ui->Check4->isChecked();
    p.flip = ui->Check6->isChecked();
    p.warp = ui->Check5->isChecked();
    p.bend = ui->Check8->isChecked();
    p.curve = ui->Check9->isChecked();
    p.autohole = ui->Check1->isChecked();
    p.autorotate = ui->Check3->isChecked();
    p.autowidth = ui->Check2->isChecked();
    p.autoheight = ui->Check7->isChecked();
    p.autoxpos = ui->Check11->isChecked();
    p.autoypos = ui->Check12->isChecked();
    p.autosmallwheel = ui->Check10->isChecked();

    p.colourcount = ui->Command4->text().toStdString();
    const auto swatch = swatches();
    for (std::size_t i = 0; i < swatch.size(); ++i)
        p.colours[i] = buttonColour(swatch[i]);
    p.colourmode = ui->Option4->isChecked() ? text::kWithin : text::kEach;
    p.colourmodeenabled = ui->Option4->isEnabled();
    p.backcolour = m_canvas.backcolour();

    p.division = ui->VScroll8->value();
    p.widthstep = ui->VScroll10->value();
    p.heightstep = ui->VScroll11->value();
    p.movex = ui->VScroll16->value();
    p.movey = ui->VScroll15->value();

    p.drawingmode = drawingmode;
    p.drawstyle = ui->Option7->isChecked() ? 1 : ui->Option8->isChecked() ? 2 : 0;
    p.thickness = ui->VScroll9->value();
    p.circleradius = ui->VScroll12->value();

    p.xpos = ui->HScroll1->value();
    p.ypos = ui->VScroll14->value();
    p.xstep = ui->HScroll2->value();
    p.ystep = ui->VScroll13->value();
    return p;
}

} // namespace rsx
