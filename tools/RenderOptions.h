#pragma once

#include "DesignParameters.h"
#include "ExportOptions.h"
#include "RenderOptions_Extras.h"
#include "RenderOptions_Vary.h"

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
    // Several designs in one run: some of them failed, or every one.
    SomeFailed = 5,
    AllFailed = 6,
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
    // Several designs drawn one after the other, each as if it were the
    // only one: files, pictures, and "-" for a list read from standard
    // input. Empty in a run of one design (design above). The output names
    // then hold placeholders (expandOutputName()).
    QStringList designs;
    // A design in its text form ("rosetrix:..."), as Edit > Paste design
    // takes it; given instead of a design file.
    std::optional<QString> designText;
    std::vector<Assignment> assignments;
    // --piece... and --flow...: the settings beyond the classic panel.
    ExtrasOptions extras;
    // --vary and its options: variations of the design instead of its drawing.
    VaryGiven vary;
    QString trace; // "-" for standard output
    QString rsxOut;
    QString image;
    // What -o writes: its format (by the name's extension, or --format for
    // "-") and the options given for it.
    ExportOptions picture;
    // --animate: -o is an animation of the pen at work (.gif or .webp).
    bool animate = false;
    // --plot-figures: the pen's way before and after, for a plotter file.
    bool plotFigures = false;

    bool draws() const { return !trace.isEmpty() || !image.isEmpty(); }
    bool several() const { return !designs.isEmpty(); }
    // This job for one design, the index-th (from 1) of count: the output
    // names with their placeholders replaced. An empty design is the
    // start-up design, or the one of --design-text.
    RenderOptions forDesign(const QString &design, int index, int count) const;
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

// An output name with its placeholders replaced: %n the design's file name
// without its folder and its last ending ("design" when there is no file),
// %i its number from 1 with leading zeros to the width of count, %% a
// percent sign. Any other % stays as it is.
QString expandOutputName(const QString &pattern, const QString &design, int index, int count);
// Whether the name differs from design to design (it holds %n or %i).
bool variesByDesign(const QString &pattern);

// "FIELD=VALUE" checked against the field table; the error names what is wrong.
std::optional<Assignment> parseAssignment(const QString &argument, QString *error);

} // namespace rsx::render
