// Feeds arbitrary bytes as a path piece's SVG path data. Besides crashes and
// undefined behaviour it checks that data the reader takes is a sound
// outline (finite, closed, counter-clockwise, perimeter 2π), that the check
// of the settings agrees with the reader, that the first outline written
// absolute reads as the same points, and that the wheel rolls along it to
// finite points inside and around it.
#include "FuzzExpect.h"
#include "Piece.h"
#include "PieceCheck.h"
#include "PieceCurve.h"
#include "PiecePath.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

using rsx::fuzz::expect;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const rsx::PiecePath path = rsx::readPiecePath(text);
    expect(path.problem.empty() != path.points.empty(), "an outline or a problem, not both");

    rsx::PieceSettings piece;
    piece.form = rsx::PieceForm::Path;
    piece.path = text;
    const std::string problem = rsx::pieceProblem(piece);
    if (!text.empty())
        expect(problem == path.problem, "the settings' check says what the reader says");
    if (!path.problem.empty()) {
        expect(path.problem.back() == '.', "a problem is a sentence");
        return 0;
    }

    const auto &v = path.points;
    double perimeter = 0;
    double area = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const rsx::PathVertex &a = v[i];
        const rsx::PathVertex &b = v[(i + 1) % v.size()];
        expect(std::isfinite(a.x) && std::isfinite(a.y), "finite points");
        perimeter += std::hypot(b.x - a.x, b.y - a.y);
        area += a.x * b.y - a.y * b.x;
    }
    expect(std::abs(perimeter - 2 * 3.14159265358979323846) < 1e-6, "perimeter 2π");
    expect(area > 0, "counter-clockwise");
    expect(v.size() <= static_cast<std::size_t>(rsx::kMaxPathPoints), "within the bound");

    const rsx::PiecePath again = rsx::readPiecePath(rsx::firstOutline(text));
    expect(again.points.size() == v.size(), "the first outline has the same points");
    for (std::size_t i = 0; i < v.size(); ++i)
        expect(std::abs(again.points[i].x - v[i].x) < 1e-9 &&
                   std::abs(again.points[i].y - v[i].y) < 1e-9,
               "the first outline has the same points");

    const rsx::PieceOutline outline(rsx::pieceShapeOf(piece, 100), 100);
    for (int j = 0; j <= 64; ++j) {
        const double s = rsx::closingTravel(100, 37) * j / 64;
        for (const bool outside : {false, true}) {
            const rsx::PiecePoint p = rsx::rollingPoint(outline, s, 37, 50, outside);
            expect(std::isfinite(p.pen.x) && std::isfinite(p.pen.y), "finite pen");
        }
    }
    rsx::pieceRunProblem(piece, 100, 21, "EPICYCLOID");
    return 0;
}
