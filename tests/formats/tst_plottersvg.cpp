#include "DesignCanvas.h"
#include "ExportFormats.h"
#include "PlotPaths.h"
#include "SvgExport.h"
#include "TestMain.h"
#include "VectorShapes.h"

#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

using namespace rsx;

namespace {

// Two colours that take turns, dots and a circle: what a pen change and the
// pen's way up are about.
CanvasImage picture()
{
    DesignCanvas canvas;
    const ColourValue red = makeColour(255, 0, 0), blue = makeColour(0, 0, 255);
    for (int i = 0; i < 6; ++i) {
        const ColourValue c = i % 2 ? blue : red;
        canvas.plotstart(300 + i * 900, 300, c);
        canvas.lineto(300 + i * 900, 5000, c);
    }
    canvas.circle(3000, 3000, 1200, red);
    canvas.setDrawWidth(5);
    canvas.dot(6000, 6000, blue);
    return canvas.snapshot();
}

struct Layer {
    QString label;
    QString style;
    QStringList paths; // their d
};

std::vector<Layer> layersOf(const QByteArray &svg)
{
    std::vector<Layer> layers;
    QXmlStreamReader xml(svg);
    const QString inkscape = QStringLiteral("http://www.inkscape.org/namespaces/inkscape");
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("g") &&
            xml.attributes().value(inkscape, QStringLiteral("groupmode")) == QLatin1String("layer"))
            layers.push_back({xml.attributes().value(inkscape, QStringLiteral("label")).toString(),
                              xml.attributes().value(QStringLiteral("style")).toString(),
                              {}});
        else if (xml.name() == QLatin1String("path") && !layers.empty())
            layers.back().paths << xml.attributes().value(QStringLiteral("d")).toString();
    }
    return layers;
}

// The length of "Mx,yLx,y ..." subpaths, in SVG pixels.
double pathLength(const QString &d)
{
    double length = 0;
    static const QRegularExpression number(QStringLiteral("(M|L| )(-?[0-9.]+),(-?[0-9.]+)"));
    QPointF at;
    for (const QRegularExpressionMatch &m : number.globalMatch(d)) {
        const QPointF p(m.captured(2).toDouble(), m.captured(3).toDouble());
        if (m.captured(1) != QLatin1String("M"))
            length += std::hypot(p.x() - at.x(), p.y() - at.y());
        at = p;
    }
    return length;
}

} // namespace

class TestPlotterSvg : public QObject {
    Q_OBJECT
private slots:
    // Off, the options leave the SVG as it was; a pause names every layer
    // after the first with "!" first, and the pen-up moves are a hidden "%"
    // layer after the pens.
    void layersForPlotterDrivers()
    {
        const CanvasImage image = picture();
        SvgOptions plain;
        SvgOptions off = plain;
        off.plotSort = false; // the plot options alone change nothing
        off.plotSimplifyMm = 1;
        QCOMPARE(svgDocument(image, off), svgDocument(image, plain));

        SvgOptions pause;
        pause.svgPenPause = true;
        pause.svgTravelLayer = true;
        const std::vector<Layer> layers = layersOf(svgDocument(image, pause));
        QCOMPARE(layers.size(), std::size_t(3));
        QCOMPARE(layers[0].label, QStringLiteral("1 #ff0000"));
        QCOMPARE(layers[1].label, QStringLiteral("!2 #0000ff"));
        QVERIFY(layers[0].style.isEmpty());
        QCOMPARE(layers[2].label, QStringLiteral("%pen-up moves"));
        QCOMPARE(layers[2].style, QStringLiteral("display:none"));
        QCOMPARE(layers[2].paths.size(), 1);

        // Without the pause the layers are --layers' own.
        SvgOptions layered;
        layered.layers = true;
        SvgOptions travel = layered;
        travel.svgTravelLayer = true;
        const std::vector<Layer> plainLayers = layersOf(svgDocument(image, layered));
        const std::vector<Layer> withTravel = layersOf(svgDocument(image, travel));
        QCOMPARE(withTravel.size(), plainLayers.size() + 1);
        for (std::size_t i = 0; i < plainLayers.size(); ++i) {
            QCOMPARE(withTravel[i].label, plainLayers[i].label);
            QCOMPARE(withTravel[i].paths, plainLayers[i].paths);
        }
    }

    // Plot-ready, each stroke is a path in the plotter files' order, and
    // the hidden layer's pen-up moves are as long as the figures say.
    void plotReadyOrder()
    {
        const CanvasImage image = picture();
        SvgOptions options;
        options.svgPlotReady = true;
        options.svgTravelLayer = true;
        const std::vector<Layer> layers = layersOf(svgDocument(image, options));
        QCOMPARE(layers.size(), std::size_t(3));

        const double mmPerPixel = 25.4 / 96;
        const PlotDrawing drawing = plotDrawing(
            vectorShapes(*image.drawn()),
            QSizeF(DesignCanvas::kWidth * mmPerPixel, DesignCanvas::kHeight * mmPerPixel), 0);
        const PlotDrawing ready = plotReady(drawing, plotReadyOptions(options));
        QCOMPARE(qsizetype(ready.strokes.size()), layers[0].paths.size() + layers[1].paths.size());
        const double travelMm = pathLength(layers[2].paths.value(0)) * mmPerPixel;
        // Both from the first stroke's start on.
        const PlotFigures figures = plotFigures(ready, PlotSpeeds{});
        QVERIFY2(std::abs(travelMm - figures.penUpMm) < 0.05,
                 qPrintable(QStringLiteral("%1 mm against %2").arg(travelMm).arg(figures.penUpMm)));
        // Sorted, the way up is shorter than in the drawing order.
        SvgOptions asDrawn;
        asDrawn.svgTravelLayer = true;
        const std::vector<Layer> drawn = layersOf(svgDocument(image, asDrawn));
        QVERIFY(pathLength(layers[2].paths.value(0)) < pathLength(drawn.back().paths.value(0)));
    }
};

RSX_TEST_MAIN(TestPlotterSvg)
#include "tst_plottersvg.moc"
