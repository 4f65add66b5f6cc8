/*
 * Turns vector shapes into SmoothPieces in image pixels. Each shape's points are scaled and
 * shifted by the frame's origin, then broken into pieces: capsules (one per segment, or a
 * zero-length one for a dot) or rings. Pieces whose box cannot reach the image are dropped.
 * PieceList does the work. The smoothPieces functions run it over a whole shape list, while
 * SmoothPieceList keeps one alive so that shapes, or the tail of a growing path, can be added a
 * call at a time. When places are given, each kept piece first records a cut for every place it is
 * at or past, so places must come in order.
 */
#include "SmoothPieces.h"

#include "ColourQt.h"
#include "VectorShapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rsx {

namespace {

// Collects pieces in the order shapes are added; m_shape and m_end say where in the drawing the
// piece being kept comes from, and keep compares them with the places.
class PieceList {
public:
    // Widths and radii are scaled by the geometric mean of the two scales, as capsules and rings
    // stay round: scales 2 and 8 give 4. Places and cuts come together or not at all, since keep
    // and take read m_places whenever m_cuts is set.
    PieceList(double scaleX, double scaleY, int width, int height,
              const std::vector<ShapePlace> *places = nullptr,
              std::vector<std::size_t> *cuts = nullptr)
        : m_scaleX(scaleX), m_scaleY(scaleY), m_scale(std::sqrt(scaleX * scaleY)), m_width(width),
          m_height(height), m_places(places), m_cuts(cuts)
    {
    }

    explicit PieceList(const PieceFrame &frame)
        : PieceList(frame.scaleX, frame.scaleY, frame.width, frame.height)
    {
        setOrigin(frame.originX, frame.originY);
    }

    void setOrigin(double x, double y)
    {
        m_originX = x;
        m_originY = y;
    }

    // The segments of a solid path that end at its point `from` or after
    // it (counted over all its subpaths), without going over the others.
    void solidTail(const VectorShape &s, std::size_t from)
    {
        const QRgb colour = toQRgb(s.colour);
        const double half = s.width / 2.0;
        std::size_t first = 0;
        for (const std::vector<QPointF> &points : s.subpaths) {
            const std::size_t next = first + points.size();
            if (next > from && !points.empty()) {
                // With subpaths of 3 and 4 points and from 5, the second subpath starts at point
                // 3, skip is 1, and its first segment runs from point 4 to point 5; when from is
                // at or before the subpath's start, all of it is drawn.
                const std::size_t skip = from > first ? from - first - 1 : 0;
                polyline(colour, points.data() + skip, points.data() + points.size(), half);
            }
            first = next;
        }
    }

    // Shape `index` of the list.
    void add(const VectorShape &s, std::size_t index = 0)
    {
        const QRgb colour = toQRgb(s.colour);
        const double half = s.width / 2.0;
        // Reset for each shape so a disc or outline sits at point 0 of its shape; only the path
        // code below raises m_end.
        m_shape = index;
        m_end = 0;
        switch (s.kind) {
        case VectorShape::Kind::Disc:
            dot(colour, s.centre, s.radius);
            break;
        case VectorShape::Kind::Outline:
            if (s.dashes.empty())
                ring(colour, s.centre, s.radius, half);
            else
                dashedOutline(s, colour, half);
            break;
        case VectorShape::Kind::Path:
            // A segment's place is its end point's, over all subpaths.
            if (s.dashes.empty()) {
                std::size_t first = 0;
                for (const std::vector<QPointF> &points : s.subpaths) {
                    // The first segment of a subpath ends at its second point, first + 1 overall;
                    // polyline raises m_end after each capsule it keeps.
                    m_end = first + 1;
                    polyline(colour, points.data(), points.data() + points.size(), half);
                    first += points.size();
                }
            } else {
                std::vector<std::size_t> segments;
                const std::vector<std::vector<QPointF>> pieces =
                    dashPieces(s, m_cuts ? &segments : nullptr);
                for (std::size_t i = 0; i < pieces.size(); ++i) {
                    // segments[i] + 1 is taken as the end point of piece i's first segment;
                    // without cuts the value is never read.
                    m_end = m_cuts ? segments[i] + 1 : 0;
                    polyline(colour, pieces[i].data(), pieces[i].data() + pieces[i].size(), half);
                }
            }
            break;
        }
    }

    void reserve(std::size_t pieces) { m_pieces.reserve(m_pieces.size() + pieces); }

    // A piece already in image pixels, with its rows.
    void append(const SmoothPiece &p) { m_pieces.push_back(p); }

