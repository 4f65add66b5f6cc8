#pragma once

#include "DesignParameters.h"
#include "PanelModel.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rsx {

class DesignDocument;

// The groups of settings a variation may change; a locked group keeps the
// design's values.
enum class VaryGroup : unsigned {
    Wheels = 1,    // wheel sizes, hole, width and height, design type
    Series = 2,    // the Automatic options and their steps, rotation, division
    Colours = 4,   // the colour count, the palette, WITHIN/EACH
    Modes = 8,     // drawing mode, thickness, circle radius, the CHANGE page's options
    Position = 16, // X and Y position and their steps
    Piece = 32,    // the piece's numbers, when the design has a piece other than the circle
};
inline constexpr unsigned kAllVaryGroups = 63;

// A word for each group, as the Explore window's boxes and the renderer name them.
const char *varyGroupName(VaryGroup group);
const std::vector<VaryGroup> &varyGroups();

struct VaryOptions {
    std::uint64_t seed = 1;
    int amount = 30;     // 1..100: how far the outer ring goes; the inner ring a third of it
    unsigned locked = 0; // VaryGroup bits that never change
    int size = 3;        // 3 or 5 tiles a side
    static constexpr int kMinAmount = 1;
    static constexpr int kMaxAmount = 100;
};

// Why candidates were replaced before a grid was shown.
struct VaryCounts {
    int refused = 0;   // the panel's rules, the run's checks or the piece's check turned it away
    int empty = 0;     // drew nothing on the canvas
    int offCanvas = 0; // most of it lay off the canvas
    int alike = 0;     // looked like the centre or a tile already taken
    int givenUp = 0;   // tiles left empty after every try was replaced
    int total() const { return refused + empty + offCanvas + alike; }
};

struct Variation {
    DesignParameters design; // the whole design, background and extras included
    std::string text;        // its .rsx text as Save writes it
    QString description;     // for screen readers: "HYPOCYCLOID 100/37, series of hole, ..."
    int ring = 0;            // 0 the design itself, 1 the nearer ring, 2 the outer
    bool valid = false;      // false: no acceptable variation was found for this place
};

struct VariationGrid {
    int size = 3;
    std::vector<Variation> tiles; // row by row, size * size, the design itself in the middle
    VaryCounts counts;
    bool cancelled = false;
    int centre() const { return size * size / 2; }
};

// What variations start from: the design and the panel it stands on (a copy
// nobody observes), so that each variation is checked as Load would take it.
struct VaryBase {
    PanelModel panel;
    DesignParameters design;
};
VaryBase varyBaseOf(const DesignDocument &document);
// A design on the panel at start-up, as Load would take it; for the renderer
// and the tests that hold no document.
VaryBase varyBaseOf(const DesignParameters &design);

// The grid around the design. The same base, options and seed give the same
// grid on every machine: the numbers come from a fixed generator whose draws
// are turned into ranges here, never by the library's distributions.
VariationGrid makeVariationGrid(const VaryBase &base, const VaryOptions &options,
                                const std::function<bool()> &cancelled = {});
// `count` variations in the order of the grid's rings, growing outwards
// (8 near, 16 further, the rest further still); the design itself not among them.
VariationGrid makeVariationList(const VaryBase &base, const VaryOptions &options, int count,
                                const std::function<bool()> &cancelled = {});

// One variation as generated, before any check: for the tests of the locks.
DesignParameters varyOnce(const DesignParameters &design, const VaryOptions &options, int ring,
                          std::uint64_t stream);

// Makes `design` the document's as Load takes a design text (its checks,
// UNDO no longer offered), with its extras. True when the document holds
// exactly that design afterwards.
bool useVariation(DesignDocument &document, const DesignParameters &design);

// The short line a tile is named by.
QString describeVariation(const DesignParameters &design);

// The design drawn as DRAW would on a blank canvas of its background, filled
// smoothly at `width` pixels across. Null when cancelled or refused.
QImage drawVariation(const DesignParameters &design, int width,
                     const std::function<bool()> &cancelled = {});

} // namespace rsx
