// Feeds arbitrary text, as UTF-8, to the reader of a design's text form
// ("rosetrix:" and the deflated .rsx text in base64url), as Paste design
// and --design-text hand it over. Besides crashes and undefined behaviour
// it checks that a design found is written back to a text that gives it
// again, and that only a text holding the prefix is called damaged.
#include "DesignText.h"
#include "FuzzExpect.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using rsx::fuzz::expect;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using Status = rsx::DesignInText::Status;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const rsx::DesignInText found = rsx::designFromText(text);
    const bool hasPrefix =
        text.contains(QLatin1String(rsx::kDesignTextPrefix), Qt::CaseInsensitive);
    expect(hasPrefix || found.status == Status::None, "no prefix, no design");
    expect(found.status == Status::Found || found.rsx.empty(), "only a design found has text");
    if (found.status != Status::Found)
        return 0;
    const rsx::DesignInText again = rsx::designFromText(rsx::designAsText(found.rsx));
    expect(again.status == Status::Found && again.rsx == found.rsx,
           "a design found comes back from its own text");
    return 0;
}
