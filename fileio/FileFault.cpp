#include "FileFault.h"

#include <array>
#include <mutex>
#include <utility>

namespace rsx {

namespace {

struct Faults {
    std::mutex mutex;
    std::array<std::optional<QString>, 4> pending;
};

Faults &faults()
{
    static Faults all;
    return all;
}

std::optional<QString> &slot(Faults &all, FileStep step)
{
    return all.pending[static_cast<std::size_t>(step)];
}

} // namespace

InjectedFileFault::InjectedFileFault(FileStep step, const QString &reason) : m_step(step)
{
    Faults &all = faults();
    const std::lock_guard lock(all.mutex);
    slot(all, step) = reason;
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
    return !slot(all, m_step).has_value();
}

std::optional<QString> takeInjectedFault(FileStep step)
{
    Faults &all = faults();
    const std::lock_guard lock(all.mutex);
    return std::exchange(slot(all, step), std::nullopt);
}

} // namespace rsx