    std::vector<SmoothPiece> take()
    {
        // Places after every kept piece, including ones whose pieces were all culled, are cut at
        // the very end, so cuts gets exactly one entry per place.
        if (m_cuts)
            for (; m_next < m_places->size(); ++m_next)
                m_cuts->push_back(m_pieces.size());
        // The list is left moved-from; SmoothPieceList::take replaces it with a new one.
        return std::move(m_pieces);
    }

private:
    QPointF map(QPointF p) const
    {
        return {p.x() * m_scaleX - m_originX, p.y() * m_scaleY - m_originY};
    }

    // Keeps a piece that reaches the image, `reach` round the box of its
    // points.
    void keep(SmoothPiece p, double left, double top, double right, double bottom, double reach)
    {
        // The box widened by reach must overlap the image; otherwise the piece is dropped before
        // any cut is recorded, so a place on it falls to the next kept piece.
        if (!(right + reach >= 0 && left - reach <= m_width && bottom + reach >= 0 &&
              top - reach <= m_height))
            return;
        // Rows are clamped to the image: top down to row 0, bottom to the last row.
        p.top = int(std::max(0.0, std::floor(top - reach)));
        p.bottom = int(std::min(double(m_height - 1), std::ceil(bottom + reach)));
        // The places this piece is at or after start before it.
        for (; m_cuts && m_next < m_places->size(); ++m_next) {
            const ShapePlace &at = (*m_places)[m_next];
            // Stops at the first place still ahead of this piece. On shape 2 with segments ending
            // at points 1, 2 and 3, place {2, 3} is passed on the third capsule, so its cut is the
            // count of pieces kept before that capsule.
            if (m_shape < at.shape || (m_shape == at.shape && m_end < at.point))
                break;
            m_cuts->push_back(m_pieces.size());
        }
        m_pieces.push_back(p);
    }

    void capsule(QRgb colour, QPointF a, QPointF b, double half)
    {
        SmoothPiece p;
        p.colour = colour;
        p.x0 = float(a.x());
        p.y0 = float(a.y());
        p.x1 = float(b.x());
        p.y1 = float(b.y());
        p.half = float(half);
        // The box of the two ends, widened by the half width and one more pixel.
        keep(p, std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
             std::max(a.y(), b.y()), half + 1);
    }

    void dot(QRgb colour, QPointF centre, double radius)
    {
        const QPointF c = map(centre);
        // A zero-length capsule, every point within the radius of the centre: a disc.
        capsule(colour, c, c, radius * m_scale);
    }

    void polyline(QRgb colour, const QPointF *first, const QPointF *last, double half)
    {
        if (first == last)
            return;
        // A single point draws a dot the pen's width across.
        if (last - first == 1) {
            dot(colour, *first, half);
            return;
        }
        QPointF from = map(*first);
        for (const QPointF *p = first + 1; p != last; ++p) {
            const QPointF to = map(*p);
            capsule(colour, from, to, half * m_scale);
            from = to;
            // An m_end of 0 means no point count is kept (outlines, or dashes without cuts), and
            // it stays 0.
            if (m_end > 0)
                ++m_end;
        }
    }

    void ring(QRgb colour, QPointF centre, double radius, double half)
    {
        SmoothPiece p;
        p.kind = SmoothPiece::Kind::Ring;
        p.colour = colour;
        const QPointF c = map(centre);
        p.x0 = float(c.x());
        p.y0 = float(c.y());
        p.radius = float(radius * m_scale);
        p.half = float(half * m_scale);
        // A ring's box is its centre widened by radius, half width and one pixel.
        const double reach = double(p.radius) + double(p.half) + 1;
        keep(p, c.x(), c.y(), c.x(), c.y(), reach);
    }

    // Each dash an arc from 3 o'clock, clockwise on the screen, drawn as a
    // polyline close enough to the arc (a twentieth of a pixel) not to show.
    void dashedOutline(const VectorShape &s, QRgb colour, double half)
    {
        const double radius = s.radius * m_scale;
        // A chord over angle t of a circle of radius r strays about r·t²/8 from the arc; setting
        // that to 0.05 pixels gives t = sqrt(0.4 / r), with the radius held at 0.05 or more so the
        // step stays finite. At r = 40 the step is 0.1 radians.
        const double step = std::sqrt(8 * 0.05 / std::max(radius, 0.05));
        const auto at = [&](double angle) {
            return s.centre + s.radius * QPointF(std::cos(angle), std::sin(angle));
        };
        for (const auto &[from, to] : s.dashes.clamped(s.length)) {
            // Dash ends divided by 1000 are arc lengths along the circle; over the canvas radius
            // they become angles in radians.
            const double a = double(from) / 1000 / s.radius, b = double(to) / 1000 / s.radius;
            // An empty or reversed dash becomes a dot at its start.
            if (a >= b) {
                dot(colour, at(a), half);
                continue;
            }
            // At most 100000 chords, however large the arc.
            const int steps = int(std::min(1e5, std::ceil((b - a) / step)));
            std::vector<QPointF> arc;
            arc.reserve(std::size_t(steps) + 1);
            for (int i = 0; i <= steps; ++i)
                arc.push_back(at(a + (b - a) * i / steps));
            polyline(colour, arc.data(), arc.data() + arc.size(), half);
        }
    }

