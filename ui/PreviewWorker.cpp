#include "PreviewWorker.h"

#include "PreviewRun.h"

namespace rsx {

PreviewWorker::PreviewWorker(QObject *parent) : QObject(parent) {}

std::uint64_t PreviewWorker::request(const DesignParameters &settings)
{
    struct Drawn {
        std::uint64_t generation = 0;
        PreviewResult result;
    };
    return m_runner.request(
        [settings](const JobControl &control) {
            return Drawn{control.generation(),
                         renderPreview(settings, [&control] { return control.isCancelled(); })};
        },
        [this](const Drawn &drawn) {
            if (!drawn.result.cancelled)
                emit ready(drawn.generation, drawn.result.overlay, drawn.result.status);
        });
}

std::uint64_t PreviewWorker::cancel()
{
    return m_runner.cancel();
}

} // namespace rsx
