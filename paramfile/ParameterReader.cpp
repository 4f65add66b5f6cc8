#include "ParameterReader.h"

#include "ColourValue.h"
#include "DesignLayout3.h"

#include <array>
#include <utility>
#include <vector>

namespace rsx {

namespace {

// The layouts of versions 1.9 and 2.0 differ from value 20 on; before that
// every layout is the field table's.
constexpr std::array<const char *, 12> kNames20{
    "design type",  "colour 1",     "colour 2",     "colour 3",    "colour 4",
    "colour 5",     "version mark", "unused value", "colour mode", "Automatic Small Wheel",
    "unused value", "unused value"};

constexpr std::array<const char *, 7> kNames19{"colour 1",           "colour 2", "colour 3",
                                               "colour 4",           "colour 5", "unused value",
                                               "colour mode enabled"};

std::string describe(const char *what, std::size_t position, std::string_view file)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < position; ++i)
        if (file[i] == '\n' || (file[i] == '\r' && (i + 1 >= file.size() || file[i + 1] != '\n')))
            ++line;
    return std::string(what) + " (byte " +
           std::to_string(static_cast<unsigned char>(file[position])) + " on line " +
           std::to_string(line) + ").";
}

// The file as a whole, before any value is looked at.
std::string fileProblem(std::string_view file, std::size_t largest = kMaxParameterFileSize)
{
    if (file.empty())
        return "The file is empty.";
    if (file.size() > largest && largest == kMaxParameterFileSize)
        return "The file is larger than " + std::to_string(largest / 1024) +
               " KB; a parameter file is a few hundred bytes.";
    if (file.size() > largest)
        return "The file is larger than " + std::to_string(largest / 1024 / 1024) +
               " MB, the most a design file holds.";
    for (std::size_t i = 0; i < file.size(); ++i) {
        const auto b = static_cast<unsigned char>(file[i]);
        if ((b < 32 && b != '\r' && b != '\n') || b > 126)
            return describe("The file is not plain text", i, file);
    }
    if (file.find_first_not_of(" \r\n") == std::string_view::npos)
        return "The file holds no values.";
    return {};
}

class Reader {
public:
    Reader(std::string_view file, LoadedDesign &design)
        : m_values(splitValues(file, kFileValueCount)), m_design(design)
    {
    }

    bool failed() const { return !m_problem.empty(); }
    const std::string &problem() const { return m_problem; }
    // Whether the file goes on after the values read so far.
    bool has(int n) const { return static_cast<std::size_t>(n) <= m_values.size(); }

    void setVersion(FileVersion v) { m_design.version = v; }

    // The value as read, or nullptr when it is missing or malformed (the
    // first such problem is kept).
    const FileValue *take(int n, const char *endNote = "")
    {
        if (failed())
            return nullptr;
        if (!has(n)) {
            m_problem = "The file ends before value " + label(n) + "." + endNote;
            return nullptr;
        }
        const FileValue &v = m_values[static_cast<std::size_t>(n - 1)];
        if (!v.fault.empty()) {
            m_problem = "Value " + label(n) + " " + v.fault + ".";
            return nullptr;
        }
        m_design.read[static_cast<std::size_t>(n)] = v;
        return &v;
    }

    void ignored(int n) { take(n); }

    void slider(int n, int &out, const char *endNote = "")
    {
        if (const FileValue *v = take(n, endNote))
            converted(n, *v, toInt16(*v, out), "-32768 to 32767");
    }

    void colour(int n, std::int32_t &out)
    {
        if (const FileValue *v = take(n))
            converted(n, *v, toInt32(*v, out), "-2147483648 to 2147483647");
    }

    void flag(int n, int &out)
    {
        bool on = false;
        if (const FileValue *v = take(n); v && converted(n, *v, toFlag(*v, on), ""))
            out = on ? 1 : 0;
    }

    void caption(int n, std::string &out)
    {
        if (const FileValue *v = take(n); v && !toCaption(*v, out))
            fail(n, "should be a text but is " + displayForm(*v));
    }

    void enabledState(int n, std::int32_t &out)
    {
        const FileValue *v = take(n);
        if (!v)
            return;
        if (v->form == FileValue::Form::Boolean)
            out = v->boolean ? 1 : 0;
        else
            fail(n, "should be #TRUE# or #FALSE# but is " + displayForm(*v));
    }

    void drawingMode(int n, std::string &out)
    {
        const FileValue *v = take(n);
        if (!v)
            return;
        if (v->form == FileValue::Form::Text && drawingModeOf(v->text) != DrawingMode::Other)
            out = v->text;
        else
            fail(n, "is " + displayForm(*v) + ", none of \"LINES\", \"DOTS\" and \"CIRCLES\"");
    }

