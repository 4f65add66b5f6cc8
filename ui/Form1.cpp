#include "Form1.h"
#include "Accessibility.h"
#include "PreviewWorker.h"

#include "ButtonLook.h"
#include "ui_Form1.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QFont>
#include <QLayout>
#include <QScreen>
#include <QShortcut>
#include <QVariant>

#include <algorithm>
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
    m_fields = fieldWidgetMap(*ui);
    m_positionButtons = {ui->centrePositionButton,      ui->bottomRightPositionButton,
                         ui->bottomLeftPositionButton,  ui->topLeftPositionButton,
                         ui->topRightPositionButton,    ui->topCentrePositionButton,
                         ui->rightCentrePositionButton, ui->bottomCentrePositionButton,
                         ui->leftCentrePositionButton};
    applyFontSizes();
    applyButtonColours();

    setWindowTitle(QStringLiteral("Rosetrix\u00a9 %1.%2")
                       .arg(ROSETRIX_VERSION_MAJOR)
                       .arg(ROSETRIX_VERSION_MINOR));
    ui->canvasView->setCanvas(&m_canvas);
    // The window's own surface shows the icon pointer; the controls on it
    // keep the standard arrow.
    setCursor(iconPointer());
    for (QWidget *control :
         {static_cast<QWidget *>(ui->settingsTabs), static_cast<QWidget *>(ui->controlsFrame),
          static_cast<QWidget *>(ui->canvasView), static_cast<QWidget *>(ui->stopButton),
          static_cast<QWidget *>(menuBar())})
        control->setCursor(Qt::ArrowCursor);

    // Fixed size: the client area and the menu bar above it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen *where = screen())
        move(where->availableGeometry().center() - rect().center());

    wireInterlocks();
    wireCommands();
    wirePreview();
    wireAccessibility();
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
    m_stopRequested = true;
    m_preview->cancel();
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
    connect(ui->drawButton, &QPushButton::clicked, this, &Form1::drawdesign);
    connect(ui->stopButton, &QPushButton::clicked, this, &Form1::stopDrawing);
    connect(ui->stopAction, &QAction::triggered, this, &Form1::stopDrawing);

    connect(ui->undoButton, &QPushButton::clicked, this, &Form1::undoClicked);
    connect(ui->undoAction, &QAction::triggered, this, &Form1::undoClicked);
    connect(ui->clearButton, &QPushButton::clicked, this, &Form1::clearButtonClicked);
    connect(ui->clearAction, &QAction::triggered, this, &Form1::clearMenuClicked);
    connect(ui->backgroundSwatch, &QPushButton::clicked, this, &Form1::backgroundClicked);
    connect(ui->copyAction, &QAction::triggered, this, &Form1::copyToClipboard);
    connect(ui->saveBitmapAction, &QAction::triggered, this, &Form1::saveBitmap);
    connect(ui->exportSvgAction, &QAction::triggered, this, &Form1::exportSvg);
    connect(ui->exportPngAction, &QAction::triggered, this, &Form1::exportPng);
    connect(ui->exportPdfAction, &QAction::triggered, this, &Form1::exportPdf);
    connect(ui->printAction, &QAction::triggered, this, &Form1::printDesign);
    connect(ui->printPreviewAction, &QAction::triggered, this, &Form1::printPreview);

    connect(ui->loadAction, &QAction::triggered, this, &Form1::loadDesign);
    connect(ui->saveAction, &QAction::triggered, this, &Form1::saveDesign);
    connect(ui->aboutAction, &QAction::triggered, this, &Form1::showAbout);

    connect(ui->quitAction, &QAction::triggered, this, &Form1::quitClicked);
    connect(ui->resetAllAction, &QAction::triggered, this, &Form1::resetClicked);
    connect(ui->resetColoursAction, &QAction::triggered, this, &Form1::resetColoursClicked);
    connect(ui->randomButton, &QPushButton::clicked, this, &Form1::randomClicked);
    for (QPushButton *swatch : swatches())
        connect(swatch, &QPushButton::clicked, this, [this, swatch] { paletteClicked(swatch); });
    // The caption names its key already, so F1 is a shortcut of the window
    // rather than of the entry (whose caption would name it twice).
    connect(ui->instructionsAction, &QAction::triggered, this, &Form1::showInstructions);
    auto *helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, &Form1::showInstructions);
    wireDesktop();
}

