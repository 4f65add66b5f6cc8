#pragma once

#include "DesignParameters.h"

#include <array>
#include <cstdint>
#include <string>

namespace rsx {

// The values of a parameter file, by field. Save fills it from the panel;
// Load reads a file into it. Which value number holds which field, and in
// which form, is the field table's (and, for the older layouts, the reader's).
// Check box states are the boxes' integer states (0 clear, 1 ticked; a file
// may bring others, which only the check at apply time turns away). Colours
// are 32-bit values that a file may hold outside the ColourValue range for
// the same reason. Fields the file does not store keep 0 or an empty text.
struct ParameterValues {
    std::int32_t &operator[](Field f) { return m_numbers[index(f)]; }
    std::int32_t operator[](Field f) const { return m_numbers[index(f)]; }
    std::string &text(Field f) { return m_texts[index(f)]; }
    const std::string &text(Field f) const { return m_texts[index(f)]; }

    std::array<std::int32_t, 5> colours{};

    bool operator==(const ParameterValues &other) const;
    bool operator!=(const ParameterValues &other) const { return !(*this == other); }

private:
    static std::size_t index(Field f) { return static_cast<std::size_t>(f); }
    std::array<std::int32_t, kFieldCount> m_numbers{};
    std::array<std::string, kFieldCount> m_texts{};
};

// The values Save writes for a design held on the panel.
ParameterValues parameterValuesOf(const DesignParameters &design);

} // namespace rsx
