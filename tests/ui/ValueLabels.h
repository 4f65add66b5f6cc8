#pragma once

#include "FieldWidgets.h"

#include "ui_Form1.h"

#include <utility>
#include <vector>

namespace rsxtest {

// Every slider of the panel with the label that must show its value.
inline std::vector<std::pair<QScrollBar *, QLabel *>> valueLabels(Ui::Form1 &ui)
{
    std::vector<std::pair<QScrollBar *, QLabel *>> pairs;
    for (const rsx::FieldWidgets &w : rsx::fieldWidgetMap(ui))
        if (w.slider)
            pairs.emplace_back(w.slider, w.label);
    return pairs;
}

} // namespace rsxtest