    double m_scaleX;
    double m_scaleY;
    double m_originX = 0;
    double m_originY = 0;
    // Geometric mean of the two scales, for widths and radii.
    double m_scale;
    int m_width;
    int m_height;
    std::vector<SmoothPiece> m_pieces;
    // Splitting the pieces at places: the shape being added, the end point
    // of the segment being added (0 for a shape that is no path), and the
    // next place.
    const std::vector<ShapePlace> *m_places;
    std::vector<std::size_t> *m_cuts;
    std::size_t m_shape = 0;
    std::size_t m_end = 0;
    std::size_t m_next = 0;
};

} // namespace

struct SmoothPieceList::List : PieceList {
    using PieceList::PieceList;
};

SmoothPieceList::SmoothPieceList(const PieceFrame &frame)
    : m_frame(frame), m_list(std::make_unique<List>(frame))
{
}

SmoothPieceList::~SmoothPieceList() = default;

void SmoothPieceList::add(const VectorShape &shape, std::size_t from)
{
    // A from of 0 is the whole shape.
    if (from == 0) {
        m_list->add(shape);
    } else if (shape.kind == VectorShape::Kind::Path && shape.dashes.empty()) {
        m_list->solidTail(shape, from);
    } else if (shape.kind == VectorShape::Kind::Path) {
        // A dashed path is one stroke: its pieces from the place on.
        std::vector<std::size_t> cuts;
        // Runs over the lone shape with one place at from; cuts.front() counts the pieces before
        // it, which were added earlier, and the rest are appended as they are, already in the
        // frame's pixels. Outlines and discs with from > 0 add nothing.
        std::vector<SmoothPiece> pieces =
            smoothPieces({shape}, m_frame, {ShapePlace{0, from}}, &cuts);
        for (auto it = pieces.begin() + std::ptrdiff_t(cuts.front()); it != pieces.end(); ++it)
            m_list->append(*it);
    }
}

void SmoothPieceList::reserve(std::size_t pieces)
{
    m_list->reserve(pieces);
}

std::vector<SmoothPiece> SmoothPieceList::take()
{
    std::vector<SmoothPiece> out = m_list->take();
    // A new list in the same frame, as the old one's pieces have been moved out.
    m_list = std::make_unique<List>(m_frame);
    return out;
}

std::vector<SmoothPiece> smoothPieces(const std::vector<VectorShape> &shapes, double scaleX,
                                      double scaleY, int width, int height)
{
    PieceList list(scaleX, scaleY, width, height);
    for (const VectorShape &s : shapes)
        list.add(s);
    return list.take();
}

std::vector<SmoothPiece> smoothPieces(const std::vector<VectorShape> &shapes, double scaleX,
                                      double scaleY, int width, int height,
                                      const std::vector<ShapePlace> &places,
                                      std::vector<std::size_t> *cuts)
{
    // cuts must not be null; it is emptied so it ends with one entry per place.
    cuts->clear();
    PieceList list(scaleX, scaleY, width, height, &places, cuts);
    for (std::size_t i = 0; i < shapes.size(); ++i)
        list.add(shapes[i], i);
    return list.take();
}

std::vector<SmoothPiece> smoothPieces(const std::vector<VectorShape> &shapes,
                                      const PieceFrame &frame,
                                      const std::vector<ShapePlace> &places,
                                      std::vector<std::size_t> *cuts)
{
    cuts->clear();
    PieceList list(frame.scaleX, frame.scaleY, frame.width, frame.height, &places, cuts);
    // The frame's origin moves the picture's top left, which the width-and-height overload leaves
    // at 0.
    list.setOrigin(frame.originX, frame.originY);
    for (std::size_t i = 0; i < shapes.size(); ++i)
        list.add(shapes[i], i);
    return list.take();
}

} // namespace rsx
