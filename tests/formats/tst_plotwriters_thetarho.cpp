/*
 * Checks the theta-rho writer against each drawing the fixture supplies. The data function pairs
 * every drawing with four start, end and join choices. The main test writes each pair, reads the
 * text back and checks the ends, the rho range and the step limits. It then turns each line back
 * into table coordinates and walks it along the input path in order. The last test feeds bad
 * options and an empty drawing, which the writer must refuse with a matching error and no output.
 */
#include "PlotWriterFixture.h"
#include "TestMain.h"

#include <QBuffer>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include <clocale>
#include <cmath>
#include <functional>
#include <tuple>

using namespace rsx;
using namespace plotwriterfixture;

class TestPlotWritersThetaRho : public QObject {
    Q_OBJECT
private slots:
    void thetaRhoFollowsThePath_data();
    void thetaRhoFollowsThePath();
    void thetaRhoRefusesBadOptions();
};

void TestPlotWritersThetaRho::thetaRhoFollowsThePath_data()
{
    QTest::addColumn<PlotDrawing>("input");
    QTest::addColumn<ThetaRhoOptions>("options");
    const struct {
        const char *name;
        ThetaRhoEnd start, end;
        ThetaRhoJoin join;
    } ways[] = {
        {"centre to rim, straight", ThetaRhoEnd::Centre, ThetaRhoEnd::Rim, ThetaRhoJoin::Straight},
        {"rim to centre, straight", ThetaRhoEnd::Rim, ThetaRhoEnd::Centre, ThetaRhoJoin::Straight},
        {"centre to centre, spiral", ThetaRhoEnd::Centre, ThetaRhoEnd::Centre,
         ThetaRhoJoin::Spiral},
        {"rim to rim, spiral", ThetaRhoEnd::Rim, ThetaRhoEnd::Rim, ThetaRhoJoin::Spiral},
    };
    for (const auto &[name, d] : drawings())
        for (const auto &way : ways) {
            // Only start, end and join vary per row; every other option keeps its default.
            ThetaRhoOptions options;
            options.start = way.start;
            options.end = way.end;
            options.join = way.join;
            QTest::addRow("%s, %s", name, way.name) << d << options;
        }
}

