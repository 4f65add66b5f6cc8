#include "ParameterValues.h"

namespace rsx {

bool ParameterValues::operator==(const ParameterValues &other) const
{
    return m_numbers == other.m_numbers && m_texts == other.m_texts && colours == other.colours;
}

ParameterValues parameterValuesOf(const DesignParameters &d)
{
    ParameterValues v;
    for (const FieldInfo &f : designFields()) {
        if (!f.stored())
            continue;
        if (f.intMember)
            v[f.id] = d.*f.intMember;
        if (f.flagMember)
            v[f.id] = d.*f.flagMember ? 1 : 0;
        if (f.colourMember)
            v[f.id] = d.*f.colourMember;
        if (f.textMember)
            v.text(f.id) = d.*f.textMember;
    }
    v.colours = d.colours;
    // Only WITHIN counts as within; anything else the panel holds is EACH.
    v.text(Field::ColourMode) = d.colourmode == text::kWithin ? text::kWithin : text::kEach;
    return v;
}

} // namespace rsx
