#include "PlotPaths.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

// The plot-ready order of a drawing's strokes (plotReady): grouped by pen,
// joined, put in a short tour, started and simplified. The making of the
// strokes is in PlotPaths.cpp.

namespace rsx {

namespace {

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

using Clock = std::chrono::steady_clock;

std::vector<QPointF> reversed(std::vector<QPointF> points)
{
    std::reverse(points.begin(), points.end());
    return points;
}

// A closed stroke started at its point `k` (the repeated end moves along).
void rotateTo(PlotStroke &s, std::size_t k)
{
    if (k == 0 || !s.closed())
        return;
    s.points.pop_back();
    std::rotate(s.points.begin(), s.points.begin() + std::ptrdiff_t(k), s.points.end());
    s.points.push_back(s.points.front());
}

// Stroke ends by the grid cell they fall in, for joining: sorted by cell,
// which spares a hash table's allocations on many thousands of ends.
class EndIndex {
public:
    explicit EndIndex(double cell) : m_cell(cell) {}
    void add(QPointF p, int entry)
    {
        m_ends.emplace_back(key(cellOf(p.x()), cellOf(p.y())), entry);
    }
    void finish() { std::sort(m_ends.begin(), m_ends.end()); }
    // Calls f(entry) for the entries in the cells around p.
    template <class F> void near(QPointF p, F f) const
    {
        const std::int64_t cx = cellOf(p.x()), cy = cellOf(p.y());
        for (std::int64_t dy = -1; dy <= 1; ++dy)
            for (std::int64_t dx = -1; dx <= 1; ++dx) {
                const std::uint64_t k = key(cx + dx, cy + dy);
                auto it =
                    std::lower_bound(m_ends.begin(), m_ends.end(), std::make_pair(k, INT_MIN));
                for (; it != m_ends.end() && it->first == k; ++it)
                    f(it->second);
            }
    }

private:
    std::int64_t cellOf(double v) const { return std::int64_t(std::floor(v / m_cell)); }
    static std::uint64_t key(std::int64_t x, std::int64_t y)
    {
        return (std::uint64_t(x) << 32) ^ (std::uint64_t(y) & 0xffffffffu);
    }
    double m_cell;
    std::vector<std::pair<std::uint64_t, int>> m_ends;
};

// Open strokes of one pen whose ends meet, made one. A chain grows at its
// end, then at its start, by the nearest unused end within the tolerance.
std::vector<PlotStroke> joined(std::vector<PlotStroke> strokes, double tolerance)
{
    if (tolerance < 0)
        return strokes;
    const auto joinable = [](const PlotStroke &s) { return s.points.size() > 1 && !s.closed(); };
    EndIndex index(std::max(tolerance, 1e-6));
    for (std::size_t i = 0; i < strokes.size(); ++i)
        if (joinable(strokes[i])) {
            index.add(strokes[i].points.front(), int(2 * i));
            index.add(strokes[i].points.back(), int(2 * i + 1));
        }
    index.finish();
    std::vector<char> used(strokes.size(), 0);
    // The unused stroke with an end nearest p within the tolerance, as an
    // entry (2i its start, 2i+1 its end), or -1.
    const auto meeting = [&](QPointF p) {
        int best = -1;
        double bestDistance = std::numeric_limits<double>::infinity();
        index.near(p, [&](int e) {
            const std::size_t i = std::size_t(e / 2);
            if (used[i])
                return;
            const QPointF end = e % 2 ? strokes[i].points.back() : strokes[i].points.front();
            const double d = distance(p, end);
            if (d <= tolerance && (d < bestDistance || (d == bestDistance && e < best))) {
                best = e;
                bestDistance = d;
            }
        });
        return best;
    };
    const auto append = [](std::vector<QPointF> &chain, const std::vector<QPointF> &more) {
        auto from = more.begin();
        if (chain.back() == more.front())
            ++from;
        chain.insert(chain.end(), from, more.end());
    };

    std::vector<PlotStroke> out;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (used[i])
            continue;
        used[i] = 1;
        if (!joinable(strokes[i])) {
            out.push_back(std::move(strokes[i]));
            continue;
        }
        std::vector<QPointF> chain = std::move(strokes[i].points);
        for (int pass = 0; pass < 2; ++pass) {
            for (;;) {
                if (chain.size() > 2 && chain.front() == chain.back())
                    break; // closed: nothing more meets it
                const int e = meeting(chain.back());
                if (e < 0)
                    break;
                const std::size_t j = std::size_t(e / 2);
                used[j] = 1;
                append(chain, e % 2 ? reversed(std::move(strokes[j].points))
                                    : std::move(strokes[j].points));
            }
            // The start grows as the end of the chain turned round.
            std::reverse(chain.begin(), chain.end());
        }
        PlotStroke s;
        s.colour = strokes[i].colour;
        s.points = std::move(chain);
        out.push_back(std::move(s));
    }
    return out;
}

// Where the pen may come down on a stroke: its start, its end (drawn
// backwards), or any point of a closed one started there.
struct Entry {
    QPointF at;
    int stroke;
    int point; // -1 the end of an open stroke, otherwise the point started at
};

// Entries by grid cell, for the nearest unused one; entries of used strokes
// are dropped from a cell as they are met.
class EntryGrid {
public:
    EntryGrid(std::vector<Entry> entries) : m_entries(std::move(entries))
    {
        double minX = std::numeric_limits<double>::infinity(), minY = minX;
        double maxX = -minX, maxY = -minX;
        for (const Entry &e : m_entries) {
            minX = std::min(minX, e.at.x());
            minY = std::min(minY, e.at.y());
            maxX = std::max(maxX, e.at.x());
            maxY = std::max(maxY, e.at.y());
        }
        m_origin = QPointF(minX, minY);
        const double side = std::max({maxX - minX, maxY - minY, 1e-6});
        // About two entries a cell.
        m_size = std::clamp(int(std::sqrt(double(m_entries.size()) / 2)), 1, 2048);
        m_cell = side / m_size * (1 + 1e-9);
        m_cells.resize(std::size_t(m_size) * std::size_t(m_size));
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            m_cells[cellIndex(cellOf(m_entries[i].at.x() - minX),
                              cellOf(m_entries[i].at.y() - minY))]
                .push_back(int(i));
    }