void Form1::wireAccessibility()
{
    m_accessibility = new PanelAccessibility(*ui, this);
    const auto refresh = [this] { m_accessibility->refresh(); };
    for (QScrollBar *slider : findChildren<QScrollBar *>())
        connect(slider, &QScrollBar::valueChanged, m_accessibility, refresh);
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        connect(button, &QAbstractButton::toggled, m_accessibility, refresh);
        connect(button, &QAbstractButton::clicked, m_accessibility, refresh);
    }
    // Captions and colours that code sets without a signal are caught up
    // before the window waits for events (and so before any query arrives).
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, m_accessibility, refresh);
}

// Start-up steps, run once before the window is first shown. No value is
// set, so no handler runs.
void Form1::startUp()
{
    m_drawingMode = text::kLines;
    for (QWidget *control :
         {static_cast<QWidget *>(ui->radiusHeading), static_cast<QWidget *>(ui->radiusLabel),
          static_cast<QWidget *>(ui->radiusSlider)})
        control->setEnabled(false);
    ui->undoButton->setEnabled(false);
    ui->settingsTabs->setCurrentIndex(0);
    for (QWidget *control :
         {static_cast<QWidget *>(ui->yStepSlider), static_cast<QWidget *>(ui->yStepHeading),
          static_cast<QWidget *>(ui->yStepLabel), static_cast<QWidget *>(ui->xStepSlider),
          static_cast<QWidget *>(ui->xStepLabel), static_cast<QWidget *>(ui->xStepHeading)})
        control->setEnabled(false);
    m_stopRequested = false;
    focusDraw();
}

void Form1::refreshCanvas()
{
    const QRect dirty = m_canvas.takeDirtyRect();
    if (!dirty.isEmpty())
        ui->canvasView->update(dirty);
}

void Form1::setDialogs(Dialogs *dialogs)
{
    m_dialogs = dialogs ? dialogs : m_qtDialogs.get();
    m_commonDialog.setDialogs(m_dialogs);
}

MsgAnswer Form1::ask(const QString &prompt, const QString &title, MsgButtons buttons, MsgIcon icon,
                     MsgAnswer defaultButton)
{
    return m_dialogs->message(MessageRequest{prompt, title, buttons, icon, defaultButton});
}

void Form1::focusDraw()
{
    if (ui->drawButton->isEnabled())
        ui->drawButton->setFocus();
}

void Form1::setButtonColour(QPushButton *button, ColourValue colour)
{
    button->setProperty(kColourProperty, colour);
    // A style sheet, because several styles ignore a palette's button colour.
    button->setStyleSheet(colourButtonStyleSheet(colour));
}

ColourValue Form1::buttonColour(const QPushButton *button)
{
    return button->property(kColourProperty).toInt();
}

std::array<QPushButton *, 5> Form1::swatches() const
{
    return m_fields[static_cast<std::size_t>(Field::Colours)].swatches;
}

void Form1::setDesignTypeCaption(const QString &caption)
{
    ui->designTypeButton->setText(caption);
    QString picture = QStringLiteral(":/pictures/epicycloid.svg");
    QString tip = QStringLiteral("Small Wheel outside Large Wheel.");
    if (caption == QLatin1String(text::kHypocycloid)) {
        picture = QStringLiteral(":/pictures/hypocycloid.svg");
        tip = QStringLiteral("Small Wheel inside Large Wheel.");
    } else if (caption == QLatin1String(text::kHypoEpicycloid)) {
        picture = QStringLiteral(":/pictures/hypoepicycloid.svg");
        tip = QStringLiteral("Small Wheel outside Large Wheel 1/2 the time.");
    }
    ui->designTypeDiagram->setPixmap(QPixmap(picture));
    ui->designTypeButton->setToolTip(tip);
}

void Form1::setProgressWidth(float width)
{
    // One horizontal unit is 0.9937496 twip, 15 twips to the pixel.
    const double pixels = std::max(0.0, static_cast<double>(width) * 0.9937496 / 15.0);
    ui->progressBar->resize(static_cast<int>(std::lround(pixels)), ui->progressBar->height());
}

QCursor Form1::iconPointer()
{
    return QCursor(QPixmap(QStringLiteral(":/pictures/iconpointer.svg")), 16, 16);
}

