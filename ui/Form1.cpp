#include "Form1.h"
#include "Accessibility.h"
#include "ExploreWindow.h"
#include "PanelWidgets.h"
#include "PreviewController.h"
#include "SessionKeeper.h"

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

} // namespace

Form1::Form1(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::Form1>())
{
    installFontSubstitutions();
    ui->setupUi(this);
    m_panelWidgets = new PanelWidgets(panelForm(*ui), m_document.panel(), this);
    applyFontSizes();
    applyButtonColours();

    setWindowTitle(QStringLiteral("Rosetrix\u00a9 %1.%2")
                       .arg(ROSETRIX_VERSION_MAJOR)
                       .arg(ROSETRIX_VERSION_MINOR));
    ui->canvasView->setCanvas(&m_document.canvas());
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

    m_panelWidgets->mirrorAll();
    m_panelWidgets->setFocusDrawHandler([this] { focusDraw(); });
    m_panelWidgets->setChangeHandler([this] { panelChanged(); });
    connect(&m_document, &DesignDocument::settingsChanged, m_panelWidgets,
            &PanelWidgets::panelChanged);
    connect(&m_document, &DesignDocument::drawFocusRequested, m_panelWidgets,
            &PanelWidgets::focusDrawRequested);
    wireCommands();
    wireRun();
    wirePreview();
    wireLargeView();
    wireHistory();
    wireAccessibility();
    wireMoreSettings();
    addExploreAction(*ui->viewMenu, m_document, *this, [this] { drawdesign(); });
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
    m_document.close();
    m_preview->stop();
    // The program ends normally: only a crash leaves a session to restore.
    m_document.discardSession();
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
    connect(ui->copyDesignTextAction, &QAction::triggered, this, &Form1::copyDesignText);
    connect(ui->pasteDesignAction, &QAction::triggered, this, &Form1::pasteDesign);
    wireExports();
    connect(ui->printAction, &QAction::triggered, this, &Form1::printDesign);
    connect(ui->printPreviewAction, &QAction::triggered, this, &Form1::printPreview);

    wireFiles();
    connect(ui->aboutAction, &QAction::triggered, this, &Form1::showAbout);

    connect(ui->quitAction, &QAction::triggered, this, &Form1::quitClicked);
    connect(ui->resetAllAction, &QAction::triggered, this, &Form1::resetClicked);
    connect(ui->resetColoursAction, &QAction::triggered, this, &Form1::resetColoursClicked);
    connect(ui->randomButton, &QPushButton::clicked, this, &Form1::randomClicked);
    const auto palette = swatches();
    for (std::size_t i = 0; i < palette.size(); ++i)
        connect(palette[i], &QPushButton::clicked, this,
                [this, i] { paletteClicked(static_cast<int>(i)); });
    // The caption names its key already, so F1 is a shortcut of the window
    // rather than of the entry (whose caption would name it twice).
    connect(ui->instructionsAction, &QAction::triggered, this, &Form1::showInstructions);
    auto *helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, &Form1::showInstructions);
    wireDesktop();
}

void Form1::wireAccessibility()
{
    m_accessibility = new PanelAccessibility(m_panelWidgets->form(), this);
    m_accessibility->refresh();
}

// Start-up steps, run once before the window is first shown. The panel
// model starts with its controls in their start-up states (the circle
// radius and the X and Y steps disabled) and no rule runs.
void Form1::startUp()
{
    ui->undoButton->setEnabled(m_document.undoAvailable());
    ui->settingsTabs->setCurrentIndex(0);
    focusDraw();
}

void Form1::panelChanged()
{
    if (m_accessibility)
        m_accessibility->refresh();
    if (m_preview)
        m_preview->settingsChanged();
}

void Form1::refreshCanvas()
{
    const QRect dirty = m_document.canvas().takeDirtyRect();
    if (!dirty.isEmpty())
        ui->canvasView->update(dirty);
    emit canvasRefreshed();
}

void Form1::setDialogs(Dialogs *dialogs)
{
    m_dialogs = dialogs ? dialogs : m_qtDialogs.get();
    m_document.setQuestions(*m_dialogs);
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

std::array<QPushButton *, 5> Form1::swatches() const
{
    return m_panelWidgets->fields()[static_cast<std::size_t>(Field::Colours)].swatches;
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

} // namespace rsx
