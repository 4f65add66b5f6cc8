/*
 * Builds an export options dialog that shows only the rows the chosen format takes, each seeded
 * from the given ExportChoices, and reads them back through choices(). The constructor adds the
 * rows in order, then watch() connects every control to optionsChanged(). That method enables the
 * controls that depend on others, lets the writers' problem text turn OK on or off, and, for plot
 * paths, asks a low-priority JobRunner for the pen's figures before and after plot-ready ordering.
 * Every member pointer stays null for a row that was not built, and both optionsChanged() and
 * choices() test those pointers before use.
 */
#include "ExportDialog.h"

#include "DesignCanvas.h"
#include "ExportFormats.h"
#include "JobRunner.h"
#include "PlotDrawing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace rsx {

namespace {

// Animations share one title because their format box picks among them; other formats upper-case
// their extension, so an extension "png" gives "PNG options".
QString titleOf(const ExportFormatInfo &format)
{
    if (format.animation)
        return ExportDialog::tr("Animation options");
    return ExportDialog::tr("%1 options").arg(format.extension().toUpper());
}

} // namespace

ExportDialog::ExportDialog(const ExportChoices &current, QWidget *parent)
    : QDialog(parent), m_choices(current)
{
    // The format's flags decide which of the blocks below run, and so which members are left null.
    const ExportFormatInfo &format = exportFormat(current.format);
    setWindowTitle(titleOf(format));
    auto *form = new QFormLayout;
    if (format.animation) {
        // The animations share one dialog: their format is its first choice.
        m_formatBox = new QComboBox(this);
        // Only animation formats are offered; each item carries its format as int data so
        // choices() and findData() can map between item and format.
        for (const ExportFormatInfo &info : exportFormats())
            if (info.animation)
                m_formatBox->addItem(tr(info.name), int(info.format));
        m_formatBox->setCurrentIndex(m_formatBox->findData(int(current.format)));
        form->addRow(tr("Format:"), m_formatBox);
    }
    if (format.takes(TakesScale)) {
        m_byScaleButton = new QRadioButton(tr("Scale:"), this);
        m_byWidthButton = new QRadioButton(tr("Width:"), this);
        m_scaleBox = new QSpinBox(this);
        // The scale runs from 1 to kMaxPngScale; below it, the width has a range of its own in
        // pixels.
        m_scaleBox->setRange(1, kMaxPngScale);
        m_scaleBox->setSuffix(QStringLiteral(" \u00d7"));
        m_scaleBox->setValue(current.scale);
        m_widthBox = new QSpinBox(this);
        m_widthBox->setRange(1, kMaxPngWidth);
        m_widthBox->setSuffix(tr(" pixels"));
        // A stored width of 0 means the export goes by scale, so the width box then starts at the
        // canvas width times the scale, e.g. scale 3 gives 3 × DesignCanvas::kWidth pixels.
        m_widthBox->setValue(current.width > 0 ? current.width
                                               : DesignCanvas::kWidth * current.scale);
        (current.width > 0 ? m_byWidthButton : m_byScaleButton)->setChecked(true);
        // Each radio button labels its own spin box row.
        form->addRow(m_byScaleButton, m_scaleBox);
        form->addRow(m_byWidthButton, m_widthBox);
        // Only the chosen way of sizing stays editable.
        const auto enable = [this] {
            m_scaleBox->setEnabled(m_byScaleButton->isChecked());
            m_widthBox->setEnabled(m_byWidthButton->isChecked());
        };
        // Both radio buttons share this dialog as parent, so they are auto-exclusive: checking one
        // unchecks the other, and the scale button's toggled signal fires on either change, which
        // makes one connection enough.
        connect(m_byScaleButton, &QRadioButton::toggled, this, enable);
        // Runs once now so the boxes' enabled states match the button checked above before any
        // toggle happens.
        enable();
    }
    if (format.takes(TakesTiming)) {
        m_framesBox = new QSpinBox(this);
        // The minimum, 0, shows the special text instead of a number.
        m_framesBox->setRange(0, kMaxCurveFrames);
        // 0 lets the length of the animation decide.
        m_framesBox->setSpecialValueText(tr("About four seconds"));
        m_framesBox->setValue(current.curveFrames);
        m_framesBox->setToolTip(tr("How many frames show a design of a single curve being "
                                   "drawn; a series shows one curve a frame."));
        form->addRow(tr("Frames of one curve:"), m_framesBox);
        m_delayBox = new QSpinBox(this);
        m_delayBox->setRange(kMinFrameDelay, kMaxFrameDelay);
        m_delayBox->setSuffix(tr(" ms"));
        m_delayBox->setValue(current.delay);
        form->addRow(tr("Delay between frames:"), m_delayBox);
        m_loopsBox = new QSpinBox(this);
        // 0 plays shows as "For ever".
        m_loopsBox->setRange(0, kMaxLoops);
        m_loopsBox->setSpecialValueText(tr("For ever"));
        m_loopsBox->setSuffix(tr(" times"));
        m_loopsBox->setValue(current.loops);
        form->addRow(tr("Plays:"), m_loopsBox);
    }
    if (format.takes(TakesPaper)) {
        m_paperBox = new QComboBox(this);
        m_paperBox->addItem(tr("Size of the design"), int(Paper::Design));
        m_paperBox->addItem(QStringLiteral("A4"), int(Paper::A4));
        m_paperBox->addItem(QStringLiteral("Letter"), int(Paper::Letter));
        m_paperBox->setCurrentIndex(m_paperBox->findData(int(current.paper)));
        form->addRow(tr("Page:"), m_paperBox);
    }
    if (format.takes(TakesTransparent)) {
        m_transparentBox = new QCheckBox(tr("Transparent background"), this);
        m_transparentBox->setChecked(current.transparent);
        form->addRow(m_transparentBox);
    }
    if (format.takes(TakesLayers)) {
        m_layersBox = new QCheckBox(tr("One layer per colour"), this);
        m_layersBox->setChecked(current.layers);
        form->addRow(m_layersBox);
    }
    // Rows appear in the form in the order they are added: SVG options, plot path options, writer
    // options, then the figures last.
    if (format.takes(TakesPlotterSvg))
        addSvgRows(current, form);
    if (format.takes(TakesPlotPaths))
        addPlotPathRows(current, form);
    addWriterRows(current, form);
    if (format.takes(TakesPlotPaths))
        addFigureRows(current, form);
    // m_buttons is made after every row. optionsChanged() returns while it is null, which covers
    // the direct call from fillHpglPapers() during addWriterRows().
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_buttons);
    // watch() must run after all controls exist, because it finds them as children; the call that
    // follows sets the first enabled states, problem text and figures.
    watch();
    optionsChanged();
}

