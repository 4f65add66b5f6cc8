#pragma once

// The renderer's options for the settings beyond the classic panel (the
// piece and the colour flow), parsed apart from the rest of the command line
// (RenderOptions.cpp). Private to the renderer.

#include "DesignExtras.h"

#include <QString>

#include <optional>
#include <string>

namespace rsx::render {

// The settings given on the command line; each replaces that one setting of
// the loaded (or start-up) design, the others stay.
struct ExtrasOptions {
    std::optional<PieceForm> form;
    std::optional<int> straight, aspect, sides, roundness, pull, turn;
    std::optional<std::string> path;
    std::optional<FlowBy> by;
    std::optional<FlowColours> colours;
    std::optional<FlowShape> shape;
    std::optional<int> repeats, pens;

    bool empty() const;
    DesignExtras appliedTo(DesignExtras extras) const;
};

// Whether arg is one of these options (every one takes a value).
bool isExtrasOption(const QString &arg);
// One option and its value into extras, each option once. Empty when
// taken, else the message.
QString parseExtrasOption(const QString &arg, const QString &value, ExtrasOptions *extras);
// Their lines of --help.
QString extrasOptionsUsage();

} // namespace rsx::render
