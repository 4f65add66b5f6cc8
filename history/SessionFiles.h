#pragma once

#include "HistoryStore.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rsx {

// The session kept on disk: one file per step, written once, and an index
// naming the steps in order with the current one and the panel's settings,
// rewritten after each step. Each file ends with a hash of its content, so a
// file cut short or damaged is known as such.
struct SessionIndex {
    std::uint64_t stepsRecorded = 0;
    int current = -1;
    int dropped = 0;
    std::string panelDesign; // the panel's settings as Save writes them
    std::vector<std::uint64_t> serials;
};

QByteArray encodeSessionIndex(const SessionIndex &index);
std::optional<SessionIndex> decodeSessionIndex(const QByteArray &bytes);

// The step's pixels go packed whatever the step holds.
QByteArray encodeSessionStep(const HistoryStep &step);
std::optional<HistoryStep> decodeSessionStep(const QByteArray &bytes);

QString sessionIndexFileName();
QString sessionStepFileName(std::uint64_t serial);

} // namespace rsx