ExportDialog::~ExportDialog() = default;

// The SVG's plotter options; the plot-ready box also decides whether the plot path rows matter, as
// optionsChanged() shows.
void ExportDialog::addSvgRows(const ExportChoices &current, QFormLayout *form)
{
    m_penPauseBox = new QCheckBox(tr("Pause for the pen change between colours"), this);
    m_penPauseBox->setChecked(current.svgPenPause);
    m_penPauseBox->setToolTip(tr("Each colour's layer after the first is named \"!N #rrggbb\": "
                                 "plotter drivers pause before it."));
    form->addRow(m_penPauseBox);
    m_travelLayerBox = new QCheckBox(tr("Pen-up moves as a hidden layer"), this);
    m_travelLayerBox->setChecked(current.svgTravelLayer);
    m_travelLayerBox->setToolTip(tr("A layer \"%pen-up moves\" to look at in an editor; "
                                    "plotter drivers skip it."));
    form->addRow(m_travelLayerBox);
    m_plotReadyBox = new QCheckBox(tr("Strokes in plot-ready order"), this);
    m_plotReadyBox->setChecked(current.svgPlotReady);
    form->addRow(m_plotReadyBox);
}

// Options for ordering the strokes; the seed only counts when closed strokes start at random
// points.
void ExportDialog::addPlotPathRows(const ExportChoices &current, QFormLayout *form)
{
    m_plotSortBox = new QCheckBox(tr("Sort the strokes to shorten the pen's way up"), this);
    m_plotSortBox->setChecked(current.plotSort);
    form->addRow(m_plotSortBox);
    m_plotStartBox = new QComboBox(this);
    m_plotStartBox->addItem(tr("Where drawn"), int(PlotStart::AsDrawn));
    m_plotStartBox->addItem(tr("Nearest the pen"), int(PlotStart::Nearest));
    m_plotStartBox->addItem(tr("Random"), int(PlotStart::Random));
    m_plotStartBox->setCurrentIndex(m_plotStartBox->findData(int(current.plotStart)));
    m_plotStartBox->setToolTip(tr("Where each closed stroke starts."));
    form->addRow(tr("Closed strokes start:"), m_plotStartBox);
    m_plotSeedBox = new QSpinBox(this);
    // The spin box holds an int, so the seed is capped at kMaxPlotSeed and cast back to
    // std::uint32_t in choices().
    m_plotSeedBox->setRange(0, int(kMaxPlotSeed));
    m_plotSeedBox->setValue(int(current.plotSeed));
    m_plotSeedBox->setToolTip(tr("The same seed gives the same random starts."));
    form->addRow(tr("Seed:"), m_plotSeedBox);
    m_plotSimplifyBox = new QDoubleSpinBox(this);
    m_plotSimplifyBox->setRange(0, kMaxPlotSimplifyMm);
    m_plotSimplifyBox->setDecimals(2);
    m_plotSimplifyBox->setSingleStep(0.05);
    m_plotSimplifyBox->setSuffix(tr(" mm"));
    // The special text stands for the minimum, 0 mm, where no point is left out.
    m_plotSimplifyBox->setSpecialValueText(tr("Keep every point"));
    m_plotSimplifyBox->setValue(current.plotSimplifyMm);
    m_plotSimplifyBox->setToolTip(
        tr("Points are left out while the line stays this close to each of them."));
    form->addRow(tr("Simplify within:"), m_plotSimplifyBox);
}

