#pragma once

// A property a fuzz target checks beyond crashes and undefined behaviour:
// a broken one ends the run as a finding, with what broke.

#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>

namespace rsx::fuzz {

inline void expect(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        __sanitizer_report_error_summary(what);
        std::abort();
    }
}

} // namespace rsx::fuzz
