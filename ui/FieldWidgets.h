#pragma once

#include "DesignParameters.h"

#include <array>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace Ui {
class Form1;
}

namespace rsx {

// The controls that show one design setting. Which members are set depends on
// the field's kind: a slider and its value label; a check box; a caption
// button; option buttons, one per text of the field (or per draw style); the
// palette swatches; the background swatch.
struct FieldWidgets {
    QScrollBar *slider = nullptr;
    QLabel *label = nullptr;
    QCheckBox *box = nullptr;
    QPushButton *caption = nullptr;
    std::vector<QAbstractButton *> options;
    std::array<QPushButton *, 5> swatches{};
    QPushButton *swatch = nullptr;
};

using FieldWidgetMap = std::array<FieldWidgets, kFieldCount>;

// The one map from field id to the window's controls.
FieldWidgetMap fieldWidgetMap(Ui::Form1 &ui);

// Throws std::logic_error naming the first field of the table that has no
// control of its kind in `map`, so that a setting can never be left out of
// the panel silently, whatever the build type.
void checkFieldWidgetMap(const FieldWidgetMap &map);

} // namespace rsx
