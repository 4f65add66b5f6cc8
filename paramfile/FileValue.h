#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rsx {

// One value of a parameter file as it stands in the stream, before it is
// converted for the control it goes to.
struct FileValue {
    enum class Form { Text, Boolean, Number };

    Form form = Form::Text;
    bool quoted = false;  // text written between double quotes
    std::string text;     // the characters as read: no quotes, no surrounding spaces
    bool boolean = false; // #TRUE# or #FALSE#, when form is Boolean
    std::string fault;    // why the value is malformed; empty when it is sound

    // Comparisons with the program's texts are exact; a number or a boolean
    // never equals a text, even one with the same characters.
    bool equalsText(std::string_view t) const { return form == Form::Text && text == t; }
};

// Splits the stream into values. Spaces before a value are skipped; a comma or
// a line end (CR LF, or a lone LF or CR) ends it. Nothing but spaces and line
// ends left counts as the end of the file. At most maxValues values are taken;
// the rest of the stream is not looked at.
std::vector<FileValue> splitValues(std::string_view stream, std::size_t maxValues);

// Converting a value to a whole number: a number, or a text holding one
// (optional spaces, an optional minus sign, digits).
enum class Conversion { Ok, Empty, NotANumber, OutOfRange };

Conversion toInt16(const FileValue &v, int &out);
Conversion toInt32(const FileValue &v, std::int32_t &out);
// 0 gives false and any other whole number true, however large; a boolean
// gives itself.
Conversion toFlag(const FileValue &v, bool &out);

// The value as a caption shows it: a text as it is, a number as its decimal
// digits. A boolean has no caption form.
bool toCaption(const FileValue &v, std::string &out);

// How the value is quoted in messages: texts in double quotes, the rest as
// written; a long value is cut after 40 characters.
std::string displayForm(const FileValue &v);

} // namespace rsx
