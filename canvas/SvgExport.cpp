#include "SvgExport.h"

#include "DesignCanvas.h"

#include <QBuffer>
#include <QXmlStreamWriter>

#include <cmath>

namespace rsx {

namespace {

constexpr double kWidth = DesignCanvas::kWidth;
constexpr double kHeight = DesignCanvas::kHeight;

QString colourText(ColourValue c)
{
    return QString::asprintf("#%02x%02x%02x", colourRed(c), colourGreen(c), colourBlue(c));
}

QString number(double v)
{
    return QString::number(v, 'g', 10);
}

// The raster centres odd widths on pixel centres and even widths on pixel
// corners; the vector shapes sit where the raster puts them.
double place(float twips, int width)
{
    return std::floor(double(twips) / DesignCanvas::kTwipsPerPixel) + (width % 2 ? 0.5 : 0.0);
}

QString dashArray(int width, int style)
{
    if (width != 1)
        return {};
    if (style == 1)
        return QStringLiteral("6 4");
    if (style == 2)
        return QStringLiteral("1 2");
    return {};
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

    void writeShape(const DrawnShape &s)
    {
        const float fromX = m_x, fromY = m_y;
        m_x = s.x;
        m_y = s.y;
        const bool finite = std::isfinite(s.x) && std::isfinite(s.y);
        switch (s.kind) {
        case DrawnKind::PlotStart:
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
        const double x = place(s.x, s.width), y = place(s.y, s.width);
        const double r = s.width / 2.0;
        if (x + r < 0 || y + r < 0 || x - r > kWidth || y - r > kHeight)
            return;
        m_xml.writeEmptyElement(QStringLiteral("circle"));
        m_xml.writeAttribute(QStringLiteral("cx"), number(x));
        m_xml.writeAttribute(QStringLiteral("cy"), number(y));
        m_xml.writeAttribute(QStringLiteral("r"), number(r));
        m_xml.writeAttribute(QStringLiteral("fill"), colourText(s.colour));
    }

    void writeCircle(const DrawnShape &s)
    {
        const double x = place(s.x, s.width), y = place(s.y, s.width);
        const double r = std::floor(std::abs(double(s.radius)) / DesignCanvas::kTwipsPerPixel);
        const double reach = s.width / 2.0 + 1;
        // Left out when the canvas lies wholly outside or wholly inside it.
        const double nearX = std::max({0.0, -x, x - kWidth}),
                     nearY = std::max({0.0, -y, y - kHeight});
        const double farX = std::max(std::abs(x), std::abs(x - kWidth));
        const double farY = std::max(std::abs(y), std::abs(y - kHeight));
        if (std::hypot(nearX, nearY) > r + reach || std::hypot(farX, farY) < r - reach)
            return;
        m_xml.writeEmptyElement(QStringLiteral("circle"));
        m_xml.writeAttribute(QStringLiteral("cx"), number(x));
        m_xml.writeAttribute(QStringLiteral("cy"), number(y));
        m_xml.writeAttribute(QStringLiteral("r"), number(r));
        writeStroke(s);
    }

    void writeStroke(const DrawnShape &s)
    {
        m_xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        m_xml.writeAttribute(QStringLiteral("stroke"), colourText(s.colour));
        m_xml.writeAttribute(QStringLiteral("stroke-width"), number(s.width));
        m_xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
        m_xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
        const QString dashes = dashArray(s.width, s.style);
        if (!dashes.isEmpty())
            m_xml.writeAttribute(QStringLiteral("stroke-dasharray"), dashes);
    }

    void addLine(float fromX, float fromY, const DrawnShape &s)
    {
        double x0 = place(fromX, s.width), y0 = place(fromY, s.width);
        double x1 = place(s.x, s.width), y1 = place(s.y, s.width);
        // Cut to the canvas and the pen's reach round it; a cut start begins
        // a new subpath.
        const double reach = s.width / 2.0 + 1;
        double t0 = 0, t1 = 1;
        const double dx = x1 - x0, dy = y1 - y0;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x0 + reach, kWidth + reach - x0, y0 + reach, kHeight + reach - y0};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0) {
                    m_penLifted = true;
                    return;
                }
                continue;
            }
            const double r = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
        }
        if (t0 > t1) {
            m_penLifted = true;
            return;
        }
        const bool cutStart = t0 > 0, cutEnd = t1 < 1;
        if (cutStart) {
            x0 += t0 * dx;
            y0 += t0 * dy;
        }
        if (cutEnd) {
            x1 = place(fromX, s.width) + t1 * dx;
            y1 = place(fromY, s.width) + t1 * dy;
        }
        const bool samePen = m_pathOpen && m_pathColour == s.colour && m_pathWidth == s.width &&
                             m_pathStyle == s.style;
        if (!samePen) {
            endPath();
            m_pathOpen = true;
            m_pathColour = s.colour;
            m_pathWidth = s.width;
            m_pathStyle = s.style;
        }
        if (!samePen || m_penLifted || cutStart) {
            m_d += QStringLiteral("M%1,%2L").arg(number(x0), number(y0));
        } else {
            m_d += QLatin1Char(' ');
        }
        m_d += QStringLiteral("%1,%2").arg(number(x1), number(y1));
        m_penLifted = cutEnd;
    }

    void endPath()
    {
        if (!m_pathOpen)
            return;
        m_xml.writeEmptyElement(QStringLiteral("path"));
        m_xml.writeAttribute(QStringLiteral("d"), m_d);
        DrawnShape pen;
        pen.colour = m_pathColour;
        pen.width = std::uint8_t(m_pathWidth);
        pen.style = std::uint8_t(m_pathStyle);
        writeStroke(pen);
        m_d.clear();
        m_pathOpen = false;
        m_penLifted = false;
    }

    QXmlStreamWriter m_xml;
    float m_x = 0; // the pen, twips
    float m_y = 0;
    bool m_pathOpen = false;
    bool m_penLifted = false; // the next line starts a new subpath
    ColourValue m_pathColour = 0;
    int m_pathWidth = 1;
    int m_pathStyle = 0;
    QString m_d;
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
