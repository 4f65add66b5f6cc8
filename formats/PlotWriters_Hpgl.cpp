/*
 * Places a PlotDrawing on a pen plotter's paper and writes it as HP-GL. hpglDevice supplies each
 * profile's pen count and hard-clip limits. hpglPlacement picks the limits for the chosen paper,
 * takes off the margin and fits the sheet, centred, in what remains. writeHpgl then maps every
 * point through HpglPlacement::map, rounds it to whole plotter units and emits SP, PU and PD
 * instructions into one buffer for writeAll.
 */
#include "PlotWriters_Common.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace rsx {

using namespace plotwriters;

// ---- HP-GL ---------------------------------------------------------------

const HpglDevice &hpglDevice(HpglProfile profile)
{
    // Function-local statics, so the returned reference stays valid for the life of the program.
    static const HpglDevice hp7475a{HpglProfile::Hp7475A,
                                    "HP 7475A",
                                    6,
                                    40,
                                    {{PlotPaper::A4, 11040, 7721},
                                     {PlotPaper::A3, 16158, 11040},
                                     {PlotPaper::Letter, 10365, 7962},
                                     {PlotPaper::Tabloid, 16640, 10365}}};
    static const HpglDevice hp7550a{HpglProfile::Hp7550A,
                                    "HP 7550A",
                                    8,
                                    40,
                                    {{PlotPaper::A4, 10870, 7600}, {PlotPaper::A3, 15970, 10870}}};
    static const HpglDevice roland{HpglProfile::RolandDxy,
                                   "Roland DXY",
                                   8,
                                   40,
                                   {{PlotPaper::A4, 11040, 7721}, {PlotPaper::A3, 16640, 11040}}};
    switch (profile) {
    case HpglProfile::Hp7475A:
        return hp7475a;
    case HpglProfile::Hp7550A:
        return hp7550a;
    case HpglProfile::RolandDxy:
        return roland;
    }
    // Reached only by a value outside the enum, which falls back to the 7475A.
    return hp7475a;
}

// In landscape, x grows along +X and y (down) along -Y. In portrait, y runs along -X and x along
// -Y, so the offsets place the sheet's top left at the paper's high-X, high-Y end.
QPointF HpglPlacement::map(QPointF sheetMm) const
{
    const QPointF p = sheetMm - sheetOrigin;
    if (orientation == PlotOrientation::Landscape)
        return {offsetX + p.x() * scale, offsetY - p.y() * scale};
    return {offsetX - p.y() * scale, offsetY - p.x() * scale};
}

bool hpglPlacement(const PlotDrawing &drawing, const HpglOptions &options, HpglPlacement *placement,
                   QString *error)
{
    if (!checkDrawing(drawing, error))
        return false;
    const HpglDevice &device = hpglDevice(options.profile);
    const auto limits =
        std::find_if(device.papers.begin(), device.papers.end(),
                     [&](const HpglPaperLimits &l) { return l.paper == options.paper; });
    if (limits == device.papers.end()) {
        setError(error, QStringLiteral("The %1 takes no %2 paper.")
                            .arg(QLatin1String(device.name), plotPaperName(options.paper)));
        return false;
    }
    // Example: an HP 7475A on A4 with a 10 mm margin gives a margin of 400 units and a room of
    // 10240 x 6921.
    const double margin = options.marginMm * device.unitsPerMm;
    const double roomX = limits->maxX - 2 * margin;
    const double roomY = limits->maxY - 2 * margin;
    // A NaN margin makes margin non-finite and fails here as well.
    if (!std::isfinite(margin) || margin < 0 || roomX <= 0 || roomY <= 0) {
        setError(error, QStringLiteral("A margin of %1 mm leaves no room on %2 paper.")
                            .arg(options.marginMm)
                            .arg(plotPaperName(options.paper)));
        return false;
    }
    const QRectF sheet = sheetRect(drawing);
    const bool landscape = options.orientation == PlotOrientation::Landscape;
    // The sheet's width lies along X in landscape, along Y in portrait.
    const double alongX = landscape ? sheet.width() : sheet.height();
    const double alongY = landscape ? sheet.height() : sheet.width();
    // Takes the tighter fit. For a 297 x 210 sheet in landscape in that room, 10240 / 297 = 34.48
    // and 6921 / 210 = 32.96, so scale is 32.96. An axis with no extent sets no limit.
    double scale = INFINITY;
    if (alongX > 0)
        scale = roomX / alongX;
    if (alongY > 0)
        scale = std::min(scale, roomY / alongY);
    if (!std::isfinite(scale))
        scale = device.unitsPerMm; // a single point: any scale centres it

    HpglPlacement result;
    result.scale = scale;
    result.sheetOrigin = sheet.topLeft();
    result.orientation = options.orientation;
    // The Y of the sheet's top edge, with the unused room split evenly. In the example Y is
    // filled, so top is 7321 and offsetX is 400 + (10240 - 297 x 32.96) / 2, about 626.
    const double top = limits->maxY - margin - (roomY - alongY * scale) / 2;
    if (landscape) {
        result.offsetX = margin + (roomX - alongX * scale) / 2;
        result.offsetY = top;
    } else {
        // In portrait the sheet's top left lies at the high-X end, so X is measured back from the
        // right limit by the same half of the slack.
        result.offsetX = limits->maxX - margin - (roomX - alongX * scale) / 2;
        result.offsetY = top;
    }
    *placement = result;
    return true;
}

