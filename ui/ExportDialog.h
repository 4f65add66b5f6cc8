#pragma once

#include "Dialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;

namespace rsx {

// The small dialog of export options: for a PNG its size (a scale or a
// width in pixels), for a PDF its page, for an SVG one layer per colour, and
// for all three a transparent background; for an animation its format (GIF
// or WebP), size, frames, delay and plays; for a plotter file the order and
// starts of its strokes and how much they are simplified. Only the rows of the options the
// format takes (ExportFormats.h) show.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(const ExportChoices &current, QWidget *parent);
    ExportChoices choices() const;

private:
    ExportChoices m_choices;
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
    QCheckBox *m_plotSortBox = nullptr;
    QComboBox *m_plotStartBox = nullptr;
    QDoubleSpinBox *m_plotSimplifyBox = nullptr;
    QSpinBox *m_plotSeedBox = nullptr;
};

} // namespace rsx
