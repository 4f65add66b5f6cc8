#include "FileFault.h"

#include <array>
#include <mutex>

namespace rsx {

namespace {

struct Fault {
    QString reason;
    bool lasting = false;
    bool used = false;
};

struct Faults {
    std::mutex mutex;
    std::array<std::optional<Fault>, 5> pending;
};

Faults &faults()
{
    static Faults all;
    return all;
}

std::optional<Fault> &slot(Faults &all, FileStep step)
{
    return all.pending[static_cast<std::size_t>(step)];
}

} // namespace

InjectedFileFault::InjectedFileFault(FileStep step, const QString &reason, FaultLasts lasts)
    : m_step(step)
{
    Faults &all = faults();
    const std::lock_guard lock(all.mutex);
    slot(all, step) = Fault{reason, lasts == FaultLasts::UntilWithdrawn, false};
}

InjectedFileFault::~InjectedFileFault()
{
    Faults &all = faults();
    const std::lock_guard lock(all.mutex);
    slot(all, m_step).reset();
}

bool InjectedFileFault::used() const
{
    Faults &all = faults();
    const std::lock_guard lock(all.mutex);
    const std::optional<Fault> &fault = slot(all, m_step);
    return !fault || fault->used;
}

std::optional<QString> takeInjectedFault(FileStep step)
{
    Faults &all = faults();
    const std::lock_guard lock(all.mutex);
    std::optional<Fault> &fault = slot(all, step);
    if (!fault)
        return std::nullopt;
    const QString reason = fault->reason;
    if (fault->lasting)
        fault->used = true;
    else
        fault.reset();
    return reason;
}

} // namespace rsx
