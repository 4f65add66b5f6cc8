#include "ExportDialog.h"

#include "DesignCanvas.h"
#include "ExportFormats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace rsx {

namespace {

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
    const ExportFormatInfo &format = exportFormat(current.format);
    setWindowTitle(titleOf(format));
    auto *form = new QFormLayout;
    if (format.animation) {
        // The animations share one dialog: their format is its first choice.
        m_formatBox = new QComboBox(this);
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
        m_scaleBox->setRange(1, kMaxPngScale);
        m_scaleBox->setSuffix(QStringLiteral(" \u00d7"));
        m_scaleBox->setValue(current.scale);
        m_widthBox = new QSpinBox(this);
        m_widthBox->setRange(1, kMaxPngWidth);
        m_widthBox->setSuffix(tr(" pixels"));
        m_widthBox->setValue(current.width > 0 ? current.width
                                               : DesignCanvas::kWidth * current.scale);
        (current.width > 0 ? m_byWidthButton : m_byScaleButton)->setChecked(true);
        form->addRow(m_byScaleButton, m_scaleBox);
        form->addRow(m_byWidthButton, m_widthBox);
        const auto enable = [this] {
            m_scaleBox->setEnabled(m_byScaleButton->isChecked());
            m_widthBox->setEnabled(m_byWidthButton->isChecked());
        };
        connect(m_byScaleButton, &QRadioButton::toggled, this, enable);
        enable();
    }
    if (format.takes(TakesTiming)) {
        m_framesBox = new QSpinBox(this);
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
    if (format.takes(TakesPlotPaths)) {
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
        m_plotSeedBox->setRange(0, int(kMaxPlotSeed));
        m_plotSeedBox->setValue(int(current.plotSeed));
        m_plotSeedBox->setToolTip(tr("The same seed gives the same random starts."));
        form->addRow(tr("Seed:"), m_plotSeedBox);
        m_plotSimplifyBox = new QDoubleSpinBox(this);
        m_plotSimplifyBox->setRange(0, kMaxPlotSimplifyMm);
        m_plotSimplifyBox->setDecimals(2);
        m_plotSimplifyBox->setSingleStep(0.05);
        m_plotSimplifyBox->setSuffix(tr(" mm"));
        m_plotSimplifyBox->setSpecialValueText(tr("Keep every point"));
        m_plotSimplifyBox->setValue(current.plotSimplifyMm);
        m_plotSimplifyBox->setToolTip(
            tr("Points are left out while the line stays this close to each of them."));
        form->addRow(tr("Simplify within:"), m_plotSimplifyBox);
        // The seed matters to random starts only.
        const auto enable = [this] {
            m_plotSeedBox->setEnabled(PlotStart(m_plotStartBox->currentData().toInt()) ==
                                      PlotStart::Random);
        };
        connect(m_plotStartBox, &QComboBox::currentIndexChanged, this, enable);
        enable();
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

ExportChoices ExportDialog::choices() const
{
    ExportChoices out = m_choices;
    if (m_formatBox)
        out.format = ExportFormat(m_formatBox->currentData().toInt());
    if (m_scaleBox) {
        out.scale = m_scaleBox->value();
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
        out.plotSeed = std::uint32_t(m_plotSeedBox->value());
    }
    return out;
}

} // namespace rsx
