#pragma once

#include "DesignParameters.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace rsx {

// One thread that draws previews. Each request gets the next generation
// number; a newer request (or cancel()) makes the run in progress stop at
// its next curve, and only the newest waiting request is drawn. The result
// comes back through ready(), queued to the receiver's thread. The
// destructor stops the thread and waits for it.
class PreviewWorker : public QObject {
    Q_OBJECT

public:
    explicit PreviewWorker(QObject *parent = nullptr);
    ~PreviewWorker() override;
    PreviewWorker(const PreviewWorker &) = delete;
    PreviewWorker &operator=(const PreviewWorker &) = delete;

    // Asks for the preview of `settings`; returns its generation.
    std::uint64_t request(const DesignParameters &settings);
    // Drops the waiting request and stops the one in progress; returns the
    // generation that no result will carry.
    std::uint64_t cancel();

signals:
    // A finished preview: `overlay` is null when DRAW would refuse, and then
    // `status` says why.
    void ready(quint64 generation, const QImage &overlay, const QString &status);

private:
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<DesignParameters> m_pending; // guarded by m_mutex
    bool m_quit = false;                       // guarded by m_mutex
    // The newest generation asked for; the run in progress reads it as its
    // stop test.
    std::atomic<std::uint64_t> m_generation{0};
    std::thread m_thread;
};

} // namespace rsx