    // The nearest entry to p whose stroke is not used, or -1 when none is.
    template <class Used> int nearest(QPointF p, const Used &used)
    {
        const int cx = std::clamp(cellOf(p.x() - m_origin.x()), 0, m_size - 1);
        const int cy = std::clamp(cellOf(p.y() - m_origin.y()), 0, m_size - 1);
        int best = -1;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (int r = 0; r < m_size; ++r) {
            const auto visit = [&](int x, int y) {
                if (x < 0 || y < 0 || x >= m_size || y >= m_size)
                    return;
                std::vector<int> &cell = m_cells[cellIndex(x, y)];
                for (std::size_t k = 0; k < cell.size();) {
                    const Entry &e = m_entries[std::size_t(cell[k])];
                    if (used(e.stroke)) {
                        cell[k] = cell.back();
                        cell.pop_back();
                        continue;
                    }
                    const double d = distance(p, e.at);
                    if (d < bestDistance || (d == bestDistance && cell[k] < best)) {
                        best = cell[k];
                        bestDistance = d;
                    }
                    ++k;
                }
            };
            if (r == 0) {
                visit(cx, cy);
            } else {
                for (int x = cx - r; x <= cx + r; ++x) {
                    visit(x, cy - r);
                    visit(x, cy + r);
                }
                for (int y = cy - r + 1; y <= cy + r - 1; ++y) {
                    visit(cx - r, y);
                    visit(cx + r, y);
                }
            }
            // Every cell of the next ring lies at least r cells from p (more
            // when p lies outside the grid).
            if (best >= 0 && bestDistance <= r * m_cell)
                break;
        }
        return best;
    }

