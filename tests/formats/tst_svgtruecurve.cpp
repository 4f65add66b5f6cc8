#include "CanvasTestHelpers.h"
#include "DesignCanvas.h"
#include "SvgExport.h"
#include "TestMain.h"
#include "TraceTarget.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>
#include <sstream>
#include <vector>

using namespace rsx;
using namespace rsxtest;

namespace {

struct Point {
    double x = 0;
    double y = 0;
    double radius = -1; // circles only
};

// The points of a trace (engine/TraceTarget's lines), in canvas pixels.
std::vector<Point> tracePoints(const std::string &trace)
{
    std::vector<Point> out;
    std::istringstream in(trace);
    std::string kind;
    while (in >> kind) {
        if (kind == "drawwidth" || kind == "drawstyle") {
            int ignored = 0;
            in >> ignored;
            continue;
        }
        double x = 0, y = 0, radius = -1;
        long long colour = 0;
        in >> x >> y;
        if (kind == "circle")
            in >> radius;
        in >> colour;
        out.push_back({x / 15, y / 15, radius < 0 ? -1 : radius / 15});
    }
    return out;
}

// The points an SVG document places, in document order: each path's
// vertices, each circle's centre (and radius).
std::vector<Point> svgPoints(const QByteArray &svg)
{
    std::vector<Point> out;
    QXmlStreamReader xml(svg);
    while (xml.readNextStartElement()) {
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"svg" || xml.name() == u"g")
            continue;
        if (xml.name() == u"path") {
            static const QRegularExpression pair(QStringLiteral("(-?[0-9.]+),(-?[0-9.]+)"));
            auto it = pair.globalMatch(a.value(QLatin1String("d")));
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                out.push_back({m.captured(1).toDouble(), m.captured(2).toDouble()});
            }
        } else if (xml.name() == u"circle") {
            const bool outline = a.value(QLatin1String("fill")) == QLatin1String("none");
            out.push_back({a.value(QLatin1String("cx")).toDouble(),
                           a.value(QLatin1String("cy")).toDouble(),
                           outline ? a.value(QLatin1String("r")).toDouble() : -1});
        }
        xml.skipCurrentElement();
    }
    return out;
}

bool sameWithin(const Point &a, const Point &b, double tolerance)
{
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           (a.radius < 0 || b.radius < 0 || std::abs(a.radius - b.radius) <= tolerance);
}

std::vector<bool> covered(const QImage &image)
{
    std::vector<bool> out(std::size_t(image.width() * image.height()));
    for (const QPoint &p : changedPixels(image.convertToFormat(QImage::Format_RGB32), kWhite))
        out[std::size_t(p.y() * image.width() + p.x())] = true;
    return out;
}

} // namespace

// The SVG is drawn from the true points of the curve, not from the pixels
// the canvas puts them on.
class TestSvgTrueCurve : public QObject {
    Q_OBJECT
private slots:
    void everyPointIsATracePoint_data();
    void everyPointIsATracePoint();
    void qtRendererCoversTheCanvas_data();
    void qtRendererCoversTheCanvas();
    void layersPerColour();
};

void TestSvgTrueCurve::everyPointIsATracePoint_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("colours");

    const struct {
        const char *name;
        Mode mode;
        int style;
    } designs[] = {
        {"lines", Mode::Lines, 0},      {"dashes", Mode::Lines, 1},
        {"dots style", Mode::Lines, 2}, {"dots", Mode::Dots, 0},
        {"circles", Mode::Circles, 0},  {"dashed circles", Mode::Circles, 1},
    };
    for (const auto &d : designs)
        for (int width : {1, 30})
            for (int colours : {1, 3})
                QTest::addRow("%s, width %d, %d colours", d.name, width, colours)
                    << int(d.mode) << d.style << width << colours;
}

void TestSvgTrueCurve::everyPointIsATracePoint()
{
    QFETCH(int, mode);
    QFETCH(int, style);
    QFETCH(int, width);
    QFETCH(int, colours);

    const std::vector<ColourValue> all{kRed, kBlue, kGreen};
    const std::vector<ColourValue> palette(all.begin(), all.begin() + colours);
    std::ostringstream trace;
    TraceTarget tracer(trace);
    DesignCanvas canvas;
    TeeTarget tee(tracer, canvas);
    tee.setDrawWidth(width);
    tee.setDrawStyle(style);
    drawCurve(tee, 23, palette, Mode(mode));

    const std::vector<Point> expected = tracePoints(trace.str());
    const std::vector<Point> written = svgPoints(svgDocument(canvas.snapshot()));
    QVERIFY(!expected.empty());
    QVERIFY(!written.empty());
    // The SVG's points follow the trace's in order; a path may start again
    // at the point the last one ended on.
    std::size_t at = 0;
    std::vector<bool> matched(expected.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        std::size_t j = at;
        while (j < expected.size() && !sameWithin(written[i], expected[j], 0.001))
            ++j;
        QVERIFY2(j < expected.size(),
                 qPrintable(QStringLiteral("SVG point %1 (%2, %3) is no trace point ÷ 15")
                                .arg(i)
                                .arg(written[i].x)
                                .arg(written[i].y)));
        matched[j] = true;
        at = j;
    }
    // Nothing is left out: the design lies on the canvas.
    for (std::size_t j = 0; j < expected.size(); ++j)
        QVERIFY2(matched[j], qPrintable(QStringLiteral("trace point %1 is missing").arg(j)));
}