    void fail(int n, const std::string &what)
    {
        if (!failed())
            m_problem = "Value " + label(n) + " " + what + ".";
    }

private:
    std::string label(int n) const
    {
        return std::to_string(n) + " (" + valueName(m_design.version, n) + ")";
    }

    bool converted(int n, const FileValue &v, Conversion c, const char *bits)
    {
        switch (c) {
        case Conversion::Ok:
            return true;
        case Conversion::Empty:
            fail(n, "is empty");
            break;
        case Conversion::NotANumber:
            fail(n, "should be a whole number but is " + displayForm(v));
            break;
        case Conversion::OutOfRange:
            fail(n, "is " + displayForm(v) + ", beyond the range " + bits);
            break;
        }
        return false;
    }

    std::vector<FileValue> m_values;
    LoadedDesign &m_design;
    std::string m_problem;
};

// One value stored where the field table puts it, read in the table's form.
void readStored(Reader &r, int n, ParameterValues &w, const char *endNote = "")
{
    const FieldInfo &f = *fieldAtFilePosition(n);
    switch (f.fileForm) {
    case FileForm::Number:
        r.slider(n, w[f.id], endNote);
        break;
    case FileForm::Colour:
        r.colour(n, f.kind == FieldKind::Colours
                        ? w.colours[static_cast<std::size_t>(n - f.filePosition)]
                        : w[f.id]);
        break;
    case FileForm::SmallFlag:
        r.flag(n, w[f.id]);
        break;
    case FileForm::Boolean:
        r.enabledState(n, w[f.id]);
        break;
    case FileForm::Text:
        r.caption(n, w.text(f.id));
        break;
    case FileForm::Keyword:
        if (const FileValue *v = r.take(n))
            w.text(f.id) = v->text;
        break;
    case FileForm::DrawingMode:
        r.drawingMode(n, w.text(f.id));
        break;
    case FileForm::None:
        break;
    }
}

// Values 1 to 19, the same in every layout.
void readCommon(Reader &r, ParameterValues &w)
{
    for (int n = 1; n < 20; ++n)
        readStored(r, n, w);
}

void readVersion19(Reader &r, ParameterValues &w)
{
    for (int i = 0; i < 5; ++i)
        r.colour(20 + i, w.colours[static_cast<std::size_t>(i)]);
    r.ignored(25);
    r.enabledState(26, w[Field::ColourModeEnabled]);
}

// Values 26 to 29 (or 31) of a version 2.0 file, after its mark.
void readVersion20(Reader &r, ParameterValues &w, bool percentMark)
{
    r.ignored(27);
    const FileValue *modeFlag = r.take(28);
    if (modeFlag)
        w.text(Field::ColourMode) = modeFlag->form == FileValue::Form::Boolean && modeFlag->boolean
                                        ? text::kWithin
                                        : text::kEach;
    r.flag(29, w[Field::AutoSmallWheel]);
    if (percentMark) {
        r.ignored(30);
        r.ignored(31);
    }
    w[Field::ColourModeEnabled] = 1;
}

// Values 26 to 37 of a version 2.5 file. Older 2.5 files end after value 30,
// 31 or 33; the position pair and the group from 34 on come whole or not at all.
void readVersion25(Reader &r, ParameterValues &w)
{
    for (int n = 26; n <= kFileValueCount; ++n) {
        const bool tailStart = n == 31 || n == 32 || n == 34;
        if (tailStart && !r.has(n))
            break;
        const char *note = n == 33   ? " X Pos and Y Pos are stored together."
                           : n >= 34 ? " Values 34 to 37 are stored together."
                                     : "";
        readStored(r, n, w, note);
    }
    if (w[Field::Division] < 1)
        w[Field::Division] = 1;
}

bool endsWithCycloid(const FileValue &v)
{
    constexpr std::string_view kCycloid = "CYCLOID";
    const std::string_view s = v.text;
    return s.size() >= kCycloid.size() && s.substr(s.size() - kCycloid.size()) == kCycloid;
}

// What stands where a layout holds no value: the start-up value of each
// field from value 20 on (the older layouts end early or keep others there),
// 0 or empty for the rest.
ParameterValues workingDefaults()
{
    ParameterValues w;
    for (const FieldInfo &f : designFields()) {
        if (f.filePosition < 20 || f.kind == FieldKind::Colours)
            continue;
        if (f.textMember)
            w.text(f.id) = f.startText;
        else
            w[f.id] = f.startNumber;
    }
    return w;
}

} // namespace

const char *versionText(FileVersion version)
{
    switch (version) {
    case FileVersion::V1_9:
        return "1.9";
    case FileVersion::V2_0:
        return "2.0";
    case FileVersion::V2_5:
        break;
    case FileVersion::V3_0:
        return "3.0";
    }
    return "2.5";
}