    const Entry &entry(int i) const { return m_entries[std::size_t(i)]; }

private:
    int cellOf(double v) const { return int(std::floor(v / m_cell)); }
    std::size_t cellIndex(int x, int y) const
    {
        return std::size_t(std::clamp(y, 0, m_size - 1)) * std::size_t(m_size) +
               std::size_t(std::clamp(x, 0, m_size - 1));
    }

    std::vector<Entry> m_entries;
    std::vector<std::vector<int>> m_cells;
    QPointF m_origin;
    double m_cell = 1;
    int m_size = 1;
};

// A stroke in an order: which, and whether drawn backwards.
struct Visit {
    int stroke;
    bool backwards;
};

// Nearest neighbour from `from`; closed strokes may come down at any point
// when `anyStart` (and are then turned to start there).
std::vector<Visit> nearestTour(std::vector<PlotStroke> &strokes, QPointF from, bool anyStart)
{
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const std::vector<QPointF> &pts = strokes[i].points;
        if (strokes[i].closed()) {
            const std::size_t n = anyStart ? pts.size() - 1 : 1;
            for (std::size_t k = 0; k < n; ++k)
                entries.push_back({pts[k], int(i), int(k)});
        } else {
            entries.push_back({pts.front(), int(i), 0});
            if (pts.size() > 1)
                entries.push_back({pts.back(), int(i), -1});
        }
    }
    EntryGrid grid(std::move(entries));
    std::vector<char> used(strokes.size(), 0);
    const auto isUsed = [&used](int s) { return used[std::size_t(s)] != 0; };
    std::vector<Visit> tour;
    tour.reserve(strokes.size());
    QPointF at = from;
    for (std::size_t n = 0; n < strokes.size(); ++n) {
        const int found = grid.nearest(at, isUsed);
        const Entry e = grid.entry(found);
        used[std::size_t(e.stroke)] = 1;
        PlotStroke &s = strokes[std::size_t(e.stroke)];
        if (e.point > 0)
            rotateTo(s, std::size_t(e.point));
        tour.push_back({e.stroke, e.point < 0});
        at = e.point < 0 ? s.points.front() : s.points.back();
    }
    return tour;
}

// 2-opt on the order within a window of positions: a run of strokes is
// turned round (each drawn backwards) where that shortens the way between
// them. Stops when nothing improves, at the deadline or after `moves` tries.
void improve(const std::vector<PlotStroke> &strokes, std::vector<Visit> &tour, QPointF from,
             Clock::time_point deadline, std::int64_t &moves,
             const std::function<bool()> &cancelled)
{
    constexpr int kWindow = 40;
    const int n = int(tour.size());
    const auto startOf = [&](int k) {
        const Visit &v = tour[std::size_t(k)];
        const std::vector<QPointF> &p = strokes[std::size_t(v.stroke)].points;
        return v.backwards ? p.back() : p.front();
    };
    const auto endOf = [&](int k) {
        if (k < 0)
            return from;
        const Visit &v = tour[std::size_t(k)];
        const std::vector<QPointF> &p = strokes[std::size_t(v.stroke)].points;
        return v.backwards ? p.front() : p.back();
    };
    bool better = true;
    while (better && moves > 0) {
        better = false;
        for (int a = 0; a < n && moves > 0; ++a) {
            const QPointF before = endOf(a - 1);
            const QPointF first = startOf(a);
            const double in = distance(before, first);
            for (int b = a; b < std::min(n, a + kWindow); ++b) {
                if (--moves <= 0 || ((moves & 4095) == 0 &&
                                     (Clock::now() >= deadline || (cancelled && cancelled())))) {
                    moves = 0;
                    break;
                }
                const QPointF last = endOf(b);
                double old = in, now = distance(before, last);
                if (b + 1 < n) {
                    const QPointF next = startOf(b + 1);
                    old += distance(last, next);
                    now += distance(first, next);
                }
                if (now < old - 1e-12) {
                    std::reverse(tour.begin() + a, tour.begin() + b + 1);
                    for (int k = a; k <= b; ++k)
                        tour[std::size_t(k)].backwards = !tour[std::size_t(k)].backwards;
                    better = true;
                    break;
                }
            }
        }
    }
}

