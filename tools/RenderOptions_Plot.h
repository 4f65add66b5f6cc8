#pragma once

// The renderer's options for the plotter files, parsed apart from the rest of
// the command line (RenderOptions.cpp) so that the plotters' options can grow
// without crowding it. Private to the renderer.

#include "ExportOptions.h"

#include <QString>

#include <optional>

namespace rsx::render {

// Decimal digits with an optional minus sign, nothing else (shared by every
// option that takes a whole number).
std::optional<long long> wholeNumber(const QString &text);

// Whether arg is a plotter option that takes a value (--plot-order ...).
bool isPlotValueOption(const QString &arg);
// One plotter option and its value into picture. Empty when taken, else the
// message.
QString parsePlotOption(const QString &arg, const QString &value, ExportOptions *picture);
// The plotter options' lines of --help.
QString plotOptionsUsage();

} // namespace rsx::render
