#pragma once

#include "DesignParameters.h"

namespace rsxtest {

// A field's value as the tests set it: a number (sliders, check boxes,
// option groups, colours) or a text (the option captions).
inline rsx::FieldValue number(int value)
{
    rsx::FieldValue v;
    v.number = value;
    return v;
}

inline rsx::FieldValue text(const char *value)
{
    rsx::FieldValue v;
    v.text = value;
    return v;
}

} // namespace rsxtest