FieldValue Form1::readField(Field field) const
{
    const FieldWidgets &w = m_fields[static_cast<std::size_t>(field)];
    FieldValue v;
    switch (field) {
    case Field::DrawingMode:
        v.text = m_drawingMode;
        return v;
    case Field::DrawStyle:
        v.number = w.options[1]->isChecked() ? 1 : w.options[2]->isChecked() ? 2 : 0;
        return v;
    case Field::ColourMode:
        v.text = w.options[0]->isChecked() ? text::kWithin : text::kEach;
        return v;
    case Field::ColourModeEnabled:
        v.number = w.options[0]->isEnabled() ? 1 : 0;
        return v;
    case Field::BackColour:
        v.number = m_canvas.backcolour();
        return v;
    default:
        break;
    }
    if (w.slider)
        v.number = w.slider->value();
    else if (w.box)
        v.number = w.box->isChecked() ? 1 : 0;
    else if (w.caption)
        v.text = w.caption->text().toStdString();
    for (std::size_t i = 0; i < w.swatches.size(); ++i)
        if (w.swatches[i])
            v.colours[i] = buttonColour(w.swatches[i]);
    return v;
}

DesignParameters Form1::readParameters() const
{
    DesignParameters p;
    for (const FieldInfo &f : designFields()) {
        const FieldValue v = readField(f.id);
        if (f.intMember)
            p.*f.intMember = v.number;
        if (f.flagMember)
            p.*f.flagMember = v.number != 0;
        if (f.textMember)
            p.*f.textMember = v.text;
        if (f.colourMember)
            p.*f.colourMember = v.number;
        if (f.kind == FieldKind::Colours)
            p.colours = v.colours;
    }
    return p;
}

std::pair<int, int> Form1::fieldRange(Field field) const
{
    const FieldInfo &f = fieldInfo(field);
    const QScrollBar *slider = m_fields[static_cast<std::size_t>(field)].slider;
    if (!slider)
        return {f.minimum, f.maximum};
    int highest = std::min(slider->maximum(), f.maximum);
    // The small wheel's maximum lags behind until the large wheel first
    // changes; it is held below the large wheel all the same.
    if (field == Field::SmallWheel)
        highest = std::min(highest, ui->largeWheelSlider->value() - 1);
    return {std::max(slider->minimum(), f.minimum), highest};
}

bool Form1::applyField(Field field, const FieldValue &v)
{
    const FieldWidgets &w = m_fields[static_cast<std::size_t>(field)];
    switch (field) {
    case Field::DrawingMode:
        selectDrawingMode(v.text);
        return true;
    case Field::DrawStyle:
        // Selecting an option that is selected already runs nothing.
        w.options[static_cast<std::size_t>(std::clamp(v.number, 0, 2))]->setChecked(true);
        return true;
    case Field::ColourMode:
        (v.text == text::kWithin ? w.options[0] : w.options[1])->setChecked(true);
        return true;
    case Field::ColourModeEnabled:
        w.options[1]->setEnabled(v.number != 0);
        w.options[0]->setEnabled(v.number != 0);
        return true;
    case Field::BackColour:
        changeBackground(v.number);
        return true;
    case Field::DesignType:
        setDesignTypeCaption(QString::fromStdString(v.text));
        return true;
    case Field::ColourCount:
        w.caption->setText(QString::fromStdString(v.text));
        showSwatches(colourCountOf(v.text));
        return true;
    default:
        break;
    }
    if (w.slider) {
        const auto [lowest, highest] = fieldRange(field);
        if (v.number < lowest || v.number > highest)
            return false;
        w.slider->setValue(v.number);
        w.label->setText(QString::number(w.slider->value()));
    } else if (w.box) {
        w.box->setChecked(v.number != 0);
    } else if (w.caption) {
        w.caption->setText(QString::fromStdString(v.text));
    }
    for (std::size_t i = 0; i < w.swatches.size(); ++i)
        if (w.swatches[i])
            setButtonColour(w.swatches[i], v.colours[i]);
    return true;
}

void Form1::selectDrawingMode(const std::string &mode)
{
    // The window variable is set first, so that it holds the mode even when
    // its button is selected already and no handler runs.
    m_drawingMode = mode;
    const auto &options = m_fields[static_cast<std::size_t>(Field::DrawingMode)].options;
    const std::vector<const char *> &texts = fieldInfo(Field::DrawingMode).texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (mode == texts[i])
            options[i]->setChecked(true);
}

void Form1::showSwatches(int count)
{
    // A caption that is none of the five counts (count 0) leaves them as
    // they are.
    if (count == 0)
        return;
    const auto swatch = swatches();
    for (std::size_t i = 0; i < swatch.size(); ++i)
        swatch[i]->setVisible(static_cast<int>(i) < count);
}

} // namespace rsx
