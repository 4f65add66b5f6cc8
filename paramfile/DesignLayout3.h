#pragma once

#include "DesignExtras.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rsx {

// Layout 3.0, for a design with settings beyond the classic panel:
//
//   "ROSETRIX DESIGN","3.0"        the header: a text where 2.5 has its large wheel
//   ...                            the ten lines of layout 2.5, as it writes them
//   "PIECE","RACETRACK"            a keyword and its value, one setting a line
//   ...
//   "END"
//
// Every line ends in CR LF. A keyword line the file leaves out keeps the
// setting's start-up value; an unknown keyword, a keyword given twice or a
// file without its END line is refused whole. The piece's path and its id
// are texts in which '%', '"', control characters and bytes above 126 stand
// as '%' and two hex digits, so path data keeps its tabs and line breaks.

inline constexpr char kDesignHeader[] = "ROSETRIX DESIGN";
inline constexpr char kNewestLayout[] = "3.0";
// Path data makes a 3.0 file larger than a classic one (whose bound stays
// kMaxParameterFileSize); a few thousand points of an outline fit well.
constexpr std::size_t kMaxDesignFileSize = 1024 * 1024;

// The colour flow's ranges (the piece's are the engine's pieceProblem).
inline constexpr int kMinFlowRepeats = 1;
inline constexpr int kMaxFlowRepeats = 100;
inline constexpr int kMinFlowPens = 2;
inline constexpr int kMaxFlowPens = 64;

// The layout named by the header the file starts with ("3.0", or whatever a
// later program wrote there); nothing when the file has no such header.
std::optional<std::string> headerLayout(std::string_view file);

// Whether that layout is newer than this program reads: its major and minor
// numbers above 3.0's (a layout that is no number counts as newer).
bool isNewerLayout(const std::string &layout);

// The header line, and the keyword lines with the END line, each ended by CR LF.
std::string layout3Header();
std::string formatExtras(const DesignExtras &extras);

// Reads the keyword lines that follow the classic lines (the first of them
// is line `firstLine` of the file) into `extras`; empty when they are
// sound and end with END, otherwise one sentence naming the line and what
// is wrong. Values are checked for their form and, for the colour flow,
// their range; the piece is Load's to check as a whole (pieceProblem).
std::string readExtras(std::string_view lines, int firstLine, DesignExtras &extras);

} // namespace rsx