// Closed strokes started at their point nearest where the pen stands.
void startNearest(std::vector<PlotStroke> &strokes, QPointF from)
{
    for (PlotStroke &s : strokes) {
        if (s.closed()) {
            std::size_t best = 0;
            double bestDistance = std::numeric_limits<double>::infinity();
            for (std::size_t k = 0; k + 1 < s.points.size(); ++k) {
                const double d = distance(from, s.points[k]);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = k;
                }
            }
            rotateTo(s, best);
        }
        if (!s.points.empty())
            from = s.points.back();
    }
}

double travel(const std::vector<PlotStroke> &strokes, QPointF from)
{
    double length = 0;
    for (const PlotStroke &s : strokes) {
        length += distance(from, s.points.front());
        from = s.points.back();
    }
    return length;
}

std::uint64_t mixed(std::uint64_t x)
{
    // splitmix64: the same numbers everywhere, unlike the standard
    // distributions.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

} // namespace

PlotDrawing plotReady(const PlotDrawing &drawing, const PlotOptions &options)
{
    PlotDrawing out;
    out.size = drawing.size;
    out.pens = drawing.pens;
    for (const PlotStroke &s : drawing.strokes)
        if (std::find(out.pens.begin(), out.pens.end(), s.colour) == out.pens.end())
            out.pens.push_back(s.colour);

    // The improvement's time runs from its first pen on, shared by all.
    std::optional<Clock::time_point> deadline;
    std::int64_t moves = options.improveMoves;
    std::uint64_t randomIndex = 0;
    QPointF at(0, 0); // the pen starts at the sheet's corner
    for (ColourValue pen : out.pens) {
        if (options.cancelled && options.cancelled())
            return out;
        std::vector<PlotStroke> strokes;
        for (const PlotStroke &s : drawing.strokes)
            if (s.colour == pen && !s.points.empty())
                strokes.push_back(s);
        strokes = joined(std::move(strokes), options.joinToleranceMm);

        if (options.starts == PlotOptions::Starts::Random)
            for (PlotStroke &s : strokes)
                if (s.closed())
                    rotateTo(s, std::size_t(mixed(options.seed ^ mixed(randomIndex++)) %
                                            (s.points.size() - 1)));
        const bool nearest = options.starts == PlotOptions::Starts::Nearest;
        if (nearest)
            startNearest(strokes, at);

        if (options.sort && strokes.size() > 1) {
            std::vector<PlotStroke> sorted = strokes;
            std::vector<Visit> tour = nearestTour(sorted, at, nearest);
            if (!deadline)
                deadline = Clock::now() +
                           std::chrono::milliseconds(std::max(0, options.improveMilliseconds));
            improve(sorted, tour, at, *deadline, moves, options.cancelled);
            std::vector<PlotStroke> ordered;
            ordered.reserve(sorted.size());
            for (const Visit &v : tour) {
                PlotStroke &s = sorted[std::size_t(v.stroke)];
                if (v.backwards)
                    std::reverse(s.points.begin(), s.points.end());
                ordered.push_back(std::move(s));
            }
            if (nearest)
                startNearest(ordered, at);
            // The tour is a heuristic: the order as drawn stays where it
            // is already the shorter.
            if (travel(ordered, at) < travel(strokes, at))
                strokes = std::move(ordered);
        }

        for (PlotStroke &s : strokes) {
            s.points = simplifiedPolyline(s.points, options.simplifyMm);
            out.strokes.push_back(std::move(s));
        }
        if (!out.strokes.empty())
            at = out.strokes.back().points.back();
    }
    return out;
}

} // namespace rsx
