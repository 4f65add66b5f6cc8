#include "SvgExport.h"

#include "CarriedDesign.h"
#include "DesignCanvas.h"
#include "ExportFormats.h"
#include "PlotPaths.h"
#include "VectorShapes.h"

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

constexpr double kMmPerPixel = 25.4 / 96;

const QString kInkscape = QStringLiteral("http://www.inkscape.org/namespaces/inkscape");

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

QString thousandths(i64 v)
{
    return number(double(v) / 1000);
}

// Millimetres at 96 pixels to the inch, for the document's physical size.
QString millimetres(int canvasPixels)
{
    return number(canvasPixels * 25.4 / 96) + QStringLiteral("mm");
}

// SVG dashes are measured along the stroke; the list holds every dash the
// canvas draws. Lengths are whole thousandths of a pixel, so that the
// running sums a renderer makes of the list land exactly on the dashes
// however long it is. The pattern runs from the first dash's start to past
// the end of the stroke, and as far again as the first dash starts.
i64 patternEnd(const std::vector<DashList::Dash> &dashes, double length)
{
    return std::max(dashes.back().second, i64(std::ceil(length * 1000))) + dashes.front().first +
           1000;
}

// stroke-dasharray: the dashes and gaps from the first dash on, the last
// gap running past the end of a stroke `length` long.
QString dashArray(const DashList &list, double length)
{
    const std::vector<DashList::Dash> dashes = list.clamped(length);
    QStringList parts;
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        parts << thousandths(dashes[i].second - dashes[i].first);
        const i64 next = i + 1 < dashes.size() ? dashes[i + 1].first : patternEnd(dashes, length);
        parts << thousandths(next - dashes[i].second);
    }
    return parts.join(QLatin1Char(' '));
}

// stroke-dashoffset: puts the first dash where it starts (empty when that
// is 0); the stroke's start lies as far before the end of the last gap.
QString dashOffset(const DashList &list, double length)
{
    const std::vector<DashList::Dash> dashes = list.clamped(length);
    if (dashes.empty() || dashes.front().first == 0)
        return {};
    const i64 period = patternEnd(dashes, length) - dashes.front().first;
    return thousandths(period - dashes.front().first);
}

