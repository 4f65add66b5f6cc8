#pragma once

// The renderer's variations of a design (--vary and its options), parsed
// apart from the rest of the command line (RenderOptions.cpp). Private to
// the renderer.

#include <QString>

#include <cstdint>
#include <functional>

namespace rsx {
class DesignDocument;
}

namespace rsx::render {

struct RenderOptions;

struct VaryGiven {
    int count = 0; // --vary N; 0: no variations
    std::uint64_t seed = 1;
    int amount = 30;
    unsigned locked = 0; // VaryGroup bits of --vary-keep
    bool seedGiven = false;
    bool amountGiven = false;
    bool keepGiven = false;
    bool given() const { return count > 0; }
};

static constexpr int kMaxVariations = 100;

// Whether arg is one of them (each takes a value).
bool isVaryOption(const QString &arg);
// One of them and its value into vary. Empty when taken, else the message.
QString parseVaryOption(const QString &arg, const QString &value, VaryGiven *vary);
// Once the whole line is read: --seed and the rest need --vary, and --vary
// needs -o NAME.png; empty when all is well.
QString checkVaryOptions(const RenderOptions &options);
// Their lines of --help.
QString varyOptionsUsage();

// Writes the variations of the document's design: NAME-01.png and
// NAME-01.rsx for each, and NAME-sheet.png with all of them, where -o is
// NAME.png. False, with the message given to `error`, when a file cannot
// be written.
bool writeVariations(const RenderOptions &options, const DesignDocument &document,
                     const std::function<void(const QString &)> &error);

} // namespace rsx::render
