#include "PenGroups.h"

#include "ColourFlow.h"
#include "DesignParameters.h"
#include "DrawnList.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace rsx {

namespace {

long distance(ColourValue a, ColourValue b)
{
    const long r = colourRed(a) - colourRed(b);
    const long g = colourGreen(a) - colourGreen(b);
    const long bl = colourBlue(a) - colourBlue(b);
    return r * r + g * g + bl * bl;
}

} // namespace

PenGroups::PenGroups(std::vector<ColourValue> pens) : m_pens(std::move(pens))
{
    if (m_pens.empty())
        m_pens.push_back(0);
}

PenGroups PenGroups::forFlow(const DesignParameters &design)
{
    const ColourFlow &flow = design.extras.flow;
    const FlowGradient gradient(flow, design.colours, colourCountOf(design.colourcount));
    const int pens = std::clamp(flow.pens, 2, 64);
    std::vector<ColourValue> out;
    for (int k = 0; k < pens; ++k) {
        // One repeat is t in [0, 1); there and back, its first half holds
        // every colour once, its turn included.
        const double t =
            flow.shape == FlowShape::SawTooth ? double(k) / pens : double(k) / (2.0 * (pens - 1));
        out.push_back(gradient.at(t));
    }
    return PenGroups(std::move(out));
}

PenGroups PenGroups::forColours(const std::vector<ColourValue> &drawn, int pens)
{
    std::vector<ColourValue> colours;
    std::unordered_set<ColourValue> seen;
    for (ColourValue c : drawn)
        if (seen.insert(c).second)
            colours.push_back(c);
    if (colours.size() <= std::size_t(std::max(pens, 1)))
        return PenGroups(colours);

    std::vector<ColourValue> out{colours.front()};
    std::vector<long> nearest(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        nearest[i] = distance(colours[i], out.back());
    while (out.size() < std::size_t(pens)) {
        std::size_t far = 0;
        for (std::size_t i = 1; i < colours.size(); ++i)
            if (nearest[i] > nearest[far])
                far = i;
        out.push_back(colours[far]);
        for (std::size_t i = 0; i < colours.size(); ++i)
            nearest[i] = std::min(nearest[i], distance(colours[i], colours[far]));
    }
    return PenGroups(std::move(out));
}

ColourValue PenGroups::penOf(ColourValue colour) const
{
    const auto known = m_known.find(colour);
    if (known != m_known.end())
        return known->second;
    ColourValue best = m_pens.front();
    long bestDistance = std::numeric_limits<long>::max();
    for (ColourValue pen : m_pens) {
        const long d = distance(colour, pen);
        if (d < bestDistance) {
            bestDistance = d;
            best = pen;
        }
    }
    m_known.emplace(colour, best);
    return best;
}

std::vector<ColourValue> drawnColours(const DrawnList &list)
{
    std::vector<ColourValue> out;
    std::unordered_set<ColourValue> seen;
    for (const DrawnShape &s : list.shapes)
        if (seen.insert(s.colour).second)
            out.push_back(s.colour);
    return out;
}

DrawnList groupedForPens(const DrawnList &list, const PenGroups &groups)
{
    DrawnList out;
    out.background = list.background;
    out.base = list.base;
    out.startX = list.startX;
    out.startY = list.startY;
    out.startPhase = list.startPhase;
    for (DrawnShape s : list.shapes) {
        s.colour = groups.penOf(s.colour);
        out.shapes.push_back(s);
    }
    return out;
}

DrawnList penDrawing(const DrawnList &list, const DesignParameters &design)
{
    if (design.extras.flow.by == FlowBy::Off)
        return list;
    return groupedForPens(list, PenGroups::forFlow(design));
}

std::vector<ColourValue> exportPens(const DesignParameters &design)
{
    if (design.extras.flow.by == FlowBy::Off)
        return {};
    return PenGroups::forFlow(design).pens();
}

DrawnList penDrawing(const DrawnList &list, int pens)
{
    if (pens <= 0)
        return list;
    return groupedForPens(list, PenGroups::forColours(drawnColours(list), pens));
}

} // namespace rsx
