#include "SvgExport.h"

#include "CanvasGeometry.h"
#include "DesignCanvas.h"

#include <QBuffer>
#include <QXmlStreamWriter>

#include <algorithm>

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

// Plain decimals, never exponents, to the thousandth of a pixel: finer
// than any printer or plotter can place a point.
QString number(double v)
{
    QString text = QString::number(v, 'f', 3);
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

// Millimetres at 96 pixels to the inch, for the document's physical size.
QString millimetres(int canvasPixels)
{
    return number(canvasPixels * 25.4 / 96) + QStringLiteral("mm");
}

const QString kInkscape = QStringLiteral("http://www.inkscape.org/namespaces/inkscape");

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
// 2 pi r long, stretched `stretch` times to lie round the true circle. Only the octant steps that
// can reach the canvas are listed.
DashList outlineDashes(i64 cx, i64 cy, i64 r, const geometry::DashPattern &dash, double stretch)
{
    const i64 octant = geometry::octantLength(r);
    // The SVG outline starts where walk 2 does (position 2 octant); walks 0
    // and 1 come last.
    const auto along = [&](int o, double x) {
        const double turn = o < 2 ? 1.5 * kPi : -0.5 * kPi;
        return stretch * r * (geometry::outlineAngle(o, x, double(r)) + turn);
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

// One element of the document, kept until the end so that the layered form
// can group the elements by colour.
struct Element {
    ColourValue colour = 0;
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
};

class SvgWriter {
public:
    SvgWriter(QIODevice *device, const SvgOptions &options) : m_xml(device), m_options(options)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(1);
    }

    void write(const DrawnList &list)
    {
        m_x = list.startX;
        m_y = list.startY;
        m_phase = geometry::dashPosition(list.startPhase, 1);
        for (const DrawnShape &s : list.shapes)
            writeShape(s);
        endPath();

        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("svg"));
        m_xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
        m_xml.writeNamespace(QStringLiteral("http://www.w3.org/1999/xlink"),
                             QStringLiteral("xlink"));
        if (m_options.layers)
            m_xml.writeNamespace(kInkscape, QStringLiteral("inkscape"));
        m_xml.writeAttribute(QStringLiteral("width"), millimetres(kWidth));
        m_xml.writeAttribute(QStringLiteral("height"), millimetres(kHeight));
        m_xml.writeAttribute(QStringLiteral("viewBox"),
                             QStringLiteral("0 0 %1 %2").arg(kWidth).arg(kHeight));
        writeBackground(list);
        if (m_options.layers)
            writeLayers();
        else
            for (const Element &e : m_elements)
                writeElement(e);
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    // One layer per colour, numbered in the order the colours were first
    // used, so that a plotter draws one pen after another; inside a layer
    // the drawing order stays.
    void writeLayers()
    {
        std::vector<ColourValue> order;
        for (const Element &e : m_elements)
            if (std::find(order.begin(), order.end(), e.colour) == order.end())
                order.push_back(e.colour);
        for (std::size_t i = 0; i < order.size(); ++i) {
            m_xml.writeStartElement(QStringLiteral("g"));
            m_xml.writeAttribute(QStringLiteral("id"), QStringLiteral("layer%1").arg(i + 1));
            m_xml.writeAttribute(kInkscape, QStringLiteral("groupmode"), QStringLiteral("layer"));
            m_xml.writeAttribute(kInkscape, QStringLiteral("label"),
                                 QStringLiteral("%1 %2").arg(i + 1).arg(colourText(order[i])));
            for (const Element &e : m_elements)
                if (e.colour == order[i])
                    writeElement(e);
            m_xml.writeEndElement();
        }
    }

    void writeElement(const Element &e)
    {
        m_xml.writeEmptyElement(e.name);
        for (const auto &[name, value] : e.attributes)
            m_xml.writeAttribute(name, value);
    }

    Element &add(const QString &name, ColourValue colour)
    {
        m_elements.push_back({colour, name, {}});
        return m_elements.back();
    }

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
        if (m_options.transparent)
            return;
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

    // Whether the canvas shows it comes from the pixel it lands on; where
    // it lies comes from the point itself.
    void writeDot(const DrawnShape &s)
    {
        if (geometry::circleReaches(std::floor(pixels(s.x)), std::floor(pixels(s.y)), 0, s.width,
                                    kArea))
            writeDisc(s);
    }

    // A filled circle `width` across round the point.
    void writeDisc(const DrawnShape &s)
    {
        Element &e = add(QStringLiteral("circle"), s.colour);
        e.attributes = {{QStringLiteral("cx"), number(pixels(s.x))},
                        {QStringLiteral("cy"), number(pixels(s.y))},
                        {QStringLiteral("r"), number(s.width / 2.0)},
                        {QStringLiteral("fill"), colourText(s.colour)}};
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
            writeDisc(s);
            return;
        }
        const geometry::DashPattern dash = penDash(s.width, s.style);
        DashList dashes;
        // The dashes the canvas draws round its outline, at the same angles
        // round the true one.
        const double trueRadius = pixels(std::abs(s.radius));
        if (!dash.solid()) {
            dashes = outlineDashes(i64(cx), i64(cy), i64(r), dash, trueRadius / r);
            if (dashes.empty())
                return;
        }
        Element &e = add(QStringLiteral("circle"), s.colour);
        e.attributes = {{QStringLiteral("cx"), number(pixels(s.x))},
                        {QStringLiteral("cy"), number(pixels(s.y))},
                        {QStringLiteral("r"), number(trueRadius)}};
        addStroke(e, s.colour, s.width, dashes, 2 * kPi * trueRadius);
    }

    static void addStroke(Element &e, ColourValue colour, int width, const DashList &dashes,
                          double length)
    {
        e.attributes.emplace_back(QStringLiteral("fill"), QStringLiteral("none"));
        e.attributes.emplace_back(QStringLiteral("stroke"), colourText(colour));
        e.attributes.emplace_back(QStringLiteral("stroke-width"), number(width));
        e.attributes.emplace_back(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
        e.attributes.emplace_back(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
        if (dashes.empty())
            return;
        e.attributes.emplace_back(QStringLiteral("stroke-dasharray"), dashes.dashArray(length));
        const QString offset = dashes.dashOffset(length);
        if (!offset.isEmpty())
            e.attributes.emplace_back(QStringLiteral("stroke-dashoffset"), offset);
    }

    void addLine(float fromX, float fromY, const DrawnShape &s)
    {
        const geometry::DashPattern dash = penDash(s.width, s.style);
        const double x0 = pixels(fromX), y0 = pixels(fromY);
        const double x1 = pixels(s.x), y1 = pixels(s.y);
        const geometry::LineResult cut =
            geometry::lineOnPixels(x0, y0, x1, y1, kArea, dash, m_phase);
        m_phase = cut.endPhase;
        if (!cut.line) {
            m_penLifted = true;
            return;
        }
        const geometry::PixelLine &line = *cut.line;
        const double dx = x1 - x0, dy = y1 - y0;
        // The part of the true line the canvas's whole-pixel line stands
        // for: cut where the canvas cuts it.
        double m0 = 0, m1 = 1;
        geometry::clipToBox(x0, y0, dx, dy, geometry::grownBox(kArea, geometry::kLineMargin), m0,
                            m1);
        // Only the part the pen can mark the canvas from (with the pixel the
        // canvas may move a point by to spare).
        double t0 = m0, t1 = m1;
        const geometry::Box reach = geometry::grownBox(kArea, geometry::penReach(s.width) + 1);
        if (!geometry::clipToBox(x0, y0, dx, dy, reach, t0, t1)) {
            m_penLifted = true;
            return;
        }
        const bool cutStart = t0 > 0, cutEnd = t1 < 1;
        const double fromPx = cutStart ? x0 + t0 * dx : x0, fromPy = cutStart ? y0 + t0 * dy : y0;
        const double toPx = cutEnd ? x0 + t1 * dx : x1, toPy = cutEnd ? y0 + t1 * dy : y1;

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

        // The dashes of the visible part: the canvas counts them in steps
        // along the major axis of its whole-pixel line, each from the centre
        // of its first pixel to the centre of its last; they lie at the same
        // fractions of the true line.
        const i64 steps = line.steps();
        const double length = std::hypot(dx, dy);
        const double start = t0 * length, end = t1 * length;
        const auto along = [&](i64 step) {
            const double u = steps > 0 ? std::min(1.0, double(step) / double(steps)) : 0;
            return (m0 + u * (m1 - m0)) * length;
        };
        const double span = m1 > m0 ? (m1 - m0) : 1;
        const i64 firstStep =
            std::max<i64>(0, i64(std::floor((t0 - m0) / span * double(steps))) - 1);
        const i64 lastStep =
            std::min<i64>(steps, i64(std::ceil((t1 - m0) / span * double(steps))) + 1);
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
            Element &e = add(QStringLiteral("path"), m_pathColour);
            e.attributes.emplace_back(QStringLiteral("d"), m_d);
            addStroke(e, m_pathColour, m_pathWidth, m_dashes, m_pathLength);
        }
        m_d.clear();
        m_dashes = DashList();
        m_pathLength = 0;
        m_pathOpen = false;
        m_penLifted = false;
    }

    QXmlStreamWriter m_xml;
    SvgOptions m_options;
    std::vector<Element> m_elements;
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

QByteArray svgDocument(const CanvasImage &image, const SvgOptions &options)
{
    if (image.isNull() || !image.drawn())
        return {};
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    SvgWriter(&buffer, options).write(*image.drawn());
    return out;
}

} // namespace rsx
