/*
 * Writes and reads the keyword lines of layout 3.0 and recognises its header line. formatExtras
 * emits the piece and colour-flow settings in kKeywords order, escapes the path texts and ends
 * with an END line. readExtras splits the text into lines and each line into values, matches the
 * keyword to a Key, and lets a LineReader check and convert the value into a scratch DesignExtras.
 * Key, kKeywords and each choice array share their order, so an index found in one is used
 * directly in the other. headerLayout and isNewerLayout judge from the first line whether the
 * layout is one this code reads.
 */
#include "DesignLayout3.h"

#include "FileValue.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace rsx {

namespace {

constexpr const char *kLineEnd = "\r\n";
constexpr const char *kEnd = "END";

// The texts a choice takes, in the order of its enum.
constexpr std::array<const char *, 5> kForms{"CIRCLE", "RACETRACK", "OVAL", "POLYGON", "PATH"};
constexpr std::array<const char *, 4> kFlowBy{"OFF", "DISTANCE", "LAP", "CURVE"};
constexpr std::array<const char *, 2> kFlowColours{"PALETTE", "HUES"};
constexpr std::array<const char *, 2> kFlowShapes{"SAW TOOTH", "THERE AND BACK"};

// Every keyword line, in the order Save writes them.
enum class Key {
    Piece,
    Straight,
    Aspect,
    Sides,
    Roundness,
    Pull,
    Turn,
    PathId,
    Path,
    Flow,
    FlowColours,
    FlowShape,
    FlowRepeats,
    FlowPens,
};
// A keyword's position here is its Key value: readExtras casts the index that choiceIndex finds
// straight to Key, and formatExtras looks texts up by Key, so an entry added here needs its
// enumerator at the same place.
constexpr std::array<const char *, 14> kKeywords{
    "PIECE",   "STRAIGHT", "ASPECT", "SIDES",        "ROUNDNESS",  "PULL",         "TURN",
    "PATH ID", "PATH",     "FLOW",   "FLOW COLOURS", "FLOW SHAPE", "FLOW REPEATS", "FLOW PENS"};

// The index must be a position of texts; callers pass an enum value, which the matching array
// covers in enum order.
template <std::size_t N> const char *choiceText(const std::array<const char *, N> &texts, int index)
{
    return texts[static_cast<std::size_t>(index)];
}

// The match is exact and case-sensitive, so "racetrack" finds nothing; -1 means no text matched,
// which callers turn into a message.
template <std::size_t N>
int choiceIndex(const std::array<const char *, N> &texts, std::string_view text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (text == texts[i])
            return static_cast<int>(i);
    return -1;
}

// Joins the texts for a message, each quoted, with commas and an "or" before the last. For
// kFlowBy, i runs 0 to 3 and adds "", ", ", ", " and " or ", giving "OFF", "DISTANCE", "LAP" or
// "CURVE".
template <std::size_t N> std::string choiceList(const std::array<const char *, N> &texts)
{
    std::string list;
    for (std::size_t i = 0; i < N; ++i) {
        list += i == 0 ? "" : i + 1 == N ? " or " : ", ";
        list += '"' + std::string(texts[i]) + '"';
    }
    return list;
}

// These are control bytes, bytes above 126, the double quote that would end the value, and '%'
// itself, which would otherwise read back as the start of an escape.
bool needsEscape(unsigned char b)
{
    return b < 32 || b > 126 || b == '"' || b == '%';
}

// Each such byte becomes '%' and two uppercase hex digits, high nibble first: a tab (9) becomes
// %09 and a '%' (37) becomes %25. Every other character passes unchanged, so unescaped reverses
// this exactly.
std::string escaped(const std::string &text)
{
    constexpr const char *kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (needsEscape(b)) {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Either case is accepted, so a hand-edited file with lowercase digits reads the same as what
// escaped writes; -1 marks a non-hex character.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Rebuilds the bytes that escaped wrote, so "%41" gives 'A' and i then moves past both digits. It
// returns false when a '%' lacks two hex digits after it, including a '%' one or two characters
// from the end; the i + 2 check keeps both reads inside the text. out may then hold a partial
// text, which readExtras drops with its scratch copy.
bool unescaped(std::string_view text, std::string &out)
{
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        if (low < 0)
            return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// The value goes between the quotes as given, so callers pass either a choice text or an escaped
// text, and neither can hold a double quote.
std::string textLine(const char *key, const std::string &value)
{
    return '"' + std::string(key) + "\",\"" + value + '"' + kLineEnd;
}

std::string numberLine(const char *key, int value)
{
    return '"' + std::string(key) + "\"," + std::to_string(value) + kLineEnd;
}

// The file's lines from `text`, split where the value splitter ends a line:
// CR LF, or a lone LF or CR.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        lines.push_back(text.substr(start, end - start));
        // CR LF is one break, so line numbers match the file, and a break at the very end adds no
        // empty line: "A\r\n\r\nB\r\n" gives "A", "" and "B".
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

// Carries the file's line number and the keyword the line starts with, so each check returns its
// message already naming the line, or an empty string on success. number and choice write out only
// on success.
class LineReader {
public:
    LineReader(int lineNumber, std::string keyword)
        : m_line(lineNumber), m_keyword(std::move(keyword))
    {
    }

    std::string problem(const std::string &what) const
    {
        return "Line " + std::to_string(m_line) + " (" + m_keyword + ") " + what + ".";
    }

    std::string number(const FileValue &v, int &out, int lowest, int highest) const
    {
        std::int32_t n = 0;
        // Only the Number form is taken: a quoted "5" is Text and is refused here, although
        // toInt32 would read it. A Number whose digits do not fit 32 bits fails the conversion and
        // gets the same message.
        if (v.form != FileValue::Form::Number || toInt32(v, n) != Conversion::Ok)
            return problem("should hold a whole number but holds " + displayForm(v));
        // Both bounds are inclusive.
        if (n < lowest || n > highest)
            return problem("holds " + std::to_string(n) + ", outside its range " +
                           std::to_string(lowest) + " to " + std::to_string(highest));
        out = n;
        return {};
    }

    // Numbers of the piece are checked by the engine as a whole; any whole
    // number of 32 bits is read here.
    std::string pieceNumber(const FileValue &v, int &out) const
    {
        // With the whole 32-bit range as bounds, the range check never fails, so only the value's
        // form is checked here.
        return number(v, out, std::numeric_limits<std::int32_t>::min(),
                      std::numeric_limits<std::int32_t>::max());
    }

    template <typename E, std::size_t N>
    std::string choice(const FileValue &v, const std::array<const char *, N> &texts, E &out) const
    {
        // Quoted and unquoted text both qualify, because an unquoted word that is neither a number
        // nor a boolean is Text too. Numbers and booleans give -1, and the message then lists the
        // choices.
        const int i = v.form == FileValue::Form::Text ? choiceIndex(texts, v.text) : -1;
        if (i < 0)
            return problem("holds " + displayForm(v) + ", none of " + choiceList(texts));
        out = static_cast<E>(i);
        return {};
    }

    std::string text(const FileValue &v, std::string &out) const
    {
        // Unlike a choice, a text must be quoted, so an unquoted word is refused.
        if (v.form != FileValue::Form::Text || !v.quoted)
            return problem("should hold a quoted text but holds " + displayForm(v));
        if (!unescaped(v.text, out))
            return problem("holds a % that is not followed by two hex digits");
        return {};
    }

private:
    int m_line;
    std::string m_keyword;
};

std::string readValue(Key key, const LineReader &line, const FileValue &v, DesignExtras &x)
{
    PieceSettings &p = x.piece;
    ColourFlow &f = x.flow;
    // Each case hands one field of the scratch settings to the check its kind needs; only the
    // flow's repeats and pens get ranges here.
    switch (key) {
    case Key::Piece:
        return line.choice(v, kForms, p.form);
    case Key::Straight:
        return line.pieceNumber(v, p.straight);
    case Key::Aspect:
        return line.pieceNumber(v, p.aspect);
    case Key::Sides:
        return line.pieceNumber(v, p.sides);
    case Key::Roundness:
        return line.pieceNumber(v, p.roundness);
    case Key::Pull:
        return line.pieceNumber(v, p.pull);
    case Key::Turn:
        return line.pieceNumber(v, p.turn);
    case Key::PathId:
        return line.text(v, p.pathId);
    case Key::Path:
        return line.text(v, p.path);
    case Key::Flow:
        return line.choice(v, kFlowBy, f.by);
    case Key::FlowColours:
        return line.choice(v, kFlowColours, f.colours);
    case Key::FlowShape:
        return line.choice(v, kFlowShapes, f.shape);
    case Key::FlowRepeats:
        return line.number(v, f.repeats, kMinFlowRepeats, kMaxFlowRepeats);
    case Key::FlowPens:
        return line.number(v, f.pens, kMinFlowPens, kMaxFlowPens);
    }
    // Reached only by a Key value outside the enumerators, which readExtras never produces.
    return {};
}

// The layout's major and minor numbers; false when it is no "M.N".
bool layoutNumbers(const std::string &layout, long &major, long &minor)
{
    // The major and minor parts may each have 1 to 6 digits, and with digits only stol cannot
    // overflow. "3.0" gives 3 and 0. "3", ".5" and "3." give false, and "3.0.1" fails at the digit
    // check on its second dot.
    const std::size_t dot = layout.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == layout.size() || dot > 6 ||
        layout.size() - dot > 7)
        return false;
    for (std::size_t i = 0; i < layout.size(); ++i)
        if (i != dot && (layout[i] < '0' || layout[i] > '9'))
            return false;
    major = std::stol(layout.substr(0, dot));
    minor = std::stol(layout.substr(dot + 1));
    return true;
}

} // namespace

std::optional<std::string> headerLayout(std::string_view file)
{
    // Only the first line is looked at, and at most three of its values. The first value's text
    // must equal kDesignHeader, quoted or not; a header line with no second value gives an empty
    // layout rather than nothing.
    std::size_t end = 0;
    while (end < file.size() && file[end] != '\r' && file[end] != '\n')
        ++end;
    const std::vector<FileValue> values = splitValues(file.substr(0, end), 3);
    if (values.empty() || values[0].text != kDesignHeader)
        return std::nullopt;
    return values.size() > 1 ? values[1].text : std::string();
}

bool isNewerLayout(const std::string &layout)
{
    long major = 0;
    long minor = 0;
    // Layouts compare by number: "3.0", "03.00" and "2.5" are not newer, while "3.1" and "4.0"
    // are. "3" and "abc" fail layoutNumbers and so count as newer.
    if (!layoutNumbers(layout, major, minor))
        return true;
    return major > 3 || (major == 3 && minor > 0);
}

std::string layout3Header()
{
    return '"' + std::string(kDesignHeader) + "\",\"" + kNewestLayout + '"' + kLineEnd;
}

std::string formatExtras(const DesignExtras &x)
{
    const PieceSettings &p = x.piece;
    const ColourFlow &f = x.flow;
    auto key = [](Key k) { return kKeywords[static_cast<std::size_t>(k)]; };
    std::string out;
    // Numbers are written as they stand, unchecked. The choice texts need no escaping because they
    // hold only capitals and spaces.
    out += textLine(key(Key::Piece), choiceText(kForms, static_cast<int>(p.form)));
    out += numberLine(key(Key::Straight), p.straight);
    out += numberLine(key(Key::Aspect), p.aspect);
    out += numberLine(key(Key::Sides), p.sides);
    out += numberLine(key(Key::Roundness), p.roundness);
    out += numberLine(key(Key::Pull), p.pull);
    out += numberLine(key(Key::Turn), p.turn);
    // A piece that never had a path leaves both lines out.
    if (!p.pathId.empty())
        out += textLine(key(Key::PathId), escaped(p.pathId));
    if (!p.path.empty())
        out += textLine(key(Key::Path), escaped(p.path));
    out += textLine(key(Key::Flow), choiceText(kFlowBy, static_cast<int>(f.by)));
    out += textLine(key(Key::FlowColours), choiceText(kFlowColours, static_cast<int>(f.colours)));
    out += textLine(key(Key::FlowShape), choiceText(kFlowShapes, static_cast<int>(f.shape)));
    out += numberLine(key(Key::FlowRepeats), f.repeats);
    out += numberLine(key(Key::FlowPens), f.pens);
    // The END line holds the keyword alone, which is the form readExtras requires before it
    // accepts the file.
    out += '"' + std::string(kEnd) + '"' + kLineEnd;
    return out;
}

std::string readExtras(std::string_view text, int firstLine, DesignExtras &extras)
{
    // Settings are read into a scratch copy, and extras receives it only when the END line is
    // reached, so a refused file leaves extras as the caller had it. seen is indexed by Key to
    // refuse repeats.
    DesignExtras x;
    std::array<bool, kKeywords.size()> seen{};
    const std::vector<std::string_view> lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // i counts every line that splitLines gives, blank ones included, so number stays the
        // file's own line number.
        const int number = firstLine + static_cast<int>(i);
        const std::string_view line = lines[i];
        if (line.find_first_not_of(' ') == std::string_view::npos)
            continue; // a blank line an editor left
        // The line holds a non-space character, so splitValues returns at least one value and
        // front() has something to return. Taking at most three values is enough to tell a sound
        // line, which holds exactly two (END exactly one), from one with extra values.
        const std::vector<FileValue> values = splitValues(line, 3);
        const FileValue &keyword = values.front();
        const LineReader reader(number, keyword.text);
        // A malformed value anywhere on the line is reported before the keyword is looked at.
        for (const FileValue &v : values)
            if (!v.fault.empty())
                return reader.problem("holds a value that " + v.fault);
        if (keyword.form == FileValue::Form::Text && keyword.text == kEnd) {
            if (values.size() != 1)
                return reader.problem("holds more than its keyword");
            // Only blank lines may follow END; a final line break alone yields no further line.
            for (std::size_t j = i + 1; j < lines.size(); ++j)
                if (lines[j].find_first_not_of(' ') != std::string_view::npos)
                    return "Line " + std::to_string(firstLine + static_cast<int>(j)) +
                           " comes after the END line, which ends the file.";
            extras = x;
            return {};
        }
        const int k =
            keyword.form == FileValue::Form::Text ? choiceIndex(kKeywords, keyword.text) : -1;
        if (k < 0)
            return "Line " + std::to_string(number) + " starts with " + displayForm(keyword) +
                   ", which is no keyword of a design file.";
        if (values.size() != 2)
            return reader.problem("should hold one value after its keyword");
        if (seen[static_cast<std::size_t>(k)])
            return reader.problem("repeats a setting given before");
        seen[static_cast<std::size_t>(k)] = true;
        // readValue's message already names the line, and the read stops at the first faulty line.
        if (std::string problem = readValue(static_cast<Key>(k), reader, values[1], x);
            !problem.empty())
            return problem;
    }
    // Reached when the lines run out without an END, which includes an empty text.
    return "The file ends without its END line; it may have been cut short.";
}

} // namespace rsx
