// Feeds arbitrary bytes to the reader of the design a picture carries: a
// PNG's text chunks read by hand, an SVG's metadata, a PDF's XMP packet
// (scripts/fuzz gives each kind a corpus of its own). Besides crashes and
// undefined behaviour it checks that what is found goes on to the .rsx
// reader as Load hands it over.
#include "DesignText.h"
#include "FuzzExpect.h"
#include "ParameterReader.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using rsx::fuzz::expect;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<std::string> design = rsx::designInPicture(bytes);
    if (!design)
        return 0;
    const rsx::LoadResult r = rsx::readParameters(*design);
    expect(r.ok() || !r.problem.empty(), "a refused design says why");
    return 0;
}
