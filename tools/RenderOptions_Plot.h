#pragma once

// The renderer's options for the machines that draw (the plotter files and
// the SVG for plotters), parsed apart from the rest of the command line
// (RenderOptions.cpp) so that they can grow without crowding it. Private to
// the renderer.

#include "ExportFormats.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace rsx::render {

struct RenderOptions;

// Decimal digits with an optional minus sign, nothing else (shared by every
// option that takes a whole number).
std::optional<long long> wholeNumber(const QString &text);

// Whether arg is a plotter option that takes a value (--plot-order ...),
// or one that takes none (--plot-figures ...).
bool isPlotValueOption(const QString &arg);
bool isPlotFlag(const QString &arg);
// One plotter option and its value into picture. Empty when taken, else the
// message.
QString parsePlotOption(const QString &arg, const QString &value, ExportOptions *picture);
void setPlotFlag(const QString &arg, RenderOptions *options);
// Once the format of -o is known (null: no -o): the message for the first
// of the plotter options `given` (in the order given) that the format does
// not take, or for writer options the writer turns away; empty when all is
// well.
QString checkPlotOptions(const QStringList &given, const ExportFormatInfo *format,
                         const ExportOptions &picture);
// The plotter options' lines of --help.
QString plotOptionsUsage();

} // namespace rsx::render
