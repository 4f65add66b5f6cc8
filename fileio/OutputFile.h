#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

class QIODevice;

namespace rsx {

// Fills an output file: writes the content to `device` and returns true, or
// returns false with the reason in *reason when it knows one.
using OutputContent = std::function<bool(QIODevice &device, QString *reason)>;

// Writes the file at `path`. Returns an empty string when the whole content
// was written, otherwise the reason, without the file's name (see
// cannotWriteMessage). A write or flush that fails is never taken for
// success, even when `content` does not check what it writes.
//
// A new name or an existing regular file is replaced atomically: the content
// goes to a temporary file beside it that is put in place only when complete,
// so a failure leaves nothing partial and the old file as it was. A symbolic
// link is followed and its target replaced; the link stays a link. The new
// file keeps the old one's mode bits exactly (read-only, set-id and sticky
// ones too), and its owner and group where this process may give them (a
// set-id bit only with its owner or group).
//
// An existing destination that is not a regular file (a FIFO, a device such
// as /dev/full), and any open file of this process named through /proc
// (/dev/stdout, /dev/fd/N, a shell's process substitution), would be cut off
// from whoever reads it by a replacement. It is written directly: opened as
// it is, never created or truncated, appended to, with every write and the
// final flush checked. What reached it before a failure stays there.
[[nodiscard]] QString writeOutputFile(const QString &path, const OutputContent &content);
[[nodiscard]] QString writeOutputFile(const QString &path, QByteArrayView bytes);

// Gives the file or folder at `from` the name `to` (in the same file system),
// never replacing anything that already has that name. Returns an empty
// string when it was renamed, otherwise the reason.
[[nodiscard]] QString renameEntry(const QString &from, const QString &to);

// The message for a file that could not be written,
// "Cannot write <file>: <reason>", with the platform's separators in the name.
QString cannotWriteMessage(const QString &path, const QString &reason);

} // namespace rsx