bool writeHpgl(const PlotDrawing &drawing, const HpglOptions &options, QIODevice &device,
               QString *error)
{
    // A value of 0 would keep the PD loop below from ever advancing.
    if (options.maxPointsPerLine < 1) {
        setError(error, QStringLiteral("A PD line must take at least one point."));
        return false;
    }
    HpglPlacement placement;
    if (!hpglPlacement(drawing, options, &placement, error))
        return false;
    const int pens = hpglDevice(options.profile).pens;
    const std::vector<ColourValue> order = colourOrder(drawing);

    auto unitText = [&placement](QPointF p) {
        const QPointF q = placement.map(p);
        return QByteArray::number(qRound64(q.x())) + ',' + QByteArray::number(qRound64(q.y()));
    };
    QByteArray out = "IN;\n";
    // 0 means no pen has been selected yet, so the first SP has no PU before it and every later
    // pen change does.
    int pen = 0;
    for (const PlotStroke &stroke : drawing.strokes) {
        if (stroke.points.empty())
            continue;
        // Wraps past the carousel: on the 6-pen 7475A, the colour at index 7 takes pen 7 % 6 + 1 =
        // 2.
        const int strokePen = colourIndex(order, stroke.colour) % pens + 1;
        if (strokePen != pen) {
            // Lifted before the carousel turns.
            if (pen != 0)
                out += "PU;\n";
            pen = strokePen;
            out += "SP" + QByteArray::number(pen) + ";\n";
        }
        // Points that round to the one before are left out; a stroke that
        // rounds to one point is still drawn, as a dot.
        std::vector<QByteArray> points;
        // Compares the rounded text, so only neighbours that land on the same unit merge; a point
        // the stroke returns to later is kept.
        for (QPointF p : stroke.points) {
            QByteArray text = unitText(p);
            if (points.empty() || points.back() != text)
                points.push_back(std::move(text));
        }
        out += "PU" + points.front() + ";\n";
        // Doubling the lone point gives a PD to where the pen already stands, which puts a dot.
        if (points.size() == 1)
            points.push_back(points.front());
        // The start went out with PU, so the chunks begin at index 1. For example, 40 points at 16
        // a line give PD lines of 16, 16 and 7 points.
        for (size_t i = 1; i < points.size(); i += size_t(options.maxPointsPerLine)) {
            const size_t end = std::min(points.size(), i + size_t(options.maxPointsPerLine));
            out += "PD";
            for (size_t j = i; j < end; ++j) {
                if (j > i)
                    out += ',';
                out += points[j];
            }
            out += ";\n";
        }
    }
    out += "PU;SP0;\n";
    return writeAll(device, out, error);
}

} // namespace rsx