class SvgWriter {
public:
    SvgWriter(QIODevice *device, const SvgOptions &options) : m_xml(device), m_options(options)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(1);
    }

    void write(const DrawnList &list)
    {
        const std::vector<VectorShape> shapes = vectorShapes(list);
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("svg"));
        m_xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
        m_xml.writeNamespace(QStringLiteral("http://www.w3.org/1999/xlink"),
                             QStringLiteral("xlink"));
        if (layered())
            m_xml.writeNamespace(kInkscape, QStringLiteral("inkscape"));
        m_xml.writeAttribute(QStringLiteral("width"), millimetres(kWidth));
        m_xml.writeAttribute(QStringLiteral("height"), millimetres(kHeight));
        m_xml.writeAttribute(QStringLiteral("viewBox"),
                             QStringLiteral("0 0 %1 %2").arg(kWidth).arg(kHeight));
        writeDesign();
        writeBackground(list);
        if (m_options.svgPlotReady)
            writePlotReady(shapes);
        else if (layered())
            writeLayers(shapes);
        else
            for (const VectorShape &s : shapes)
                writeShape(s);
        if (m_options.svgTravelLayer)
            writeTravel(shapes);
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    // The design's .rsx text in the metadata, where viewers ignore it: a
    // property of the document in RDF, as in a PDF's XMP packet, which SVG
    // editors keep and pass over without a word (an element of our own
    // right in the metadata made them warn of an unknown type). The
    // namespaces are declared here, so the rest of the document is the
    // same with a design or without.
    void writeDesign()
    {
        if (m_options.design.empty())
            return;
        const QString rdf = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
        m_xml.writeStartElement(QStringLiteral("metadata"));
        m_xml.writeStartElement(QStringLiteral("rdf:RDF"));
        m_xml.writeNamespace(rdf, QStringLiteral("rdf"));
        m_xml.writeNamespace(QLatin1String(kDesignNamespace), QLatin1String(kDesignPrefix));
        m_xml.writeStartElement(rdf, QStringLiteral("Description"));
        m_xml.writeAttribute(rdf, QStringLiteral("about"), QString());
        m_xml.writeStartElement(QLatin1String(kDesignNamespace), QLatin1String(kDesignElement));
        writeDesignCharacters(m_xml, m_options.design);
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    bool layered() const
    {
        return m_options.layers || m_options.svgPenPause || m_options.svgTravelLayer;
    }

    // The k-th pen's layer (from 0), named as plotter drivers read a
    // layer's name: its number first, then the colour. With pauses, "!"
    // before the number of every layer after the first asks the driver to
    // stop before it, for the pen change.
    void startLayer(std::size_t k, ColourValue colour)
    {
        m_xml.writeStartElement(QStringLiteral("g"));
        m_xml.writeAttribute(QStringLiteral("id"), QStringLiteral("layer%1").arg(k + 1));
        m_xml.writeAttribute(kInkscape, QStringLiteral("groupmode"), QStringLiteral("layer"));
        const QString pause = m_options.svgPenPause && k > 0 ? QStringLiteral("!") : QString();
        m_xml.writeAttribute(
            kInkscape, QStringLiteral("label"),
            QStringLiteral("%1%2 %3").arg(pause).arg(k + 1).arg(colourText(colour)));
    }

    static std::vector<ColourValue> colourOrder(const std::vector<VectorShape> &shapes)
    {
        std::vector<ColourValue> order;
        for (const VectorShape &s : shapes)
            if (std::find(order.begin(), order.end(), s.colour) == order.end())
                order.push_back(s.colour);
        return order;
    }

    // One layer per colour, numbered in the order the colours were first
    // used, so that a plotter draws one pen after another; inside a layer
    // the drawing order stays.
    void writeLayers(const std::vector<VectorShape> &shapes)
    {
        const std::vector<ColourValue> order = colourOrder(shapes);
        for (std::size_t i = 0; i < order.size(); ++i) {
            startLayer(i, order[i]);
            for (const VectorShape &s : shapes)
                if (s.colour == order[i])
                    writeShape(s);
            m_xml.writeEndElement();
        }
    }

    // The strokes as a plotter draws them: in SVG millimetres (96 pixels to
    // the inch), so that the tolerances are the paper's.
    static QSizeF sheetMm() { return QSizeF(kWidth * kMmPerPixel, kHeight * kMmPerPixel); }

    PlotDrawing plotStrokes(const std::vector<VectorShape> &shapes) const
    {
        PlotDrawing drawing = plotDrawing(shapes, sheetMm(), 0);
        if (m_options.svgPlotReady)
            return plotReady(drawing, plotReadyOptions(m_options));
        if (layered()) // the layers' order: by pen, the drawing order within
            std::stable_sort(drawing.strokes.begin(), drawing.strokes.end(),
                             [&drawing](const PlotStroke &a, const PlotStroke &b) {
                                 const auto &pens = drawing.pens;
                                 return std::find(pens.begin(), pens.end(), a.colour) <
                                        std::find(pens.begin(), pens.end(), b.colour);
                             });
        return drawing;
    }

    static QString pointText(QPointF mm)
    {
        return number(mm.x() / kMmPerPixel) + QLatin1Char(',') + number(mm.y() / kMmPerPixel);
    }

    // Plot-ready: each stroke a path of its own, in the order drawn, with
    // the width of the colour's first shape (a plotter's pen has its own).
    void writePlotReady(const std::vector<VectorShape> &shapes)
    {
        const PlotDrawing ready = plotStrokes(shapes);
        const std::vector<ColourValue> order = colourOrder(shapes);
        std::size_t layer = order.size();
        for (const PlotStroke &stroke : ready.strokes) {
            if (stroke.points.empty())
                continue;
            if (layered()) {
                const std::size_t k = std::size_t(
                    std::find(order.begin(), order.end(), stroke.colour) - order.begin());
                if (k != layer) {
                    if (layer != order.size())
                        m_xml.writeEndElement();
                    startLayer(k, stroke.colour);
                    layer = k;
                }
            }
            QString d = QLatin1Char('M') + pointText(stroke.points.front()) + QLatin1Char('L');
            // A dot is a line of no length, which the round cap shows.
            for (std::size_t i = stroke.points.size() > 1 ? 1 : 0; i < stroke.points.size(); ++i)
                d += (i > 1 ? QStringLiteral(" ") : QString()) + pointText(stroke.points[i]);
            VectorShape look;
            look.colour = stroke.colour;
            for (const VectorShape &s : shapes)
                if (s.colour == stroke.colour) {
                    look.width = s.width;
                    break;
                }
            m_xml.writeEmptyElement(QStringLiteral("path"));
            m_xml.writeAttribute(QStringLiteral("d"), d);
            writeStroke(look);
        }
        if (layered() && layer != order.size())
            m_xml.writeEndElement();
    }

    // The pen-up moves between the strokes, in the order the layers draw
    // them: a layer to look at, hidden and named with "%" first, which
    // plotter drivers skip.
    void writeTravel(const std::vector<VectorShape> &shapes)
    {
        const PlotDrawing drawing = plotStrokes(shapes);
        QString d;
        const PlotStroke *last = nullptr;
        for (const PlotStroke &stroke : drawing.strokes) {
            if (stroke.points.empty())
                continue;
            if (last && last->points.back() != stroke.points.front())
                d += (d.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1Char('M') +
                     pointText(last->points.back()) + QLatin1Char('L') +
                     pointText(stroke.points.front());
            last = &stroke;
        }
        m_xml.writeStartElement(QStringLiteral("g"));
        m_xml.writeAttribute(QStringLiteral("id"), QStringLiteral("travel"));
        m_xml.writeAttribute(kInkscape, QStringLiteral("groupmode"), QStringLiteral("layer"));
        m_xml.writeAttribute(kInkscape, QStringLiteral("label"), QStringLiteral("%pen-up moves"));
        m_xml.writeAttribute(QStringLiteral("style"), QStringLiteral("display:none"));
        if (!d.isEmpty()) {
            m_xml.writeEmptyElement(QStringLiteral("path"));
            m_xml.writeAttribute(QStringLiteral("d"), d);
            m_xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
            m_xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#808080"));
            m_xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("0.5"));
        }
        m_xml.writeEndElement();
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

    void writeShape(const VectorShape &s)
    {
        switch (s.kind) {
        case VectorShape::Kind::Disc:
            m_xml.writeEmptyElement(QStringLiteral("circle"));
            writeCentre(s);
            m_xml.writeAttribute(QStringLiteral("fill"), colourText(s.colour));
            break;
        case VectorShape::Kind::Outline:
            m_xml.writeEmptyElement(QStringLiteral("circle"));
            writeCentre(s);
            writeStroke(s);
            break;
        case VectorShape::Kind::Path: {
            QString d;
            for (const std::vector<QPointF> &points : s.subpaths) {
                if (!d.isEmpty())
                    d += QLatin1Char(' ');
                d += QStringLiteral("M%1,%2L").arg(number(points[0].x()), number(points[0].y()));
                for (std::size_t i = 1; i < points.size(); ++i) {
                    if (i > 1)
                        d += QLatin1Char(' ');
                    d += number(points[i].x()) + QLatin1Char(',') + number(points[i].y());
                }
            }
            m_xml.writeEmptyElement(QStringLiteral("path"));
            m_xml.writeAttribute(QStringLiteral("d"), d);
            writeStroke(s);
            break;
        }
        }
    }

    void writeCentre(const VectorShape &s)
    {
        m_xml.writeAttribute(QStringLiteral("cx"), number(s.centre.x()));
        m_xml.writeAttribute(QStringLiteral("cy"), number(s.centre.y()));
        m_xml.writeAttribute(QStringLiteral("r"), number(s.radius));
    }

    void writeStroke(const VectorShape &s)
    {
        m_xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        m_xml.writeAttribute(QStringLiteral("stroke"), colourText(s.colour));
        m_xml.writeAttribute(QStringLiteral("stroke-width"), number(s.width));
        m_xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
        m_xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
        if (s.dashes.empty())
            return;
        m_xml.writeAttribute(QStringLiteral("stroke-dasharray"), dashArray(s.dashes, s.length));
        const QString offset = dashOffset(s.dashes, s.length);
        if (!offset.isEmpty())
            m_xml.writeAttribute(QStringLiteral("stroke-dashoffset"), offset);
    }

    QXmlStreamWriter m_xml;
    SvgOptions m_options;
};

} // namespace

void writeDesignCharacters(QXmlStreamWriter &xml, const std::string &text)
{
    // Latin-1 keeps every byte of the text as one character.
    const QString characters = QString::fromLatin1(text.data(), qsizetype(text.size()));
    const QStringList lines = characters.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            xml.writeEntityReference(QStringLiteral("#13"));
        if (!lines.at(i).isEmpty())
            xml.writeCharacters(lines.at(i));
    }
}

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
