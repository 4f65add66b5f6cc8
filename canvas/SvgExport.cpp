#include "SvgExport.h"

#include "CanvasGeometry.h"
#include "DesignCanvas.h"

#include <QBuffer>
#include <QXmlStreamWriter>

#include <cmath>
#include <cstdint>
#include <vector>

namespace rsx {

namespace {

using i64 = std::int64_t;

constexpr int kWidth = DesignCanvas::kWidth;
constexpr int kHeight = DesignCanvas::kHeight;
constexpr geometry::Area kArea{kWidth, kHeight};
constexpr double kPi = 3.14159265358979323846;

QString colourText(ColourValue c)
{
    return QString::asprintf("#%02x%02x%02x", colourRed(c), colourGreen(c), colourBlue(c));
}

// Plain decimals, never exponents: a circle's centre may lie a million
// million pixels away and must still be placed to the pixel.
QString number(double v)
{
    QString text = QString::number(v, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Canvas pixels: the SVG's user unit.
double pixels(float twips)
{
    return geometry::toPixels(twips, 1);
}

// The pattern of a pen at the canvas's own scale.
geometry::DashPattern penDash(int width, int style)
{
    return geometry::dashPattern(width == 1 ? style : 0, 1);
}

// The dashes along one stroke, as [from, to] of its length, in order; a
// dash that touches the one before joins it. A dash of length 0 is a dot
// (the round caps make it one pixel across).
//
// SVG dashes are measured along the stroke, the canvas's along each line's
// major axis and along the octant walks of an outline, so the export lists
// every dash and gap the canvas draws instead of repeating a short pattern.
// Lengths are whole thousandths of a pixel, so that the running sums a
// renderer makes of the list land exactly on the dashes however long it is.
class DashList {
public:
    void add(double from, double to)
    {
        const i64 a = i64(std::floor(from * 1000)), b = i64(std::ceil(to * 1000));
        if (!m_dashes.empty() && a <= m_dashes.back().second) {
            m_dashes.back().second = std::max(m_dashes.back().second, b);
            return;
        }
        m_dashes.emplace_back(a, b);
    }
    bool empty() const { return m_dashes.empty(); }

    // stroke-dasharray: the dashes and gaps from the first dash on, the last
    // gap running past the end of a stroke `length` long; stroke-dashoffset
    // puts the first dash where it starts (empty when that is 0). A dash
    // that would start at the very end of the stroke starts a thousandth
    // before it, where every renderer still draws it.
    QString dashArray(double length) const
    {
        const std::vector<std::pair<i64, i64>> dashes = clamped(length);
        QStringList parts;
        for (std::size_t i = 0; i < dashes.size(); ++i) {
            parts << thousandths(dashes[i].second - dashes[i].first);
            const i64 next =
                i + 1 < dashes.size() ? dashes[i + 1].first : patternEnd(dashes, length);
            parts << thousandths(next - dashes[i].second);
        }
        return parts.join(QLatin1Char(' '));
    }
    QString dashOffset(double length) const
    {
        const std::vector<std::pair<i64, i64>> dashes = clamped(length);
        if (dashes.empty() || dashes.front().first == 0)
            return {};
        // The pattern runs from the first dash's start to patternEnd, and
        // the stroke's start lies as far before the end of its last gap.
        const i64 period = patternEnd(dashes, length) - dashes.front().first;
        return thousandths(period - dashes.front().first);
    }

private:
    static QString thousandths(i64 v) { return number(double(v) / 1000); }
    std::vector<std::pair<i64, i64>> clamped(double length) const
    {
        const i64 last = std::max<i64>(0, i64(std::floor(length * 1000)) - 1);
        std::vector<std::pair<i64, i64>> out = m_dashes;
        for (auto &[from, to] : out) {
            from = std::min(from, last);
            to = std::max(to, from);
        }
        return out;
    }
    // Where the pattern would start again: past the end of the stroke, and
    // as far again as the first dash starts.
    static i64 patternEnd(const std::vector<std::pair<i64, i64>> &dashes, double length)
    {
        return std::max(dashes.back().second, i64(std::ceil(length * 1000))) +
               dashes.front().first + 1000;
    }

    std::vector<std::pair<i64, i64>> m_dashes;
};

// The dashes of the one-pixel outline of radius r > 0 round the pixel
// (cx, cy), along the SVG circle: from 3 o'clock, clockwise on the screen,
// 2 pi r long. Only the octant steps that can reach the canvas are listed.
DashList outlineDashes(i64 cx, i64 cy, i64 r, const geometry::DashPattern &dash)
{
    const i64 octant = geometry::octantLength(r);
    // The SVG outline starts where walk 2 does (position 2 octant); walks 0
    // and 1 come last.
    const auto along = [&](int o, double x) {
        const double turn = o < 2 ? 1.5 * kPi : -0.5 * kPi;
        return r * (geometry::outlineAngle(o, x, double(r)) + turn);
    };
    DashList out;
    for (int o : {2, 3, 4, 5, 6, 7, 0, 1}) {
        const auto [first, last] = geometry::octantSteps(o, cx, cy, octant, kArea);
        if (first <= last) {
            const i64 from = geometry::octantPosition(o, o % 2 ? last : first, octant);
            const i64 to = geometry::octantPosition(o, o % 2 ? first : last, octant);
            geometry::forEachDash(dash, from, to, [&](i64 q0, i64 q1) {
                // Positions grow with the angle on every walk.
                const i64 x0 = o % 2 ? (o + 1) * octant - q0 : q0 - o * octant;
                const i64 x1 = o % 2 ? (o + 1) * octant - q1 : q1 - o * octant;
                out.add(along(o, double(x0)), along(o, double(x1)));
            });
        }
        // Between an even walk's last step and the next walk's first, both
        // at the same position, the outline turns through a sliver of
        // angle that takes that position's state.
        if (o % 2 == 0 && dash.isOn((o + 1) * octant))
            out.add(along(o, double(octant)), along(o + 1, double(octant)));
    }
    return out;
}

class SvgWriter {
public:
    explicit SvgWriter(QIODevice *device) : m_xml(device)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(1);
    }

    void write(const DrawnList &list)
    {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("svg"));
        m_xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
        m_xml.writeNamespace(QStringLiteral("http://www.w3.org/1999/xlink"),
                             QStringLiteral("xlink"));
        m_xml.writeAttribute(QStringLiteral("width"), number(kWidth));
        m_xml.writeAttribute(QStringLiteral("height"), number(kHeight));
        m_xml.writeAttribute(QStringLiteral("viewBox"),
                             QStringLiteral("0 0 %1 %2").arg(kWidth).arg(kHeight));
        writeBackground(list);
        m_x = list.startX;
        m_y = list.startY;
        m_phase = geometry::dashPosition(list.startPhase, 1);
        for (const DrawnShape &s : list.shapes)
            writeShape(s);
        endPath();
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    void writeBackground(const DrawnList &list)
    {
        if (!list.base.isNull()) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            list.base.save(&buffer, "PNG");
            m_xml.writeEmptyElement(QStringLiteral("image"));
            m_xml.writeAttribute(QStringLiteral("width"), number(list.base.width()));
            m_xml.writeAttribute(QStringLiteral("height"), number(list.base.height()));
            m_xml.writeAttribute(
                QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("href"),
                QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
            return;
        }
        m_xml.writeEmptyElement(QStringLiteral("rect"));
        m_xml.writeAttribute(QStringLiteral("width"), number(kWidth));
        m_xml.writeAttribute(QStringLiteral("height"), number(kHeight));
        m_xml.writeAttribute(QStringLiteral("fill"), colourText(list.background));
    }

    // The pen follows the canvas's: the current point and the dash
    // pattern's position move exactly as they do there.
    void writeShape(const DrawnShape &s)
    {
        const float fromX = m_x, fromY = m_y;
        m_x = s.x;
        m_y = s.y;
        const bool finite = std::isfinite(s.x) && std::isfinite(s.y);
        switch (s.kind) {
        case DrawnKind::PlotStart:
            m_phase = 0;
            endPath();
            if (finite)
                writeDot(s);
            break;
        case DrawnKind::Dot:
            endPath();
            if (finite)
                writeDot(s);
            break;
        case DrawnKind::LineTo:
            if (finite && std::isfinite(fromX) && std::isfinite(fromY))
                addLine(fromX, fromY, s);
            break;
        case DrawnKind::Circle:
            endPath();
            if (finite && std::isfinite(s.radius))
                writeCircle(s);
            break;
        }
    }

    void writeDot(const DrawnShape &s)
    {
        const double cx = std::floor(pixels(s.x)), cy = std::floor(pixels(s.y));
        if (geometry::circleReaches(cx, cy, 0, s.width, kArea))
            writeDisc(cx, cy, s);
    }

    // A filled circle `width` across where the canvas puts a dot at (cx, cy).
    void writeDisc(double cx, double cy, const DrawnShape &s)
    {
        const double offset = geometry::centreOffset(s.width);
        m_xml.writeEmptyElement(QStringLiteral("circle"));
        m_xml.writeAttribute(QStringLiteral("cx"), number(cx + offset));
        m_xml.writeAttribute(QStringLiteral("cy"), number(cy + offset));
        m_xml.writeAttribute(QStringLiteral("r"), number(s.width / 2.0));
        m_xml.writeAttribute(QStringLiteral("fill"), colourText(s.colour));
    }

    void writeCircle(const DrawnShape &s)
    {
        const double cx = std::floor(pixels(s.x)), cy = std::floor(pixels(s.y));
        const double r = std::floor(pixels(std::abs(s.radius)));
        if (!geometry::circleReaches(cx, cy, r, s.width, kArea))
            return;
        // The canvas draws a circle of radius 0 as a dot, which an SVG
        // circle of radius 0 would not show.
        if (r == 0) {
            writeDisc(cx, cy, s);
            return;
        }
        const geometry::DashPattern dash = penDash(s.width, s.style);
        DashList dashes;
        if (!dash.solid()) {
            dashes = outlineDashes(i64(cx), i64(cy), i64(r), dash);
            if (dashes.empty())
                return;
        }
        const double offset = geometry::centreOffset(s.width);
        m_xml.writeEmptyElement(QStringLiteral("circle"));
        m_xml.writeAttribute(QStringLiteral("cx"), number(cx + offset));
        m_xml.writeAttribute(QStringLiteral("cy"), number(cy + offset));
        m_xml.writeAttribute(QStringLiteral("r"), number(r));
        writeStroke(s.colour, s.width, dashes, 2 * kPi * r);
    }

    void writeStroke(ColourValue colour, int width, const DashList &dashes, double length)
    {
        m_xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        m_xml.writeAttribute(QStringLiteral("stroke"), colourText(colour));
        m_xml.writeAttribute(QStringLiteral("stroke-width"), number(width));
        m_xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
        m_xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
        if (dashes.empty())
            return;
        m_xml.writeAttribute(QStringLiteral("stroke-dasharray"), dashes.dashArray(length));
        const QString offset = dashes.dashOffset(length);
        if (!offset.isEmpty())
            m_xml.writeAttribute(QStringLiteral("stroke-dashoffset"), offset);
    }

    void addLine(float fromX, float fromY, const DrawnShape &s)
    {
        const geometry::DashPattern dash = penDash(s.width, s.style);
        const geometry::LineResult cut = geometry::lineOnPixels(
            pixels(fromX), pixels(fromY), pixels(s.x), pixels(s.y), kArea, dash, m_phase);
        m_phase = cut.endPhase;
        if (!cut.line) {
            m_penLifted = true;
            return;
        }
        const geometry::PixelLine &line = *cut.line;
        const double offset = geometry::centreOffset(s.width);
        const double x0 = line.ax + offset, y0 = line.ay + offset;
        const double dx = line.bx - line.ax, dy = line.by - line.ay;
        // Only the part the pen can mark the canvas from.
        double t0 = 0, t1 = 1;
        const geometry::Box reach = geometry::grownBox(kArea, geometry::penReach(s.width));
        if (!geometry::clipToBox(x0, y0, dx, dy, reach, t0, t1)) {
            m_penLifted = true;
            return;
        }
        const bool cutStart = t0 > 0, cutEnd = t1 < 1;
        const double fromPx = x0 + t0 * dx, fromPy = y0 + t0 * dy;
        const double toPx = x0 + t1 * dx, toPy = y0 + t1 * dy;

        const bool samePen = m_pathOpen && m_pathColour == s.colour && m_pathWidth == s.width &&
                             m_pathStyle == s.style;
        const bool continues = samePen && !m_penLifted && !cutStart;
        // A dashed path is one subpath: renderers differ on whether the
        // pattern starts again at a moveto.
        if (!continues && (!samePen || !dash.solid())) {
            endPath();
            m_pathOpen = true;
            m_pathColour = s.colour;
            m_pathWidth = s.width;
            m_pathStyle = s.style;
        }
        if (continues)
            m_d += QLatin1Char(' ');
        else
            m_d += QStringLiteral("M%1,%2L").arg(number(fromPx), number(fromPy));
        m_d += QStringLiteral("%1,%2").arg(number(toPx), number(toPy));
        m_penLifted = cutEnd;
        if (dash.solid())
            return;

        // The dashes of the visible part, each from the centre of its first
        // pixel to the centre of its last, measured along the major axis as
        // the canvas counts them.
        const i64 steps = line.steps();
        const double length = std::hypot(dx, dy);
        const double perStep = steps > 0 ? length / double(steps) : 0;
        // The last step lands on the end exactly, as its pixel does.
        const auto along = [&](i64 step) {
            return step >= steps ? length : double(step) * perStep;
        };
        const double start = t0 * length, end = t1 * length;
        const i64 firstStep = std::max<i64>(0, i64(std::floor(t0 * double(steps))) - 1);
        const i64 lastStep = std::min<i64>(steps, i64(std::ceil(t1 * double(steps))) + 1);
        geometry::forEachDash(
            dash, line.phase + firstStep, line.phase + lastStep, [&](i64 q0, i64 q1) {
                const double a = std::max(start, along(q0 - line.phase));
                const double b = std::min(end, along(q1 - line.phase));
                if (a <= b)
                    m_dashes.add(m_pathLength + a - start, m_pathLength + b - start);
            });
        m_pathLength += end - start;
    }

    void endPath()
    {
        if (!m_pathOpen)
            return;
        if (penDash(m_pathWidth, m_pathStyle).solid() || !m_dashes.empty()) {
            m_xml.writeEmptyElement(QStringLiteral("path"));
            m_xml.writeAttribute(QStringLiteral("d"), m_d);
            writeStroke(m_pathColour, m_pathWidth, m_dashes, m_pathLength);
        }
        m_d.clear();
        m_dashes = DashList();
        m_pathLength = 0;
        m_pathOpen = false;
        m_penLifted = false;
    }

    QXmlStreamWriter m_xml;
    float m_x = 0; // the pen, twips
    float m_y = 0;
    i64 m_phase = 0; // the dash pattern's position there
    bool m_pathOpen = false;
    bool m_penLifted = false; // the next line starts a new subpath
    ColourValue m_pathColour = 0;
    int m_pathWidth = 1;
    int m_pathStyle = 0;
    QString m_d;
    DashList m_dashes;       // of a dashed path
    double m_pathLength = 0; // of a dashed path, so far
};

} // namespace

QByteArray svgDocument(const CanvasImage &image)
{
    if (image.isNull() || !image.drawn())
        return {};
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    SvgWriter(&buffer).write(*image.drawn());
    return out;
}

} // namespace rsx
