#pragma once

#include "DesignParameters.h"
#include "ExportOptions.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace rsx::render {

// The exit statuses of rosetrix-render.
enum class ExitStatus {
    Success = 0,
    Usage = 1,       // bad command line, or a --set the control cannot take
    LoadFailed = 2,  // the design file could not be loaded
    RunRefused = 3,  // DRAW turned the settings away
    WriteFailed = 4, // an output file could not be written
};

// One --set FIELD=VALUE, its value already checked against the field's own
// range. Whether the control can take it at the moment it is set (the small
// wheel stays below the large one) is known only then. The value is the
// field's own FieldValue.
struct Assignment : FieldValue {
    QString argument; // "FIELD=VALUE" as given, for messages
    const FieldInfo *field = nullptr;
};

using ImageFormat = ExportFormat;

struct RenderOptions {
    QString design; // empty: the start-up design
    // A design in its text form ("rosetrix:..."), as Edit > Paste design
    // takes it; given instead of a design file.
    std::optional<QString> designText;
    std::vector<Assignment> assignments;
    QString trace; // "-" for standard output
    QString rsxOut;
    QString image;
    // What -o writes: its format (by the name's extension, or --format for
    // "-") and the options given for it.
    ExportOptions picture;
    // --animate: -o is an animation of the pen at work (.gif or .webp).
    bool animate = false;

    bool draws() const { return !trace.isEmpty() || !image.isEmpty(); }
};

struct ParsedCommandLine {
    std::optional<RenderOptions> options; // set when the job can run
    bool help = false;                    // --help: print the usage, succeed
    QString error;                        // otherwise what is wrong
};

ParsedCommandLine parseCommandLine(const QStringList &arguments); // without the program name

// The usage text, with the fields --set knows and what they take.
QString usageText();
// What standard error shows for a usage error: the error and the synopsis.
QString usageError(const QString &error);

// "FIELD=VALUE" checked against the field table; the error names what is wrong.
std::optional<Assignment> parseAssignment(const QString &argument, QString *error);

} // namespace rsx::render
