#include "ParameterWriter.h"

#include "DesignLayout3.h"

#include <string_view>

namespace rsx {

namespace {

constexpr const char *kLineEnd = "\r\n";

bool storableText(std::string_view s)
{
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || b > 126 || c == '"')
            return false;
    }
    return true;
}

bool endsWith(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

class Line {
public:
    Line &number(long long n)
    {
        separate();
        m_text += std::to_string(n);
        return *this;
    }
    Line &text(const std::string &s)
    {
        separate();
        m_text += '"' + s + '"';
        return *this;
    }
    Line &boolean(bool b)
    {
        separate();
        m_text += b ? "#TRUE#" : "#FALSE#";
        return *this;
    }
    std::string end() { return m_text + kLineEnd; }

private:
    void separate()
    {
        if (!m_first)
            m_text += ',';
        m_first = false;
    }
    std::string m_text;
    bool m_first = true;
};

} // namespace

std::string unwritableReason(const ParameterValues &v)
{
    for (const FieldInfo &f : designFields()) {
        if (!f.stored() || f.kind != FieldKind::Text)
            continue;
        if (!storableText(v.text(f.id)))
            return "The " + std::string(f.fileLabel) +
                   " holds a character that a parameter file cannot store "
                   "(a double quote, a control character or a character outside ASCII).";
    }
    const std::string &mode = v.text(Field::DrawingMode);
    if (drawingModeOf(mode) == DrawingMode::Other)
        return "The drawing mode \"" + mode + "\" is none of LINES, DOTS and CIRCLES.";
    // The reader tells the layouts apart by this ending.
    const std::string &type = v.text(Field::DesignType);
    if (!endsWith(type, "CYCLOID"))
        return "The design type \"" + type + "\" does not end in CYCLOID.";
    return {};
}

std::string formatParameters(const ParameterValues &v)
{
    // The value numbers that end a line of the file.
    constexpr int kLineEnds[] = {7, 16, 20, 23, 26, 28, 31, 33, 35, 37};
    std::string file;
    Line line;
    int position = 1;
    for (int end : kLineEnds) {
        for (; position <= end; ++position) {
            const FieldInfo *f = fieldAtFilePosition(position);
            switch (f->fileForm) {
            case FileForm::Text:
            case FileForm::Keyword:
            case FileForm::DrawingMode:
                line.text(v.text(f->id));
                break;
            case FileForm::Boolean:
                line.boolean(v[f->id] != 0);
                break;
            case FileForm::Colour:
                line.number(f->kind == FieldKind::Colours
                                ? v.colours[static_cast<std::size_t>(position - f->filePosition)]
                                : v[f->id]);
                break;
            case FileForm::Number:
            case FileForm::SmallFlag:
            case FileForm::None:
                line.number(v[f->id]);
                break;
            }
        }
        file += line.end();
        line = Line();
    }
    return file;
}

std::string unwritableReason(const ParameterValues &values, const DesignExtras &extras)
{
    if (std::string reason = unwritableReason(values); !reason.empty())
        return reason;
    if (!extras.isClassic() && formatDesign(values, extras).size() > kMaxDesignFileSize)
        return "The piece's path is too long for a design file, which holds at most " +
               std::to_string(kMaxDesignFileSize / 1024 / 1024) + " MB.";
    return {};
}

std::string formatDesign(const ParameterValues &values, const DesignExtras &extras)
{
    if (extras.isClassic())
        return formatParameters(values);
    return layout3Header() + formatParameters(values) + formatExtras(extras);
}

} // namespace rsx