void TestSvgTrueCurve::qtRendererCoversTheCanvas_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    for (int width : {1, 5, 30})
        QTest::addRow("width %d", width) << width << 0;
    QTest::addRow("width 1, dashed") << 1 << 1;
    QTest::addRow("width 1, dotted") << 1 << 2;
}

void TestSvgTrueCurve::qtRendererCoversTheCanvas()
{
    QFETCH(int, width);
    QFETCH(int, style);

    DesignCanvas canvas;
    canvas.setDrawWidth(width);
    canvas.setDrawStyle(style);
    drawCurve(canvas, 23, {kRed, kBlue});
    canvas.circle(tw(212), tw(211), 1500, kGreen);

    QSvgRenderer renderer(svgDocument(canvas.snapshot()));
    QVERIFY(renderer.isValid());
    QImage drawn(canvas.image().size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        renderer.render(&painter, QRectF(QPointF(0, 0), drawn.size()));
    }
    const std::vector<bool> svg = covered(drawn), raster = covered(canvas.image());

    // The measure: of the pixels either picture covers, the share the other
    // covers too, at that pixel or at one next to it (across or diagonally).
    // The SVG keeps each point where it truly lies and the canvas moves it
    // to a pixel, so a thin line may lie one pixel over; further off, or a
    // shape one of them leaves out, counts against it.
    const int w = drawn.width(), h = drawn.height();
    const auto near = [&](const std::vector<bool> &pixels, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px >= 0 && py >= 0 && px < w && py < h && pixels[std::size_t(py * w + px)])
                    return true;
            }
        return false;
    };
    long either = 0, agree = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool s = svg[std::size_t(y * w + x)], r = raster[std::size_t(y * w + x)];
            if (!s && !r)
                continue;
            ++either;
            agree += (s ? near(raster, x, y) : true) && (r ? near(svg, x, y) : true);
        }
    QVERIFY(either > 0);
    const double share = double(agree) / double(either);
    QVERIFY2(
        share >= 0.95,
        qPrintable(
            QStringLiteral("agree on %1 of %2 pixels (%3)").arg(agree).arg(either).arg(share)));
}

// One Inkscape layer per colour, numbered in the order the colours are first
// used; the shapes inside are the unlayered document's, in its order.
void TestSvgTrueCurve::layersPerColour()
{
    DesignCanvas canvas;
    canvas.setDrawWidth(3);
    drawCurve(canvas, 23, {kGreen, kGreen, kRed, kBlue, kRed}); // green first, then red, blue
    canvas.dot(tw(10), tw(10), kBlue);
    canvas.circle(tw(200), tw(200), 900, kGreen);
    SvgOptions layered;
    layered.layers = true;

    // Each shape element as text, with the layer it lies in ("" outside).
    const auto shapes = [](const QByteArray &svg, QStringList *labels) {
        QList<QPair<QString, QString>> out;
        QXmlStreamReader xml(svg);
        QString layer;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == u"g")
                layer.clear();
            if (!xml.isStartElement())
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == u"g") {
                if (a.value(QStringLiteral("http://www.inkscape.org/namespaces/inkscape"),
                            QStringLiteral("groupmode")) == QLatin1String("layer")) {
                    layer = a.value(QStringLiteral("http://www.inkscape.org/namespaces/inkscape"),
                                    QStringLiteral("label"))
                                .toString();
                    *labels << layer;
                }
                continue;
            }
            if (xml.name() == u"svg")
                continue;
            QString text = xml.name().toString();
            for (const QXmlStreamAttribute &attribute : a)
                text += QStringLiteral(" %1=%2").arg(attribute.name(), attribute.value());
            out.append({layer, text});
        }
        return out;
    };
    QStringList labels, none;
    const auto flat = shapes(svgDocument(canvas.snapshot()), &none);
    const auto grouped = shapes(svgDocument(canvas.snapshot(), layered), &labels);
    QVERIFY(none.isEmpty());
    QCOMPARE(labels, (QStringList{"1 #00a000", "2 #ff0000", "3 #0000ff"}));

    // The background stays outside the layers; every shape is in the layer
    // of its colour; within a layer the order is the flat document's.
    QStringList flatShapes, groupedShapes;
    for (const auto &[layer, text] : grouped) {
        if (text.startsWith(QLatin1String("rect"))) {
            QVERIFY(layer.isEmpty());
        } else {
            const QString colour = layer.section(QLatin1Char(' '), 1);
            QVERIFY2(text.contains(QStringLiteral("=") + colour), qPrintable(text));
        }
        groupedShapes << text;
    }
    for (const auto &[layer, text] : flat)
        flatShapes << text;
    for (const QString &label : labels) {
        const QString colour = label.section(QLatin1Char(' '), 1);
        QStringList inFlat, inLayer;
        for (const QString &t : flatShapes)
            if (t.contains(QStringLiteral("=") + colour))
                inFlat << t;
        for (const auto &[layer, text] : grouped)
            if (layer == label)
                inLayer << text;
        QCOMPARE(inLayer, inFlat);
    }
    // Together, the same shapes.
    flatShapes.sort();
    groupedShapes.sort();
    QCOMPARE(groupedShapes, flatShapes);
}

RSX_TEST_MAIN(TestSvgTrueCurve)
#include "tst_svgtruecurve.moc"