namespace {

// Selects the item whose data equals `current`; when no item has it, findData() gives -1 and
// std::max picks the first item instead.
QComboBox *comboOf(QWidget *parent, const std::vector<std::pair<QString, int>> &items, int current)
{
    auto *box = new QComboBox(parent);
    for (const auto &[text, value] : items)
        box->addItem(text, value);
    box->setCurrentIndex(std::max(0, box->findData(current)));
    return box;
}

// The range is set before the value, so the value is clamped to the wanted range and not to the
// spin box's default range; a feed of 1500 would otherwise be cut to 99.99.
QDoubleSpinBox *numberBox(QWidget *parent, double lowest, double highest, int decimals,
                          const QString &suffix, double value)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setRange(lowest, highest);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    box->setValue(value);
    return box;
}

QPlainTextEdit *textBox(QWidget *parent, const QString &text)
{
    auto *edit = new QPlainTextEdit(text, parent);
    // Tab moves the focus on rather than typing a tab into the text.
    edit->setTabChangesFocus(true);
    // Tall enough for three lines of the font plus 12 pixels of margin.
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 3 + 12);
    return edit;
}

} // namespace

// Rows for the plotter writers (HPGL, G-code, theta-rho), each block built only when the format
// takes it, then one shared problem label.
void ExportDialog::addWriterRows(const ExportChoices &current, QFormLayout *form)
{
    const ExportFormatInfo &format = exportFormat(current.format);
    if (format.takes(TakesHpgl)) {
        m_hpglDeviceBox = comboOf(this,
                                  {{QStringLiteral("HP 7475A"), int(HpglProfile::Hp7475A)},
                                   {QStringLiteral("HP 7550A"), int(HpglProfile::Hp7550A)},
                                   {QStringLiteral("Roland DXY"), int(HpglProfile::RolandDxy)}},
                                  int(current.hpgl.profile));
        form->addRow(tr("Plotter:"), m_hpglDeviceBox);
        m_hpglPaperBox = new QComboBox(this);
        form->addRow(tr("Paper:"), m_hpglPaperBox);
        // Needs the device box made above, since the papers offered come from the chosen device.
        fillHpglPapers(current.hpgl.paper);
        // Each plotter has papers of its own.
        connect(m_hpglDeviceBox, &QComboBox::currentIndexChanged, this,
                [this] { fillHpglPapers(PlotPaper(m_hpglPaperBox->currentData().toInt())); });
        // Orientation does not depend on the device, so it is built once.
        m_hpglOrientationBox = comboOf(this,
                                       {{tr("Landscape"), int(PlotOrientation::Landscape)},
                                        {tr("Portrait"), int(PlotOrientation::Portrait)}},
                                       int(current.hpgl.orientation));
        form->addRow(tr("Orientation:"), m_hpglOrientationBox);
    }
    if (format.takes(TakesGcode)) {
        const GcodeOptions &g = current.gcode;
        m_gcodeOriginBox = comboOf(this,
                                   {{tr("Lower left corner"), int(GcodeOrigin::LowerLeft)},
                                    {tr("Centre"), int(GcodeOrigin::Centre)}},
                                   int(g.origin));
        form->addRow(tr("Origin (0,0):"), m_gcodeOriginBox);
        m_gcodePenBox = comboOf(
            this,
            {{tr("Moves on Z"), int(GcodePen::ZMoves)}, {tr("Commands"), int(GcodePen::Commands)}},
            int(g.pen));
        form->addRow(tr("Pen up and down:"), m_gcodePenBox);
        // Both Z heights take -100 to 100 mm at two decimals; they are editable only when the pen
        // moves on Z.
        m_gcodeUpZBox = numberBox(this, -100, 100, 2, tr(" mm"), g.penUpZ);
        form->addRow(tr("Pen up at Z:"), m_gcodeUpZBox);
        m_gcodeDownZBox = numberBox(this, -100, 100, 2, tr(" mm"), g.penDownZ);
        form->addRow(tr("Pen down at Z:"), m_gcodeDownZBox);
        // Command texts are the other way to lift and lower the pen, and are editable only when
        // the pen box says "Commands".
        m_gcodePenUpEdit = new QLineEdit(g.penUpCommands, this);
        form->addRow(tr("Pen up command:"), m_gcodePenUpEdit);
        m_gcodePenDownEdit = new QLineEdit(g.penDownCommands, this);
        form->addRow(tr("Pen down command:"), m_gcodePenDownEdit);
        m_gcodeFeedBox = numberBox(this, 1, 100000, 0, tr(" mm/min"), g.drawFeed);
        form->addRow(tr("Feed, pen down:"), m_gcodeFeedBox);
        // A pen-up feed of 0 shows the special text, standing for the machine's own rapid move.
        m_gcodeTravelFeedBox = numberBox(this, 0, 100000, 0, tr(" mm/min"), g.travelFeed);
        m_gcodeTravelFeedBox->setSpecialValueText(tr("The machine's own (G0)"));
        form->addRow(tr("Feed, pen up:"), m_gcodeTravelFeedBox);
        const QString placeholders =
            tr("{minx} {miny} {maxx} {maxy} {width} {height} {colour} {pen} are filled in.");
        // The three G-code texts share the placeholder list as their tooltip.
        m_gcodeBeforeEdit = textBox(this, g.before);
        m_gcodeBeforeEdit->setToolTip(placeholders);
        form->addRow(tr("Text before:"), m_gcodeBeforeEdit);
        m_gcodeBetweenEdit = textBox(this, g.between);
        m_gcodeBetweenEdit->setToolTip(placeholders);
        form->addRow(tr("Text between colours:"), m_gcodeBetweenEdit);
        m_gcodeAfterEdit = textBox(this, g.after);
        m_gcodeAfterEdit->setToolTip(placeholders);
        form->addRow(tr("Text after:"), m_gcodeAfterEdit);
    }
    if (format.takes(TakesThetaRho)) {
        const ThetaRhoOptions &t = current.thetaRho;
        // Rho is limited to 0.1 to 0.999 with a step of 0.01.
        m_thrMaxRhoBox = numberBox(this, 0.1, 0.999, 3, QString(), t.maxRho);
        m_thrMaxRhoBox->setSingleStep(0.01);
        m_thrMaxRhoBox->setToolTip(tr("Short of 1 keeps the ball off the table's rim."));
        form->addRow(tr("Largest rho:"), m_thrMaxRhoBox);
        // One list serves both the start and the end box, so both offer the same two places.
        const std::vector<std::pair<QString, int>> ends = {{tr("Centre"), int(ThetaRhoEnd::Centre)},
                                                           {tr("Rim"), int(ThetaRhoEnd::Rim)}};
        m_thrStartBox = comboOf(this, ends, int(t.start));
        form->addRow(tr("The ball starts at:"), m_thrStartBox);
        m_thrEndBox = comboOf(this, ends, int(t.end));
        form->addRow(tr("The ball ends at:"), m_thrEndBox);
    }
    // The label stays hidden until optionsChanged() finds a problem; its text is shown in red.
    if (format.takes(TakesHpgl) || format.takes(TakesGcode) || format.takes(TakesThetaRho)) {
        m_problemLabel = new QLabel(this);
        m_problemLabel->setWordWrap(true);
        m_problemLabel->setStyleSheet(QStringLiteral("color: #b00000"));
        form->addRow(m_problemLabel);
    }
}

