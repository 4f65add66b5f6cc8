#pragma once

#include "ColourValue.h"

#include <QPointF>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace rsx {

struct DrawnList;

// The dashes along one stroke, as [from, to] of its length in whole
// thousandths of a pixel, in order; a dash that touches the one before
// joins it. A dash of length 0 is a dot (the round caps make it a dot the
// pen's width across).
class DashList {
public:
    using Dash = std::pair<std::int64_t, std::int64_t>;
    void add(double from, double to);
    bool empty() const { return m_dashes.empty(); }
    // The dashes of a stroke `length` long: a dash that would start at its
    // very end starts a thousandth before it, where every renderer still
    // draws it.
    std::vector<Dash> clamped(double length) const;

private:
    std::vector<Dash> m_dashes;
};

// A shape of the picture as a vector drawing shows it, in canvas pixels:
// one list for every vector output (SVG, PDF, printing, smooth PNG), built
// from the drawn list's true points with CanvasGeometry deciding what can be
// seen and where the dash pattern is on.
struct VectorShape {
    enum class Kind : std::uint8_t {
        Path,    // subpaths stroked with round caps and joins
        Disc,    // filled circle of `radius`
        Outline, // stroked circle of `radius`, from 3 o'clock clockwise
    };
    Kind kind = Kind::Path;
    ColourValue colour = 0;
    int width = 1;
    std::vector<std::vector<QPointF>> subpaths; // Path
    QPointF centre;                             // Disc, Outline
    double radius = 0;
    // For a dashed path (one subpath) or outline: the dashes along it, and
    // its length; empty when solid.
    DashList dashes;
    double length = 0;
};

std::vector<VectorShape> vectorShapes(const DrawnList &list);

struct DrawnShape;

// The shapes of a list that grows, built as its drawn shapes come, so that
// a view following a drawing run converts each shape once: after adding a
// list's shapes in order, closed() followed by open() (when there is one)
// are the shapes vectorShapes gives for it.
class GrowingShapes {
public:
    // Starts at the list's pen position, with no shapes.
    explicit GrowingShapes(const DrawnList &list);
    ~GrowingShapes();
    GrowingShapes(const GrowingShapes &) = delete;
    GrowingShapes &operator=(const GrowingShapes &) = delete;

    void add(const DrawnShape &shape);
    // The shapes that later ones can no longer change.
    const std::vector<VectorShape> &closed() const;
    // The path the next shapes may still continue (only ever by points at
    // its end, or by its dashes there), or null.
    const VectorShape *open() const;

private:
    struct Builder;
    std::unique_ptr<Builder> m_builder;
};

// Where the marks of a drawn shape begin among the vector shapes: in shape
// `shape`, and for a path at its point `point` (counted over all its
// subpaths): the segments ending at that point or after it come from that
// drawn shape or later ones. An animation draws a path over several frames
// by these places.
struct ShapePlace {
    std::size_t shape = 0;
    std::size_t point = 0;
};

// The same shapes, and in *places the place of each of `cuts` (indices into
// the list's shapes, in increasing order).
std::vector<VectorShape> vectorShapes(const DrawnList &list, const std::vector<std::size_t> &cuts,
                                      std::vector<ShapePlace> *places);

// The dashes of a dashed path, each a polyline along it; a dash of length 0
// is one point (a dot). Empty for a solid path. When `segments` is given it
// gets the segment of the path each dash starts on (its polyline's points
// after the first are the path's points that follow it).
std::vector<std::vector<QPointF>> dashPieces(const VectorShape &path,
                                             std::vector<std::size_t> *segments = nullptr);

} // namespace rsx
