#include "RenderProcess.h"
#include "TestMain.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

// Rosetrix's HP-GL read by a plotter language reader of its own (hp2xx),
// drawn as a picture and laid over the smooth PNG of the same design.

namespace {

// The pixels that differ from the background (the top left corner's).
struct Mask {
    int width = 0, height = 0;
    std::vector<unsigned char> drawn;
    QRect bounds;

    explicit Mask(const QImage &picture)
    {
        const QImage image = picture.convertToFormat(QImage::Format_RGB32);
        width = image.width();
        height = image.height();
        drawn.assign(std::size_t(width) * std::size_t(height), 0);
        const QRgb background = image.pixel(0, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const QRgb p = image.pixel(x, y);
                const int d = std::abs(qRed(p) - qRed(background)) +
                              std::abs(qGreen(p) - qGreen(background)) +
                              std::abs(qBlue(p) - qBlue(background));
                if (d > 96) {
                    drawn[std::size_t(y) * std::size_t(width) + std::size_t(x)] = 1;
                    bounds |= QRect(x, y, 1, 1);
                }
            }
    }
    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height &&
               drawn[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    // Chessboard distance to the nearest drawn pixel, for every pixel (two
    // passes).
    std::vector<int> distances() const
    {
        const int far = width + height;
        std::vector<int> d(drawn.size());
        const auto index = [this](int x, int y) {
            return std::size_t(y) * std::size_t(width) + std::size_t(x);
        };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int v = drawn[index(x, y)] ? 0 : far;
                for (int dy = -1; dy <= 0; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if ((dy < 0 || dx < 0) && x + dx >= 0 && x + dx < width && y + dy >= 0)
                            v = std::min(v, d[index(x + dx, y + dy)] + 1);
                d[index(x, y)] = v;
            }
        for (int y = height - 1; y >= 0; --y)
            for (int x = width - 1; x >= 0; --x) {
                int v = d[index(x, y)];
                for (int dy = 0; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if ((dy > 0 || dx > 0) && x + dx >= 0 && x + dx < width && y + dy < height)
                            v = std::min(v, d[index(x + dx, y + dy)] + 1);
                d[index(x, y)] = v;
            }
        return d;
    }
};

// The share of a's drawn pixels that lie within `reach` pixels of one of
// b's, each picture's drawn pixels taken to the same box (their bounds).
double nearShare(const Mask &a, const Mask &b, int reach)
{
    const std::vector<int> distance = b.distances();
    long long near = 0, all = 0;
    for (int y = a.bounds.top(); y <= a.bounds.bottom(); ++y)
        for (int x = a.bounds.left(); x <= a.bounds.right(); ++x) {
            if (!a.at(x, y))
                continue;
            const double u = double(x - a.bounds.left()) / std::max(1, a.bounds.width() - 1);
            const double v = double(y - a.bounds.top()) / std::max(1, a.bounds.height() - 1);
            const int bx = b.bounds.left() + qRound(u * (b.bounds.width() - 1));
            const int by = b.bounds.top() + qRound(v * (b.bounds.height() - 1));
            ++all;
            near += distance[std::size_t(by) * std::size_t(b.width) + std::size_t(bx)] <= reach;
        }
    return all ? double(near) / double(all) : 0;
}

} // namespace

class TestHpglReader : public QObject {
    Q_OBJECT
private slots:
    void readerDrawsWhatThePngShows_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<int>("lineWidth"); // the design's, in canvas pixels
        QTest::newRow("three-colour-rose") << QStringLiteral("three-colour-rose") << 1;
        QTest::newRow("epicycloid-trefoil") << QStringLiteral("epicycloid-trefoil") << 5;
    }
    // hp2xx draws the file at 100 dots to the inch on 200 mm (about 790
    // pixels); the PNG is drawn smoothly 800 pixels across. Laid over each
    // other by their drawn pixels' bounds, nearly every pixel hp2xx draws
    // lies within 3 pixels (0.75 mm on the plot) of a pixel of the PNG, and
    // nearly every pixel of the PNG within 3 pixels and half its line's
    // width of one of hp2xx's (a pen's line is one pixel wide there): a
    // stroke misplaced, left out or drawn where there is none shows at once.
    void readerDrawsWhatThePngShows()
    {
        QFETCH(QString, example);
        QFETCH(int, lineWidth);
        const QString reader = QStandardPaths::findExecutable(QStringLiteral("hp2xx"));
        if (reader.isEmpty())
            QSKIP("hp2xx is not installed (scripts/install-deps installs it)");
        QTemporaryDir dir;
        const QString design = QStringLiteral(ROSETRIX_EXAMPLES "/") + example + ".rsx";
        const QString hpgl = dir.filePath(QStringLiteral("plot.hpgl"));
        const QString png = dir.filePath(QStringLiteral("smooth.png"));
        const QString read = dir.filePath(QStringLiteral("hp2xx.png"));
        QCOMPARE(rsxtest::runRender({design, "-o", hpgl}).status, 0);
        QCOMPARE(rsxtest::runRender({design, "-o", png, "--width", "800"}).status, 0);
        QProcess hp2xx;
        hp2xx.start(reader,
                    {"-q", "-m", "png", "-d", "100", "-w", "200", "-h", "200", "-f", read, hpgl});
        QVERIFY(hp2xx.waitForFinished(60000));
        QCOMPARE(hp2xx.exitCode(), 0);

        const Mask theirs{QImage(read)}, ours{QImage(png)};
        QVERIFY(!theirs.bounds.isEmpty() && !ours.bounds.isEmpty());
        // The same shape: the bounds' proportions agree.
        const double theirShape = double(theirs.bounds.width()) / theirs.bounds.height();
        const double ourShape = double(ours.bounds.width()) / ours.bounds.height();
        QVERIFY2(std::abs(theirShape / ourShape - 1) < 0.02,
                 qPrintable(QStringLiteral("%1 against %2").arg(theirShape).arg(ourShape)));
        const double theirsNearOurs = nearShare(theirs, ours, 3);
        const int halfLine = (lineWidth * 800 / 424 + 1) / 2;
        const double oursNearTheirs = nearShare(ours, theirs, 3 + halfLine);
        qInfo("%s: %.2f%% of hp2xx's pixels near the PNG's, %.2f%% of the PNG's near hp2xx's",
              qPrintable(example), 100 * theirsNearOurs, 100 * oursNearTheirs);
        QVERIFY2(theirsNearOurs >= 0.99, qPrintable(QString::number(theirsNearOurs)));
        QVERIFY2(oursNearTheirs >= 0.97, qPrintable(QString::number(oursNearTheirs)));
    }
};

RSX_TEST_MAIN(TestHpglReader)
#include "tst_hpglreader.moc"
