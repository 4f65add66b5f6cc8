#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rsx {

// SVG path data read as the outline of a fixed piece.
//
// Every command of the SVG path syntax is read (M L H V C S Q T A Z, absolute
// and relative, repeated parameters, numbers with exponents, flags without
// separators). The data must hold one outline: a first subpath that is
// closed (by Z, or by ending where it started) and anything after it only
// moves without drawing; a second drawn outline (a hole, another part) is
// refused rather than dropped without a word, since a piece has one rim. An
// SVG file's reader keeps the first outline of a path itself (firstOutline).
// Curves are flattened to within a thousandth of the outline's size; the
// polygon must not cross or touch itself and must enclose an area. It is then
// turned right way up (SVG's y runs downwards), run through counter-clockwise,
// centred on the centre of its area and scaled to the perimeter 2π.

constexpr std::size_t kMaxPathText = 100000; // characters of path data
constexpr int kMaxPathCommands = 5000;       // commands, counting repeats
constexpr int kMaxPathPoints = 4000;         // points of the flattened outline

// One corner of the flattened outline: smooth where a curve was flattened
// (the outline rounds it fully, back into a curve), not smooth where the
// path data has a corner between two commands (rounded only slightly).
struct PathVertex {
    double x = 0;
    double y = 0;
    bool smooth = false;
};

struct PiecePath {
    std::vector<PathVertex> points; // closed (the first is not repeated), counter-clockwise
    std::string problem;            // empty when the data is a usable outline
};

PiecePath readPiecePath(std::string_view data);

// The first subpath that draws, as absolute path data (M, L, C, Q, A, and Z
// when it was closed by one); empty when the data cannot be read or draws
// nothing (readPiecePath says why).
std::string firstOutline(std::string_view data);

// For reading a piece from a file's path: replaces the data by its first
// outline when it has one, and says what keeps that from being a piece
// (empty when nothing does).
std::string keepPieceOutline(std::string &data);

} // namespace rsx
