#pragma once

#include "ColourValue.h"

#include <unordered_map>
#include <vector>

namespace rsx {

struct DesignParameters;
struct DrawnList;

// The few pens a vector output draws a flowing design with. Colour along
// the curve gives every segment a colour of its own, hundreds in all; a
// plotter, or an SVG or PDF with a layer per colour, wants a handful. Each
// colour goes to its nearest pen (the least sum of squared channel
// differences; on a tie the earlier pen), so the shapes keep their places
// and only their colours change: a gradient in a few steps.
class PenGroups {
public:
    // These pens, in order; at least one.
    explicit PenGroups(std::vector<ColourValue> pens);

    // The design's flow.pens colours evenly along one repeat of its flow:
    // from colour 1 on, a saw-tooth's last pen one step before colour 1
    // again, a there-and-back's at the turn (colour n, or the opposite hue).
    // The flow need not be on: its settings say what it would draw.
    static PenGroups forFlow(const DesignParameters &design);
    // From the colours of a picture alone, in drawing order, when the
    // design is not at hand: the first colour, then again and again the
    // colour furthest from every pen so far (the earliest drawn of equals),
    // up to `pens`. Fewer colours than pens: each its own pen.
    static PenGroups forColours(const std::vector<ColourValue> &drawn, int pens);

    const std::vector<ColourValue> &pens() const { return m_pens; }
    ColourValue penOf(ColourValue colour) const;

private:
    std::vector<ColourValue> m_pens;
    mutable std::unordered_map<ColourValue, ColourValue> m_known;
};

// The colours of the list's shapes in drawing order, each once.
std::vector<ColourValue> drawnColours(const DrawnList &list);

// The list with every shape in its pen's colour; everything else as it was.
DrawnList groupedForPens(const DrawnList &list, const PenGroups &groups);

// What a vector output that draws with pens (SVG, PDF, plotter files)
// takes for a picture: grouped into the flow's pens when the design's colour
// flows along the curve, otherwise the list itself (a copy that shares its
// shapes). Without the design at hand: `pens` from the drawn colours alone,
// and 0 for the list itself.
DrawnList penDrawing(const DrawnList &list, const DesignParameters &design);
DrawnList penDrawing(const DrawnList &list, int pens);
// The pens the vector outputs draw the design with: the flow's when its
// colour flows along the curve, none (every colour as drawn) otherwise.
std::vector<ColourValue> exportPens(const DesignParameters &design);

} // namespace rsx
