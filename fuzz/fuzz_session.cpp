// Feeds arbitrary bytes to the readers of the session kept on disk, the
// index (FUZZ_SESSION_INDEX) or a step (FUZZ_SESSION_STEP), as the start-up
// after a crash reads them. A file ends with a hash of its content, which
// mutated bytes almost never match; so each input is read twice: as a whole
// file, and as the content of one, sealed with the file's mark and the
// right hash, which takes the fuzzer to the parser behind the hash. Besides
// crashes and undefined behaviour it checks that what is read is written
// back to a file that reads the same.
#include "FuzzExpect.h"
#include "SessionFiles.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <sanitizer/common_interface_defs.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using rsx::fuzz::expect;

namespace {

// libpng prints what is wrong with a damaged thumbnail on the standard error,
// which scripts/fuzz closes for this target (-close_fd_mask=2): a broken
// rule is told through the sanitizers' report, which libFuzzer keeps.
constexpr qsizetype kMarkSize = 8;

// `payload` as a whole file of the kind `empty` (a file of that kind
// written with nothing in it) is: its mark, the payload and the hash.
QByteArray sealed(const QByteArray &empty, const QByteArray &payload)
{
    return empty.first(kMarkSize) + payload +
           QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
}

#if defined(FUZZ_SESSION_INDEX)

void read(const QByteArray &file)
{
    const std::optional<rsx::SessionIndex> index = rsx::decodeSessionIndex(file);
    if (!index)
        return;
    expect(index->current >= -1 && index->current < int(index->serials.size()),
           "the current step is one of the steps, or none");
    const std::optional<rsx::SessionIndex> again =
        rsx::decodeSessionIndex(rsx::encodeSessionIndex(*index));
    expect(bool(again), "an index read is written back to one that reads");
    expect(again->stepsRecorded == index->stepsRecorded && again->current == index->current &&
               again->dropped == index->dropped && again->panelDesign == index->panelDesign &&
               again->serials == index->serials,
           "an index reads the same after being written back");
}

const QByteArray &emptyFile()
{
    static const QByteArray empty = rsx::encodeSessionIndex({});
    return empty;
}

#elif defined(FUZZ_SESSION_STEP)

void read(const QByteArray &file)
{
    const std::optional<rsx::HistoryStep> step = rsx::decodeSessionStep(file);
    if (!step)
        return;
    const std::optional<rsx::HistoryStep> again =
        rsx::decodeSessionStep(rsx::encodeSessionStep(*step));
    expect(bool(again), "a step read is written back to one that reads");
    expect(again->serial == step->serial && again->kind == step->kind &&
               again->time == step->time && again->description == step->description &&
               again->design == step->design && again->background == step->background &&
               again->packed == step->packed,
           "a step reads the same after being written back");
    expect(again->thumbnail.size() == step->thumbnail.size(),
           "a step's thumbnail keeps its size when written back");
}

const QByteArray &emptyFile()
{
    static const QByteArray empty = rsx::encodeSessionStep({});
    return empty;
}

#else
#error "FUZZ_SESSION_INDEX or FUZZ_SESSION_STEP"
#endif

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    read(bytes);
    read(sealed(emptyFile(), bytes));
    return 0;
}