// Refills the paper box for the device now chosen, keeping `chosen` where that device has it.
void ExportDialog::fillHpglPapers(PlotPaper chosen)
{
    const HpglDevice &device = hpglDevice(HpglProfile(m_hpglDeviceBox->currentData().toInt()));
    // Clearing and adding items would otherwise report each change to optionsChanged() through
    // watch()'s connection; one call is made at the end instead.
    const QSignalBlocker quiet(m_hpglPaperBox);
    m_hpglPaperBox->clear();
    for (const HpglPaperLimits &limits : device.papers)
        m_hpglPaperBox->addItem(plotPaperName(limits.paper), int(limits.paper));
    // When the new device lacks the paper, findData() gives -1 and the first paper of the device
    // is chosen.
    m_hpglPaperBox->setCurrentIndex(std::max(0, m_hpglPaperBox->findData(int(chosen))));
    optionsChanged();
}

// Pen speeds and the label for the figures worked out on the runner.
void ExportDialog::addFigureRows(const ExportChoices &current, QFormLayout *form)
{
    m_drawSpeedBox = numberBox(this, 1, 1000, 0, tr(" mm/s"), current.plotSpeeds.drawMmPerSecond);
    form->addRow(tr("Speed, pen down:"), m_drawSpeedBox);
    m_travelSpeedBox =
        numberBox(this, 1, 1000, 0, tr(" mm/s"), current.plotSpeeds.travelMmPerSecond);
    form->addRow(tr("Speed, pen up:"), m_travelSpeedBox);
    m_figuresLabel = new QLabel(this);
    m_figuresLabel->setObjectName(QStringLiteral("plotFigures"));
    m_figuresLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(m_figuresLabel);
    // Only with the picture to be exported.
    if (current.figuresOf)
        m_figures = std::make_unique<JobRunner>(JobRunner::Priority::Low);
    m_figuresLabel->setVisible(false);
}

