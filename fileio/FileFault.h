#pragma once

#include <QString>

#include <optional>

namespace rsx {

// The steps of reading or writing a file where the system can refuse.
enum class FileStep {
    Open,   // opening for reading or for writing
    Write,  // any one write of the content
    Commit, // putting the written file in place, or the final flush
    Read,   // reading the content
    Rename, // giving a file or folder a new name beside it
};

// How long an injected fault stays.
enum class FaultLasts {
    Once,          // the next such step fails, the ones after it work
    UntilWithdrawn // every such step fails while the fault lives (a full disk)
};

// For tests: while it lives, the next `step` of any file read or written
// through this library fails with `reason`, as if the system had refused it,
// so that the failure paths run without a broken disk. It is used once, or
// for every such step while it lives; one fault per step at a time.
class InjectedFileFault {
public:
    InjectedFileFault(FileStep step, const QString &reason, FaultLasts lasts = FaultLasts::Once);
    ~InjectedFileFault(); // withdraws the fault if nothing used it
    InjectedFileFault(const InjectedFileFault &) = delete;
    InjectedFileFault &operator=(const InjectedFileFault &) = delete;

    // True once a read or write has failed with it.
    bool used() const;

private:
    FileStep m_step;
};

// The library's own check before each step: the injected reason, taken, or
// nullopt.
std::optional<QString> takeInjectedFault(FileStep step);

} // namespace rsx
