#pragma once

#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace rsx {

struct VectorShape;

// A shape as the smooth filler draws it, in image pixels: a capsule (the
// points within `half` of a segment: a stroke's segment with its round caps
// and joins, a dot when both ends are one) or a ring (a circle stroked
// `half` either side of its radius).
struct SmoothPiece {
    enum class Kind : std::uint8_t { Capsule, Ring };
    Kind kind = Kind::Capsule;
    QRgb colour = 0;
    float x0 = 0, y0 = 0;     // a capsule's first end; a ring's centre
    float x1 = 0, y1 = 0;     // a capsule's other end
    float half = 0;           // half the pen's width
    float radius = 0;         // a ring's
    int top = 0, bottom = -1; // the rows it can reach
};

// The shapes as pieces, in order, for a picture `width` x `height` pixels
// with canvas pixels scaled `scaleX` by `scaleY`; dashes become pieces of
// their own, dashed arcs polylines close to them, and pieces that cannot
// reach the picture are left out.
std::vector<SmoothPiece> smoothPieces(const std::vector<VectorShape> &shapes, double scaleX,
                                      double scaleY, int width, int height);

struct ShapePlace;

// The same pieces, and in *cuts, for each of `places` (in order), how many
// of the pieces come before it: the pieces of what was drawn before a place
// are the first ones, so a picture can be filled part by part.
std::vector<SmoothPiece> smoothPieces(const std::vector<VectorShape> &shapes, double scaleX,
                                      double scaleY, int width, int height,
                                      const std::vector<ShapePlace> &places,
                                      std::vector<std::size_t> *cuts);

// Where pieces go: canvas pixels scaled `scaleX` by `scaleY`, then moved
// so that the scaled point (originX, originY) is the picture's top left, in
// a picture `width` x `height` pixels. A view shows any part of a drawing at
// any size this way.
struct PieceFrame {
    double scaleX = 1;
    double scaleY = 1;
    double originX = 0;
    double originY = 0;
    int width = 0;
    int height = 0;
};

// The pieces of `shapes` in the frame, and in *cuts where each of `places`
// is among them, as above.
std::vector<SmoothPiece> smoothPieces(const std::vector<VectorShape> &shapes,
                                      const PieceFrame &frame,
                                      const std::vector<ShapePlace> &places,
                                      std::vector<std::size_t> *cuts);

// Pieces gathered a shape at a time, in a frame: adding shapes in order and
// taking them gives smoothPieces of them all. A path can be added from a
// point on (counted over its subpaths): only its segments ending at that
// point or after it, the rest having been added before; then filling the
// pieces of a growing path as it grows gives the pixels of filling it once.
class SmoothPieceList {
public:
    explicit SmoothPieceList(const PieceFrame &frame);
    ~SmoothPieceList();
    SmoothPieceList(const SmoothPieceList &) = delete;
    SmoothPieceList &operator=(const SmoothPieceList &) = delete;

    // `from` > 0 is for a path only; other shapes have nothing after it.
    void add(const VectorShape &shape, std::size_t from = 0);
    // Room for `pieces` more pieces, so that a long list is not moved as it
    // grows.
    void reserve(std::size_t pieces);
    // The pieces so far, in order; the list starts empty again.
    std::vector<SmoothPiece> take();

private:
    struct List;
    PieceFrame m_frame;
    std::unique_ptr<List> m_list;
};

} // namespace rsx