void TestPlotWritersThetaRho::thetaRhoFollowsThePath()
{
    QFETCH(PlotDrawing, input);
    QFETCH(ThetaRhoOptions, options);
    const QByteArray text = written(
        [&](QIODevice &out, QString *error) { return writeThetaRho(input, options, out, error); });
    const ThetaRhoRead read = readThetaRho(text);
    QVERIFY2(read.ok, qPrintable(read.fault));
    QVERIFY(read.rho.size() >= 2);
    const double rounding = 1e-5;
    // Centre means rho 0 and Rim means maxRho; the first and last lines must land on these within
    // rounding.
    auto endRho = [&](ThetaRhoEnd end) { return end == ThetaRhoEnd::Centre ? 0 : options.maxRho; };
    QVERIFY(std::abs(read.rho.front() - endRho(options.start)) <= rounding);
    QVERIFY(std::abs(read.rho.back() - endRho(options.end)) <= rounding);
    for (size_t i = 0; i < read.rho.size(); ++i) {
        QVERIFY(read.rho[i] >= 0 && read.rho[i] <= options.maxRho);
        if (i == 0)
            continue;
        // Each of two neighbouring values may be off by rounding, so a step may exceed its limit
        // by twice that.
        QVERIFY2(std::abs(read.theta[i] - read.theta[i - 1]) <= options.maxThetaStep + 2 * rounding,
                 qPrintable(QStringLiteral("theta step at line %1").arg(i)));
        QVERIFY2(std::abs(read.rho[i] - read.rho[i - 1]) <= options.maxRhoStep + 2 * rounding,
                 qPrintable(QStringLiteral("rho step at line %1").arg(i)));
    }

    // The input on the table: centred on its bounds, the farthest point at
    // maxRho, y up.
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const PlotStroke &s : input.strokes)
        for (QPointF p : s.points) {
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
    const QPointF centre((minX + maxX) / 2, (minY + maxY) / 2);
    double reach = 0;
    for (const PlotStroke &s : input.strokes)
        for (QPointF p : s.points)
            reach = std::max(reach, std::hypot(p.x() - centre.x(), p.y() - centre.y()));
    // Maps a drawing point onto the table, with the origin at the bounding box's centre and y
    // flipped to point up, scaled so the farthest point lies at maxRho.
    auto table = [&](QPointF p) {
        return QPointF(p.x() - centre.x(), centre.y() - p.y()) * (options.maxRho / reach);
    };
    std::vector<QPointF> out;
    // Theta is measured from +y towards +x: theta 0 with rho 1 gives (0, 1), and theta π/2 gives
    // (1, 0).
    for (size_t i = 0; i < read.rho.size(); ++i)
        out.emplace_back(read.rho[i] * std::sin(read.theta[i]),
                         read.rho[i] * std::cos(read.theta[i]));
    const double near = 2e-4;

    // Every point of every stroke, in order.
    size_t at = 0;
    // at only moves forward, so input points must be reached in order; a repeated point may match
    // the same line again.
    for (const PlotStroke &s : input.strokes)
        for (QPointF p : s.points) {
            const QPointF want = table(p);
            while (at < out.size() &&
                   std::hypot(out[at].x() - want.x(), out[at].y() - want.y()) > near)
                ++at;
            QVERIFY2(at < out.size(),
                     qPrintable(QStringLiteral("(%1, %2) never reached").arg(p.x()).arg(p.y())));
        }
    // Every line lies on the path, a piece after another: on a stroke, or
    // on a straight join, or on a spiral join between its ends' rhos.
    auto along = [&](QPointF p, double rho) {
        const QPointF t = table(p);
        return t * (rho / std::hypot(t.x(), t.y()));
    };
    struct Piece {
        QPointF from, to;
        bool join;
    };
    std::vector<Piece> pieces;
    // The path starts at the start rho on the ray through the first point; for rho 0 that is the
    // centre itself.
    QPointF here = along(input.strokes.front().points.front(), endRho(options.start));
    for (const PlotStroke &s : input.strokes)
        for (size_t i = 0; i < s.points.size(); ++i) {
            // The first point of each stroke is reached by a join, from the start or from the
            // previous stroke's end; later points are stroke segments.
            pieces.push_back({here, table(s.points[i]), i == 0});
            here = table(s.points[i]);
        }
    // The path ends at the end rho on the ray through the last point of the last stroke.
    pieces.push_back({here, along(input.strokes.back().points.back(), endRho(options.end)), true});
    auto onPiece = [&](QPointF p, const Piece &piece) {
        // A spiral join is checked only by radius: its lines must lie between the two ends' rhos,
        // whatever their angle.
        if (!piece.join || options.join == ThetaRhoJoin::Straight)
            return distanceToSegment(p, piece.from, piece.to) <= near;
        const double rho = std::hypot(p.x(), p.y());
        const double a = std::hypot(piece.from.x(), piece.from.y());
        const double b = std::hypot(piece.to.x(), piece.to.y());
        return rho >= std::min(a, b) - near && rho <= std::max(a, b) + near;
    };
    size_t piece = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // Pieces are passed and never revisited, so each line must lie on the current piece or a
        // later one, and the output follows the path in order.
        while (piece < pieces.size() && !onPiece(out[i], pieces[piece]))
            ++piece;
        QVERIFY2(piece < pieces.size(), qPrintable(QStringLiteral("line %1 off the path").arg(i)));
    }
    // The last line must lie on the final join, so the walk cannot stop partway along the path.
    QVERIFY(onPiece(out.back(), pieces.back()));
}

void TestPlotWritersThetaRho::thetaRhoRefusesBadOptions()
{
    const PlotDrawing good = drawings()[0].second;
    ThetaRhoOptions atTheRim;
    atTheRim.maxRho = 1;
    ThetaRhoOptions noStep;
    noStep.maxThetaStep = 0;
    const std::vector<std::tuple<PlotDrawing, ThetaRhoOptions, QString>> cases = {
        {good, atTheRim, QStringLiteral("rho")},
        {good, noStep, QStringLiteral("steps")},
        {PlotDrawing{}, ThetaRhoOptions{}, QStringLiteral("nothing to draw")},
    };
    // Each bad case must fail, name the problem in its error, and leave the buffer empty.
    for (const auto &[input, options, message] : cases) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QString error;
        QVERIFY(!writeThetaRho(input, options, buffer, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY(buffer.data().isEmpty());
    }
}

RSX_TEST_MAIN(TestPlotWritersThetaRho)
#include "tst_plotwriters_thetarho.moc"
