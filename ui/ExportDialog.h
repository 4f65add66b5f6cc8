#pragma once

#include "Dialogs.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

namespace rsx {

class JobRunner;

// The small dialog of export options: for a PNG its size (a scale or a
// width in pixels), for a PDF its page, for an SVG one layer per colour (and
// for plotter drivers a pause between colours, the pen-up moves as a hidden
// layer and the plot-ready order), and for all three a transparent
// background; for an animation its format (GIF or WebP), size, frames, delay
// and plays; for a plotter file the order and starts of its strokes, how
// much they are simplified and the writer's own options (HP-GL plotter and
// paper, G-code origin, pen, feeds and texts, the sand table's rho and
// ends). Only the rows of the options the format takes (ExportFormats.h)
// show. For a plotter file, or an SVG in plot-ready order, the pen's way as
// drawn and plot-ready is worked out off the window's thread as the options
// change (the newest options win), at the speeds set in the dialog.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(const ExportChoices &current, QWidget *parent);
    ~ExportDialog() override;
    ExportChoices choices() const;
    // The figures' text as it stands: empty while hidden, "Working out…"
    // while a job runs.
    QString figuresText() const;

private:
    void addSvgRows(const ExportChoices &current, QFormLayout *form);
    void addPlotPathRows(const ExportChoices &current, QFormLayout *form);
    void addWriterRows(const ExportChoices &current, QFormLayout *form);
    void addFigureRows(const ExportChoices &current, QFormLayout *form);
    void fillHpglPapers(PlotPaper chosen);
    // After any change: rows enabled as they apply, the writer's own check,
    // and new figures asked for.
    void optionsChanged();
    void watch();

    ExportChoices m_choices;
    QDialogButtonBox *m_buttons = nullptr;
    QComboBox *m_formatBox = nullptr;
    QRadioButton *m_byScaleButton = nullptr;
    QRadioButton *m_byWidthButton = nullptr;
    QSpinBox *m_scaleBox = nullptr;
    QSpinBox *m_widthBox = nullptr;
    QSpinBox *m_framesBox = nullptr;
    QSpinBox *m_delayBox = nullptr;
    QSpinBox *m_loopsBox = nullptr;
    QComboBox *m_paperBox = nullptr;
    QCheckBox *m_transparentBox = nullptr;
    QCheckBox *m_layersBox = nullptr;
    QCheckBox *m_penPauseBox = nullptr;
    QCheckBox *m_travelLayerBox = nullptr;
    QCheckBox *m_plotReadyBox = nullptr;
    QCheckBox *m_plotSortBox = nullptr;
    QComboBox *m_plotStartBox = nullptr;
    QDoubleSpinBox *m_plotSimplifyBox = nullptr;
    QSpinBox *m_plotSeedBox = nullptr;
    // HP-GL
    QComboBox *m_hpglDeviceBox = nullptr;
    QComboBox *m_hpglPaperBox = nullptr;
    QComboBox *m_hpglOrientationBox = nullptr;
    // G-code
    QComboBox *m_gcodeOriginBox = nullptr;
    QComboBox *m_gcodePenBox = nullptr;
    QDoubleSpinBox *m_gcodeUpZBox = nullptr;
    QDoubleSpinBox *m_gcodeDownZBox = nullptr;
    QLineEdit *m_gcodePenUpEdit = nullptr;
    QLineEdit *m_gcodePenDownEdit = nullptr;
    QDoubleSpinBox *m_gcodeFeedBox = nullptr;
    QDoubleSpinBox *m_gcodeTravelFeedBox = nullptr;
    QPlainTextEdit *m_gcodeBeforeEdit = nullptr;
    QPlainTextEdit *m_gcodeBetweenEdit = nullptr;
    QPlainTextEdit *m_gcodeAfterEdit = nullptr;
    // Theta-rho
    QDoubleSpinBox *m_thrMaxRhoBox = nullptr;
    QComboBox *m_thrStartBox = nullptr;
    QComboBox *m_thrEndBox = nullptr;
    // The figures
    QDoubleSpinBox *m_drawSpeedBox = nullptr;
    QDoubleSpinBox *m_travelSpeedBox = nullptr;
    QLabel *m_figuresLabel = nullptr;
    QLabel *m_problemLabel = nullptr;
    // What the figures shown (or being worked out) were asked for.
    std::optional<std::tuple<bool, int, double, std::uint32_t, double, double>> m_figuresKey;
    std::unique_ptr<JobRunner> m_figures;
};

} // namespace rsx