// Every control of the dialog reports its changes to optionsChanged().
void ExportDialog::watch()
{
    for (QCheckBox *box : findChildren<QCheckBox *>())
        connect(box, &QCheckBox::toggled, this, &ExportDialog::optionsChanged);
    for (QComboBox *box : findChildren<QComboBox *>())
        connect(box, &QComboBox::currentIndexChanged, this, &ExportDialog::optionsChanged);
    for (QSpinBox *box : findChildren<QSpinBox *>())
        connect(box, &QSpinBox::valueChanged, this, &ExportDialog::optionsChanged);
    for (QDoubleSpinBox *box : findChildren<QDoubleSpinBox *>())
        connect(box, &QDoubleSpinBox::valueChanged, this, &ExportDialog::optionsChanged);
    // A spin box holds a QLineEdit of its own; skipping those keeps a spin box change from being
    // reported twice, since its valueChanged is already connected.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            connect(edit, &QLineEdit::textChanged, this, &ExportDialog::optionsChanged);
    for (QPlainTextEdit *edit : findChildren<QPlainTextEdit *>())
        connect(edit, &QPlainTextEdit::textChanged, this, &ExportDialog::optionsChanged);
}

void ExportDialog::optionsChanged()
{
    if (!m_buttons)
        return; // still being built
    // The seed matters to random starts only; the SVG's plot options to its
    // plot-ready order only.
    const bool paths = !m_plotReadyBox || m_plotReadyBox->isChecked();
    if (m_plotSortBox) {
        m_plotSortBox->setEnabled(paths);
        m_plotStartBox->setEnabled(paths);
        m_plotSimplifyBox->setEnabled(paths);
        // The seed is editable only when paths are used and closed strokes start at random points.
        m_plotSeedBox->setEnabled(paths && PlotStart(m_plotStartBox->currentData().toInt()) ==
                                               PlotStart::Random);
    }
    if (m_gcodePenBox) {
        // Z heights and pen commands are two ways of lifting the pen, so exactly one pair is
        // editable.
        const bool z = GcodePen(m_gcodePenBox->currentData().toInt()) == GcodePen::ZMoves;
        m_gcodeUpZBox->setEnabled(z);
        m_gcodeDownZBox->setEnabled(z);
        m_gcodePenUpEdit->setEnabled(!z);
        m_gcodePenDownEdit->setEnabled(!z);
    }
    // Read once here and used both for the writers' check and for the figures' request.
    const ExportChoices chosen = choices();
    if (m_problemLabel) {
        const QString problem = plotWriterProblem(chosen);
        m_problemLabel->setText(problem);
        m_problemLabel->setVisible(!problem.isEmpty());
        // OK stays disabled while any problem text is shown.
        m_buttons->button(QDialogButtonBox::Ok)->setEnabled(problem.isEmpty());
    }
    if (!m_figuresLabel)
        return;
    // Figures need both a runner and the path options in use.
    const bool shown = m_figures && paths;
    m_figuresLabel->setVisible(shown);
    m_drawSpeedBox->setEnabled(shown);
    m_travelSpeedBox->setEnabled(shown);
    // Cancels any job still running and clears the label; the empty text then forces a new request
    // when the figures are shown again, even with an unchanged key.
    if (!shown) {
        if (m_figures)
            m_figures->cancel();
        m_figuresLabel->clear();
        return;
    }
    // The writers' own options leave the way as it is: typing a G-code text
    // asks for nothing new.
    const auto key = std::make_tuple(chosen.plotSort, int(chosen.plotStart), chosen.plotSimplifyMm,
                                     chosen.plotSeed, chosen.plotSpeeds.drawMmPerSecond,
                                     chosen.plotSpeeds.travelMmPerSecond);
    // The same key with text already shown means the figures, or the request for them, are still
    // current.
    if (m_figuresKey == key && !m_figuresLabel->text().isEmpty())
        return;
    m_figuresKey = key;
    m_figuresLabel->setText(tr("Working out the pen's way\u2026"));
    // The newest options win: a request cancels the one still running.
    m_figures->request(
        [chosen](const JobControl &control) {
            PlotFigures before, after;
            const bool done = plotFiguresOfList(*chosen.figuresOf, chosen, &before, &after,
                                                [&control] { return control.isCancelled(); });
            return std::make_tuple(done, before, after);
        },
        [this](const std::tuple<bool, PlotFigures, PlotFigures> &result) {
            const auto &[done, before, after] = result;
            // A false flag from plotFiguresOfList() is reported as nothing drawn.
            if (!done) {
                m_figuresLabel->setText(tr("Nothing is drawn, so there is nothing to plot."));
                return;
            }
            // Shows the figures as drawn above the figures after plot-ready ordering.
            m_figuresLabel->setText(tr("As drawn: %1\nPlot-ready: %2")
                                        .arg(plotFiguresText(before), plotFiguresText(after)));
        });
}

