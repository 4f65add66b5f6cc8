// Feeds arbitrary bytes as an SVG file to the reader of a piece's outline,
// with the engine's check. Besides crashes and undefined behaviour it checks
// that the reader gives a usable outline or a sentence, never both, and that
// an outline it gives is one the engine takes.
#include "FuzzExpect.h"
#include "PiecePath.h"
#include "SvgPathFile.h"

#include <cstddef>
#include <cstdint>

using rsx::fuzz::expect;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const QString &id : {QString(), QStringLiteral("piece")}) {
        const rsx::SvgPiecePath read =
            rsx::readSvgPiecePathFrom(bytes, QStringLiteral("fuzz.svg"), id, rsx::keepPieceOutline);
        expect(read.problem.isEmpty() != read.data.empty(), "an outline or a sentence, not both");
        if (read.problem.isEmpty()) {
            expect(rsx::readPiecePath(read.data).problem.empty(), "the engine takes the outline");
            expect(id.isEmpty() || read.id == id, "the path of the id asked for");
        }
    }
    return 0;
}