std::string valueName(FileVersion version, int n)
{
    if (n < 1 || n > kFileValueCount)
        return "value " + std::to_string(n);
    if (n >= 20) {
        const auto i = static_cast<std::size_t>(n - 20);
        if (version == FileVersion::V1_9 && i < kNames19.size())
            return kNames19[i];
        if (version == FileVersion::V2_0 && i < kNames20.size())
            return kNames20[i];
    }
    const FieldInfo &f = *fieldAtFilePosition(n);
    if (f.kind == FieldKind::Colours)
        return std::string(f.fileLabel) + ' ' + std::to_string(n - f.filePosition + 1);
    return f.fileLabel;
}

namespace {

std::string newerLayoutProblem(const std::string &layout, const std::string &reads)
{
    return "The file was saved by a newer Rosetrix (layout " + layout +
           ") and needs it to be loaded; " + reads;
}

// A 3.0 file: its header, the ten lines of a complete 2.5 file, and the
// keyword lines of the settings beyond the classic panel.
LoadResult readLayout3(std::string_view file, const std::string &layout)
{
    LoadResult result;
    if (std::string problem = fileProblem(file, kMaxDesignFileSize); !problem.empty()) {
        result.problem = std::move(problem);
        return result;
    }
    if (layout != kNewestLayout) {
        result.problem =
            isNewerLayout(layout)
                ? newerLayoutProblem(layout, "this Rosetrix reads layouts up to " +
                                                 std::string(kNewestLayout) + ".")
                : "The header names the layout \"" + layout + "\", which no Rosetrix has written.";
        return result;
    }
    // The classic lines end at the eleventh line end.
    constexpr int kClassicLines = 10;
    std::size_t classicStart = 0;
    std::size_t classicEnd = 0;
    int lineEnds = 0;
    for (std::size_t i = 0; i < file.size() && lineEnds <= kClassicLines; ++i) {
        if (file[i] != '\r' && file[i] != '\n')
            continue;
        if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n')
            ++i;
        ++lineEnds;
        if (lineEnds == 1)
            classicStart = i + 1;
        classicEnd = i + 1;
    }
    if (lineEnds <= kClassicLines) {
        result.problem = "The file ends within its ten lines of the classic panel.";
        return result;
    }
    const std::string_view classic = file.substr(classicStart, classicEnd - classicStart);
    result = readClassicParameters(classic);
    if (!result.ok())
        return result;
    if (!result.design->read[kFileValueCount] ||
        splitValues(classic, kFileValueCount + 1).size() != kFileValueCount) {
        result.design.reset();
        result.problem = "Lines 2 to 11 should hold the " + std::to_string(kFileValueCount) +
                         " values of the classic panel, no fewer and no more.";
        return result;
    }
    result.design->version = FileVersion::V3_0;
    if (std::string problem =
            readExtras(file.substr(classicEnd), kClassicLines + 2, result.design->extras);
        !problem.empty()) {
        result.design.reset();
        result.problem = std::move(problem);
    }
    return result;
}

} // namespace

LoadResult readParameters(std::string_view file)
{
    if (std::optional<std::string> layout = headerLayout(file))
        return readLayout3(file, *layout);
    return readClassicParameters(file);
}

LoadResult readClassicParameters(std::string_view file)
{
    LoadResult result;
    if (std::optional<std::string> layout = headerLayout(file.substr(0, 256))) {
        result.problem =
            newerLayoutProblem(*layout, "this reads only the classic layouts 1.9 to 2.5.");
        return result;
    }
    if (std::string problem = fileProblem(file); !problem.empty()) {
        result.problem = std::move(problem);
        return result;
    }
    LoadedDesign d;
    d.values = workingDefaults();
    Reader r(file, d);
    ParameterValues &w = d.values;

    readCommon(r, w);
    // Which layout this is shows in value 20: a design type ends in CYCLOID,
    // while version 1.9 has its first colour there.
    const FileValue *v20 = r.take(20);
    if (v20 && !endsWithCycloid(*v20)) {
        r.setVersion(FileVersion::V1_9);
        readVersion19(r, w);
    } else if (v20) {
        for (int n = 20; n < 26; ++n)
            readStored(r, n, w);
        const FileValue *mark = r.take(26);
        const bool percent = mark && mark->equalsText("%");
        if (mark && (percent || mark->equalsText("+"))) {
            r.setVersion(FileVersion::V2_0);
            readVersion20(r, w, percent);
        } else if (mark) {
            readVersion25(r, w);
        }
    }
    if (r.failed()) {
        result.problem = r.problem();
        return result;
    }
    result.design = std::move(d);
    return result;
}

} // namespace rsx