// Empty whenever the figures are hidden or the dialog has no figures row.
QString ExportDialog::figuresText() const
{
    return m_figuresLabel && m_figuresLabel->isVisible() ? m_figuresLabel->text() : QString();
}

// Starts from the choices given to the constructor, so any field without a control keeps its
// value; each block below overwrites only the fields its controls own.
ExportChoices ExportDialog::choices() const
{
    ExportChoices out = m_choices;
    if (m_formatBox)
        out.format = ExportFormat(m_formatBox->currentData().toInt());
    if (m_scaleBox) {
        out.scale = m_scaleBox->value();
        // Width 0 marks an export by scale, matching how the constructor picks the radio button.
        out.width = m_byWidthButton->isChecked() ? m_widthBox->value() : 0;
    }
    if (m_framesBox) {
        out.curveFrames = m_framesBox->value();
        out.delay = m_delayBox->value();
        out.loops = m_loopsBox->value();
    }
    if (m_paperBox)
        out.paper = Paper(m_paperBox->currentData().toInt());
    if (m_transparentBox)
        out.transparent = m_transparentBox->isChecked();
    if (m_layersBox)
        out.layers = m_layersBox->isChecked();
    if (m_plotSortBox) {
        out.plotSort = m_plotSortBox->isChecked();
        out.plotStart = PlotStart(m_plotStartBox->currentData().toInt());
        out.plotSimplifyMm = m_plotSimplifyBox->value();
        // Casts back the seed that was stored in the spin box as an int.
        out.plotSeed = std::uint32_t(m_plotSeedBox->value());
    }
    if (m_plotReadyBox) {
        out.svgPenPause = m_penPauseBox->isChecked();
        out.svgTravelLayer = m_travelLayerBox->isChecked();
        out.svgPlotReady = m_plotReadyBox->isChecked();
    }
    if (m_hpglDeviceBox) {
        out.hpgl.profile = HpglProfile(m_hpglDeviceBox->currentData().toInt());
        // The paper box is refilled with each device change, so its data always belongs to the
        // device read above.
        out.hpgl.paper = PlotPaper(m_hpglPaperBox->currentData().toInt());
        out.hpgl.orientation = PlotOrientation(m_hpglOrientationBox->currentData().toInt());
    }
    if (m_gcodeOriginBox) {
        GcodeOptions &g = out.gcode;
        g.origin = GcodeOrigin(m_gcodeOriginBox->currentData().toInt());
        g.pen = GcodePen(m_gcodePenBox->currentData().toInt());
        g.penUpZ = m_gcodeUpZBox->value();
        g.penDownZ = m_gcodeDownZBox->value();
        g.penUpCommands = m_gcodePenUpEdit->text();
        g.penDownCommands = m_gcodePenDownEdit->text();
        g.drawFeed = m_gcodeFeedBox->value();
        g.travelFeed = m_gcodeTravelFeedBox->value();
        g.before = m_gcodeBeforeEdit->toPlainText();
        g.between = m_gcodeBetweenEdit->toPlainText();
        g.after = m_gcodeAfterEdit->toPlainText();
    }
    if (m_thrMaxRhoBox) {
        out.thetaRho.maxRho = m_thrMaxRhoBox->value();
        out.thetaRho.start = ThetaRhoEnd(m_thrStartBox->currentData().toInt());
        out.thetaRho.end = ThetaRhoEnd(m_thrEndBox->currentData().toInt());
    }
    if (m_drawSpeedBox) {
        out.plotSpeeds.drawMmPerSecond = m_drawSpeedBox->value();
        out.plotSpeeds.travelMmPerSecond = m_travelSpeedBox->value();
    }
    return out;
}

} // namespace rsx
