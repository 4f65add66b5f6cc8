/*
 * Breaks a parameter stream into values and converts them. splitValues skips leading spaces and
 * lets readValue take one quoted or unquoted value, up to its comma or line end, and classify it
 * as Text, Boolean or Number; it then steps past the delimiter. The whole-number converters share
 * numberPart and toWhole, which accept a Number or a Text holding digits and check the result
 * against the target type's bounds without overflowing. toFlag and toCaption add their own rules,
 * and displayForm shortens a value for messages.
 */
#include "FileValue.h"

#include <limits>

namespace rsx {

namespace {

constexpr char kQuote = '"';

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Only spaces and CR or LF count as blank; a tab is a character, so it starts another value.
bool onlyBlankFrom(std::string_view s, std::size_t pos)
{
    for (; pos < s.size(); ++pos)
        if (s[pos] != ' ' && !isLineEnd(s[pos]))
            return false;
    return true;
}

// Moves past the comma or line end that ends a value; CR LF is one line end.
std::size_t skipDelimiter(std::string_view s, std::size_t pos)
{
    // pos is at a delimiter or at the end of the stream, as readValue returns it.
    if (pos >= s.size())
        return pos;
    if (s[pos] == '\r' && pos + 1 < s.size() && s[pos + 1] == '\n')
        return pos + 2;
    return pos + 1;
}

std::size_t findDelimiter(std::string_view s, std::size_t pos)
{
    while (pos < s.size() && s[pos] != ',' && !isLineEnd(s[pos]))
        ++pos;
    return pos;
}

// Trims spaces only; tabs stay part of the value.
std::string_view trimSpaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Allows one optional leading minus and needs at least one digit: "-12" passes, while "-", "+5",
// "1.5" and "" do not.
bool isNumberForm(std::string_view s)
{
    if (!s.empty() && s.front() == '-')
        s.remove_prefix(1);
    if (s.empty())
        return false;
    for (char c : s)
        if (!isDigit(c))
            return false;
    return true;
}

// Reads the value that starts at pos (spaces already skipped) and returns the
// position of its delimiter.
std::size_t readValue(std::string_view s, std::size_t pos, FileValue &v)
{
    // A quoted value runs to the next double quote, so a quote cannot appear inside it; a line end
    // before the closing quote is a fault.
    if (pos < s.size() && s[pos] == kQuote) {
        v.quoted = true;
        std::size_t close = pos + 1;
        while (close < s.size() && s[close] != kQuote && !isLineEnd(s[close]))
            ++close;
        if (close >= s.size() || s[close] != kQuote) {
            v.fault = "has no closing double quote";
            // Because the search for the delimiter starts at the opening quote, a comma inside the
            // unclosed quote ends the value there.
            return findDelimiter(s, pos);
        }
        // Digits in quotes stay Text, with quoted set, so a quoted "5" is not a Number, though the
        // converters still read its digits.
        v.text = std::string(s.substr(pos + 1, close - pos - 1));
        const std::size_t end = findDelimiter(s, close + 1);
        if (!trimSpaces(s.substr(close + 1, end - close - 1)).empty())
            v.fault = "holds characters after its closing double quote";
        return end;
    }
    // An unquoted value is trimmed; an empty one, as between two commas, is an empty Text. #TRUE#
    // and #FALSE# must match exactly, in capitals.
    const std::size_t end = findDelimiter(s, pos);
    const std::string_view raw = trimSpaces(s.substr(pos, end - pos));
    v.text = std::string(raw);
    if (raw.find(kQuote) != std::string_view::npos)
        v.fault = "holds a stray double quote";
    else if (raw == "#TRUE#" || raw == "#FALSE#") {
        v.form = FileValue::Form::Boolean;
        v.boolean = raw == "#TRUE#";
    } else if (isNumberForm(raw))
        v.form = FileValue::Form::Number;
    return end;
}

// The digits of a number or of a text holding one, with its sign.
bool numberPart(const FileValue &v, std::string_view &digits, bool &negative)
{
    if (v.form == FileValue::Form::Boolean)
        return false;
    // A Text is trimmed before its digits are checked, so " 42 " reads as 42.
    std::string_view s = trimSpaces(v.text);
    negative = !s.empty() && s.front() == '-';
    if (negative)
        s.remove_prefix(1);
    if (!isNumberForm(s))
        return false;
    digits = s;
    return true;
}

Conversion toWhole(const FileValue &v, long long lo, long long hi, long long &out)
{
    std::string_view digits;
    bool negative = false;
    // Empty is returned only for a Text holding nothing but spaces; every other non-number, a
    // boolean included, is NotANumber.
    if (!numberPart(v, digits, negative))
        return v.form == FileValue::Form::Text && trimSpaces(v.text).empty()
                   ? Conversion::Empty
                   : Conversion::NotANumber;
    // The magnitude, capped so that no digit string can overflow it.
    constexpr unsigned long long kCap = 1ULL << 63;
    unsigned long long magnitude = 0;
    for (char c : digits) {
        // Checking before the multiply keeps magnitude * 10 + 9 below 2^64. The cap of 2^63 is the
        // size of the most negative long long, so leading zeros cost nothing ("00005" stays 5) and
        // any longer number is OutOfRange.
        if (magnitude > kCap / 10)
            return Conversion::OutOfRange;
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
        if (magnitude > kCap)
            return Conversion::OutOfRange;
    }
    // 0ULL - lo is the size of a negative lower bound. For int16 the limits are 32768 below zero
    // and 32767 above it, so "-32768" converts and "32768" is OutOfRange.
    const unsigned long long limit =
        negative ? 0ULL - static_cast<unsigned long long>(lo) : static_cast<unsigned long long>(hi);
    if (magnitude > limit)
        return Conversion::OutOfRange;
    // Negating in unsigned arithmetic lets a magnitude of 2^63 become the most negative long long
    // without signed overflow.
    out = negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
    return Conversion::Ok;
}

} // namespace

std::vector<FileValue> splitValues(std::string_view s, std::size_t maxValues)
{
    std::vector<FileValue> values;
    std::size_t pos = 0;
    // A trailing comma or trailing blank lines add no value: "a," gives one value, while "a,,b"
    // gives three, the middle one an empty Text.
    while (values.size() < maxValues && !onlyBlankFrom(s, pos)) {
        while (pos < s.size() && s[pos] == ' ')
            ++pos;
        FileValue v;
        // readValue returns the delimiter's position, and skipDelimiter steps past it, taking CR
        // LF as one.
        pos = skipDelimiter(s, readValue(s, pos, v));
        values.push_back(std::move(v));
    }
    return values;
}

Conversion toInt16(const FileValue &v, int &out)
{
    long long value = 0;
    const Conversion c = toWhole(v, std::numeric_limits<std::int16_t>::min(),
                                 std::numeric_limits<std::int16_t>::max(), value);
    // out keeps its old value unless the conversion succeeds, here and in toInt32.
    if (c == Conversion::Ok)
        out = static_cast<int>(value);
    return c;
}

Conversion toInt32(const FileValue &v, std::int32_t &out)
{
    long long value = 0;
    const Conversion c = toWhole(v, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max(), value);
    if (c == Conversion::Ok)
        out = static_cast<std::int32_t>(value);
    return c;
}

Conversion toFlag(const FileValue &v, bool &out)
{
    if (v.form == FileValue::Form::Boolean) {
        out = v.boolean;
        return Conversion::Ok;
    }
    std::string_view digits;
    bool negative = false;
    if (!numberPart(v, digits, negative))
        return trimSpaces(v.text).empty() ? Conversion::Empty : Conversion::NotANumber;
    // Any nonzero digit gives true, with no range limit: "-000" is false, and a 30-digit number
    // with a nonzero digit is true.
    out = digits.find_first_not_of('0') != std::string_view::npos;
    return Conversion::Ok;
}

bool toCaption(const FileValue &v, std::string &out)
{
    switch (v.form) {
    case FileValue::Form::Boolean:
        return false;
    case FileValue::Form::Text:
        out = v.text;
        return true;
    case FileValue::Form::Number: {
        long long value = 0;
        // A number too long for any integer keeps the digits it was written with.
        if (toWhole(v, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(),
                    value) == Conversion::Ok)
            out = std::to_string(value);
        else
            out = v.text;
        return true;
    }
    }
    return false;
}

std::string displayForm(const FileValue &v)
{
    // A message box quotes no more than the start of a long value.
    constexpr std::size_t kShown = 40;
    std::string shown = v.text.size() > kShown ? v.text.substr(0, kShown) + "..." : v.text;
    // An unquoted word has the Text form as well, so it is shown in quotes too.
    if (v.form == FileValue::Form::Text)
        return '"' + shown + '"';
    return shown;
}

} // namespace rsx
