#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>

namespace rsx {

// The outline of a piece taken from an SVG file: the data of one <path>.
struct SvgPiecePath {
    std::string data; // the path data as the check left it; empty on failure
    QString id;       // the path's id, if it has one
    QString problem;  // one sentence when no path was taken
};

// Checks one path's data: empty when it makes a usable outline, otherwise
// why not. It may replace the data by the part it keeps (the engine's
// keepPieceOutline keeps the first outline). Passed in, so that this layer
// needs nothing above it.
using SvgPathCheck = std::function<std::string(std::string &data)>;

// Files larger than this are refused unread: an outline worth rolling along
// is a small fraction of it.
constexpr qint64 kMaxSvgFileBytes = 8 * 1024 * 1024;

// Reads the SVG file and takes the path with the given id, or without an id
// the first <path> (in document order) whose data passes the check. Refuses,
// with a sentence naming the file, a file that cannot be read, is too large,
// is not well-formed SVG, has no path, has no path of that id, or has no path
// that passes (then naming the first path's problem). Transforms on the path
// or its groups are not applied: the outline is scaled to the piece anyway,
// and a skewed one is taken as it was drawn before the skew.
SvgPiecePath readSvgPiecePath(const QString &fileName, const QString &id,
                              const SvgPathCheck &check);

// The same for a file's bytes already read; name stands for the file in the
// messages.
SvgPiecePath readSvgPiecePathFrom(const QByteArray &bytes, const QString &name, const QString &id,
                                  const SvgPathCheck &check);

} // namespace rsx
