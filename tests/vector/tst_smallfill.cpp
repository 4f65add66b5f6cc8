#include "DesignCanvas.h"
#include "DesignParameters.h"
#include "DrawingRun.h"
#include "DrawnList.h"
#include "FixedSettingsHost.h"
#include "SmoothRaster.h"
#include "TestMain.h"
#include "VectorShapes.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace rsx;

namespace {

DesignParameters design(int large, int small, int hole, bool series, int thickness,
                        const char *mode)
{
    DesignParameters p;
    p.largewheel = large;
    p.smallwheel = small;
    p.holenumber = hole;
    p.autohole = series;
    p.thickness = thickness;
    p.drawingmode = mode;
    p.backcolour = makeColour(250, 250, 230);
    return p;
}

// The design's shapes filled at `width` pixels across either way.
QImage filled(const DesignParameters &p, int width, SmoothFill fill)
{
    DesignCanvas canvas;
    canvas.setBackcolour(p.backcolour);
    FixedSettingsHost host(p);
    drawdesign(host, canvas);
    const CanvasImage image = canvas.snapshot();
    const double scale = double(width) / DesignCanvas::kWidth;
    const int height = std::max(1, int(std::lround(DesignCanvas::kHeight * scale)));
    QImage out(width, height, QImage::Format_RGB32);
    out.fill(0xfffafae6);
    fillSmooth(out, vectorShapes(*image.drawn()), scale, double(height) / DesignCanvas::kHeight,
               fill);
    return out;
}

} // namespace

class TestSmallFill : public QObject {
    Q_OBJECT
private slots:
    // The thumbnails' fill against the bands' on designs thin and thick, a
    // long series among them, at a tile's size and at one where lines are
    // wider than a pixel: the same coverage arithmetic, so the same pixels
    // for thin lines and at most a rounding apart where the bands fill runs
    // of full pixels.
    void sameAsBands_data()
    {
        QTest::addColumn<int>("large");
        QTest::addColumn<int>("small");
        QTest::addColumn<int>("hole");
        QTest::addColumn<bool>("series");
        QTest::addColumn<int>("thickness");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("width");
        // Lines under a pixel wide are measured pixel by pixel either way.
        QTest::addColumn<bool>("exact");
        QTest::newRow("heaviest series, tile")
            << 100 << 37 << 360 << true << 1 << "LINES" << 200 << true;
        QTest::newRow("one curve, tile") << 96 << 35 << 7 << false << 1 << "LINES" << 200 << true;
        QTest::newRow("thick, tile") << 96 << 35 << 7 << false << 6 << "LINES" << 200 << true;
        QTest::newRow("dots, tile") << 96 << 35 << 7 << false << 1 << "DOTS" << 200 << true;
        QTest::newRow("thick, wide") << 96 << 35 << 7 << false << 4 << "LINES" << 600 << false;
    }
    void sameAsBands()
    {
        QFETCH(int, large);
        QFETCH(int, small);
        QFETCH(int, hole);
        QFETCH(bool, series);
        QFETCH(int, thickness);
        QFETCH(QString, mode);
        QFETCH(int, width);
        QFETCH(bool, exact);
        const std::string m = mode.toStdString();
        const DesignParameters p = design(large, small, hole, series, thickness, m.c_str());
        const QImage bands = filled(p, width, SmoothFill::Bands);
        const QImage quick = filled(p, width, SmoothFill::Small);
        QCOMPARE(quick.size(), bands.size());
        if (exact)
            QCOMPARE(quick, bands);
        int largest = 0, inked = 0;
        double sum = 0;
        for (int y = 0; y < bands.height(); ++y)
            for (int x = 0; x < bands.width(); ++x) {
                const QRgb a = bands.pixel(x, y), b = quick.pixel(x, y);
                inked += a != 0xfffafae6;
                const int d =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                largest = std::max(largest, d);
                sum += d;
            }
        QVERIFY2(inked > 100, "the design draws next to nothing");
        QVERIFY2(largest <= 16, qPrintable(QStringLiteral("largest difference %1").arg(largest)));
        const double mean = sum / (bands.width() * bands.height());
        QVERIFY2(mean <= 1, qPrintable(QStringLiteral("mean difference %1").arg(mean)));
    }
};

RSX_TEST_MAIN(TestSmallFill)
#include "tst_smallfill.moc"
