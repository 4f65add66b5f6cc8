#pragma once

#include "DesignParameters.h"
#include "JobRunner.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>

namespace rsx {

// Draws previews on a job runner of its own: each request gets the next
// generation number; a newer request (or cancel()) makes the run in
// progress stop at its next curve, and only the newest waiting request is
// drawn. The result comes back through ready() on the thread that made the
// worker, and only the newest generation's. The destructor stops the run
// and waits for it.
class PreviewWorker : public QObject {
    Q_OBJECT

public:
    explicit PreviewWorker(QObject *parent = nullptr);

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
    JobRunner m_runner;
};

} // namespace rsx
