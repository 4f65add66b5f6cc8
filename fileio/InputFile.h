#pragma once

#include <QByteArray>
#include <QString>

namespace rsx {

// What readFileStart found.
struct FileContents {
    enum class Failure { None, Open, Read };

    QByteArray bytes;
    Failure failure = Failure::None;
    QString reason; // the system's reason when failure is not None

    bool ok() const { return failure == Failure::None; }
};

// Reads the file at `path` from its start, at most `limit` bytes, so that a
// huge file is never read whole. Says whether opening or reading failed.
FileContents readFileStart(const QString &path, qint64 limit);

} // namespace rsx
