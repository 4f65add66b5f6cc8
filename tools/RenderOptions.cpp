#include "RenderOptions.h"
#include "RenderOptions_Extras.h"
#include "RenderOptions_Plot.h"
#include "RenderOptions_Vary.h"

#include "Animation.h"
#include "ExportFormats.h"

#include <QFileInfo>

namespace rsx::render {

namespace {

QString quoted(const std::string &text)
{
    return QLatin1Char('"') + QString::fromStdString(text) + QLatin1Char('"');
}

QString joinedTexts(const std::vector<std::string> &texts)
{
    QStringList list;
    for (const std::string &t : texts)
        list << quoted(t);
    return list.join(QStringLiteral(", "));
}

// The texts as they are typed, without quotes: "LINES | DOTS | CIRCLES".
std::string alternatives(const std::vector<std::string> &texts)
{
    std::string all;
    for (const std::string &t : texts)
        all += (all.empty() ? "" : " | ") + t;
    return all;
}

bool parseColour(const QString &text, ColourValue *colour)
{
    const std::optional<long long> n = wholeNumber(text);
    if (!n || !isColourValue(*n))
        return false;
    *colour = static_cast<ColourValue>(*n);
    return true;
}

bool parseValue(const FieldInfo &field, const QString &value, Assignment *out, QString *why)
{
    switch (field.kind) {
    case FieldKind::Slider: {
        const std::optional<long long> n = wholeNumber(value);
        if (!n) {
            *why = QStringLiteral("a whole number is needed");
            return false;
        }
        if (*n < field.minimum || *n > field.maximum) {
            *why = QStringLiteral("%1 takes %2 to %3")
                       .arg(QLatin1String(field.name))
                       .arg(field.minimum)
                       .arg(field.maximum);
            return false;
        }
        out->number = static_cast<int>(*n);
        return true;
    }
    case FieldKind::Flag:
        if (value != QLatin1String("0") && value != QLatin1String("1")) {
            *why = QStringLiteral("a flag takes 0 or 1");
            return false;
        }
        out->number = value.toInt();
        return true;
    case FieldKind::Text: {
        const std::vector<std::string> texts = allowedTexts(field.id);
        for (const std::string &t : texts)
            if (value == QString::fromStdString(t)) {
                out->text = t;
                return true;
            }
        *why = QStringLiteral("%1 takes %2").arg(QLatin1String(field.name), joinedTexts(texts));
        return false;
    }
    case FieldKind::Colours: {
        const QStringList parts = value.split(QLatin1Char(','));
        if (parts.size() != 5) {
            *why = QStringLiteral("five colours separated by commas are needed");
            return false;
        }
        for (int i = 0; i < 5; ++i)
            if (!parseColour(parts[i], &out->colours[static_cast<std::size_t>(i)])) {
                *why = QStringLiteral("\"%1\" is not a colour (0 to %2)")
                           .arg(parts[i])
                           .arg(kMaxColourValue);
                return false;
            }
        return true;
    }
    case FieldKind::Colour:
        if (!parseColour(value, &out->number)) {
            *why = QStringLiteral("a colour is a whole number from 0 to %1").arg(kMaxColourValue);
            return false;
        }
        return true;
    }
    *why = QStringLiteral("this field cannot be set");
    return false;
}

QStringList dotted(QStringList ids)
{
    for (QString &id : ids)
        id.prepend(QLatin1Char('.'));
    return ids;
}

// The ids of the formats: "bmp, png, svg or pdf", ".bmp, .png, .svg or .pdf"
// (.plt, HP-GL's other ending, is left out of the lists).
QString formatList(bool animation, const QString &before = {})
{
    QStringList ids = exportFormatIds(animation);
    for (QString &id : ids)
        id.prepend(before);
    return joinedAlternatives(ids, QStringLiteral("or"));
}

QString fieldList()
{
    QString sliders, texts;
    QString flags = QStringLiteral("  flags, 0 or 1:");
    for (const FieldInfo &f : designFields()) {
        const QString name = QLatin1String(f.name);
        switch (f.kind) {
        case FieldKind::Slider:
            sliders += QStringLiteral("  %1 %2..%3").arg(name, -14).arg(f.minimum).arg(f.maximum);
            if (name == QLatin1String("smallwheel"))
                sliders += QStringLiteral(", below largewheel");
            else if (name == QLatin1String("xpos") || name == QLatin1String("ypos"))
                sliders += QStringLiteral(", brought down to a multiple of 10");
            else if (name == QLatin1String("drawstyle"))
                sliders += QStringLiteral(": 0 solid, 1 dashes, 2 dots");
            sliders += QLatin1Char('\n');
            break;
        case FieldKind::Flag:
            // Wrapped to the width of a terminal.
            if (flags.size() - flags.lastIndexOf(QLatin1Char('\n')) + name.size() > 76)
                flags += QStringLiteral("\n                ");
            flags += QLatin1Char(' ') + name;
            break;
        case FieldKind::Text:
            texts += QStringLiteral("  %1 %2\n")
                         .arg(name, -14)
                         .arg(QString::fromStdString(alternatives(allowedTexts(f.id))));
            break;
        case FieldKind::Colours:
        case FieldKind::Colour:
            break;
        }
    }
    return sliders + flags + QLatin1Char('\n') + texts +
           QStringLiteral("  %1 five colours, e.g. 65280,255,16711680,65535,16711935\n"
                          "  %2 one colour, e.g. 16777215 (white)\n"
                          "  A colour is red + 256 x green + 65536 x blue, 0 to 16777215.\n"
                          "  colourmode selects WITHIN or EACH even while the two are disabled\n"
                          "  (DRAW reads it either way); colourmodeenabled enables or disables\n"
                          "  them; colourcount, like Load, changes neither.\n")
               .arg(QStringLiteral("colours"), -14)
               .arg(QStringLiteral("backcolour"), -14);
}

} // namespace

std::optional<Assignment> parseAssignment(const QString &argument, QString *error)
{
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals <= 0) {
        *error = QStringLiteral("--set %1: FIELD=VALUE is needed").arg(argument);
        return std::nullopt;
    }
    const QString name = argument.left(equals);
    const FieldInfo *field = findDesignField(name.toStdString());
    if (!field) {
        *error = QStringLiteral("--set %1: there is no field \"%2\"").arg(argument, name);
        return std::nullopt;
    }
    Assignment assignment;
    assignment.argument = argument;
    assignment.field = field;
    QString why;
    if (!parseValue(*field, argument.mid(equals + 1), &assignment, &why)) {
        *error = QStringLiteral("--set %1: %2").arg(argument, why);
        return std::nullopt;
    }
    return assignment;
}

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    ParsedCommandLine parsed;
    RenderOptions options;
    bool scaleGiven = false, widthGiven = false, transparentGiven = false, layersGiven = false;
    bool paperGiven = false, delayGiven = false, loopGiven = false, framesGiven = false;
    QStringList plotGiven; // the --plot-* options given, for the message of a format without
    QString format;        // of -o -
    const auto fail = [&parsed](const QString &error) {
        parsed.error = error;
        return parsed;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            parsed.help = true;
            return parsed;
        }
    }
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        const bool takesValue =
            arg == QLatin1String("--set") || arg == QLatin1String("--trace") ||
            arg == QLatin1String("--rsx-out") || arg == QLatin1String("-o") ||
            arg == QLatin1String("--scale") || arg == QLatin1String("--width") ||
            arg == QLatin1String("--paper") || arg == QLatin1String("--format") ||
            arg == QLatin1String("--delay") || arg == QLatin1String("--loop") ||
            arg == QLatin1String("--frames") || arg == QLatin1String("--design-text") ||
            isPlotValueOption(arg) || isExtrasOption(arg) || isVaryOption(arg);
        if (arg == QLatin1String("--animate")) {
            if (options.animate)
                return fail(QStringLiteral("--animate is given twice"));
            options.animate = true;
            continue;
        }
        if (isPlotFlag(arg)) {
            if (plotGiven.contains(arg))
                return fail(QStringLiteral("%1 is given twice").arg(arg));
            setPlotFlag(arg, &options);
            plotGiven << arg;
            continue;
        }
        if (arg == QLatin1String("--transparent") || arg == QLatin1String("--layers")) {
            bool &given = arg == QLatin1String("--layers") ? layersGiven : transparentGiven;
            if (given)
                return fail(QStringLiteral("%1 is given twice").arg(arg));
            given = true;
            continue;
        }
        if (takesValue) {
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("%1 needs a value").arg(arg));
            const QString value = arguments[++i];
            QString *target = nullptr;
            if (arg == QLatin1String("--set")) {
                QString error;
                std::optional<Assignment> assignment = parseAssignment(value, &error);
                if (!assignment)
                    return fail(error);
                options.assignments.push_back(std::move(*assignment));
                continue;
            }
            if (isExtrasOption(arg)) {
                const QString error = parseExtrasOption(arg, value, &options.extras);
                if (!error.isEmpty())
                    return fail(error);
                continue;
            }
            if (isVaryOption(arg)) {
                const QString error = parseVaryOption(arg, value, &options.vary);
                if (!error.isEmpty())
                    return fail(error);
                continue;
            }
            if (arg == QLatin1String("--design-text")) {
                if (options.designText)
                    return fail(QStringLiteral("--design-text is given twice"));
                options.designText = value;
                continue;
            }
            if (arg == QLatin1String("--scale")) {
                const std::optional<long long> n = wholeNumber(value);
                if (scaleGiven)
                    return fail(QStringLiteral("--scale is given twice"));
                if (!n || *n < 1 || *n > kMaxPngScale)
                    return fail(QStringLiteral("--scale %1: the scale is 1 to %2")
                                    .arg(value)
                                    .arg(kMaxPngScale));
                options.picture.scale = static_cast<int>(*n);
                scaleGiven = true;
                continue;
            }
            if (arg == QLatin1String("--width")) {
                const std::optional<long long> n = wholeNumber(value);
                if (widthGiven)
                    return fail(QStringLiteral("--width is given twice"));
                if (!n || *n < 1 || *n > kMaxPngWidth)
                    return fail(QStringLiteral("--width %1: the width is 1 to %2 pixels")
                                    .arg(value)
                                    .arg(kMaxPngWidth));
                options.picture.width = static_cast<int>(*n);
                widthGiven = true;
                continue;
            }
            // The animation's numbers: each once, within its range.
            if (arg == QLatin1String("--delay") || arg == QLatin1String("--loop") ||
                arg == QLatin1String("--frames")) {
                struct Number {
                    bool *given;
                    int *target;
                    int lowest, highest;
                    const char *what;
                };
                const Number number =
                    arg == QLatin1String("--delay")
                        ? Number{&delayGiven, &options.picture.delay, kMinFrameDelay,
                                 kMaxFrameDelay, "the delay is %1 to %2 milliseconds"}
                    : arg == QLatin1String("--loop")
                        ? Number{&loopGiven, &options.picture.loops, 0, kMaxLoops,
                                 "the animation plays 1 to %2 times, or 0 for ever"}
                        : Number{&framesGiven, &options.picture.curveFrames, 1, kMaxCurveFrames,
                                 "the frames of one curve are %1 to %2"};
                if (*number.given)
                    return fail(QStringLiteral("%1 is given twice").arg(arg));
                const std::optional<long long> n = wholeNumber(value);
                if (!n || *n < number.lowest || *n > number.highest)
                    return fail(
                        QStringLiteral("%1 %2: ").arg(arg, value) +
                        QString::fromLatin1(number.what).arg(number.lowest).arg(number.highest));
                *number.target = static_cast<int>(*n);
                *number.given = true;
                continue;
            }
            if (isPlotValueOption(arg)) {
                if (plotGiven.contains(arg))
                    return fail(QStringLiteral("%1 is given twice").arg(arg));
                plotGiven << arg;
                const QString error = parsePlotOption(arg, value, &options.picture);
                if (!error.isEmpty())
                    return fail(error);
                continue;
            }
            if (arg == QLatin1String("--paper")) {
                if (paperGiven)
                    return fail(QStringLiteral("--paper is given twice"));
                const QString paper = value.toLower();
                if (paper == QLatin1String("a4"))
                    options.picture.paper = Paper::A4;
                else if (paper == QLatin1String("letter"))
                    options.picture.paper = Paper::Letter;
                else
                    return fail(QStringLiteral("--paper %1: the paper is a4 or letter").arg(value));
                paperGiven = true;
                continue;
            }
            if (arg == QLatin1String("--format")) {
                if (!format.isEmpty())
                    return fail(QStringLiteral("--format is given twice"));
                format = value.toLower();
                if (!exportFormatById(format, false) && !exportFormatById(format, true))
                    return fail(QStringLiteral("--format %1: the format is %2")
                                    .arg(value, joinedAlternatives(exportFormatIds(false) +
                                                                       exportFormatIds(true),
                                                                   QStringLiteral("or"))));
                continue;
            }
            if (arg == QLatin1String("--trace"))
                target = &options.trace;
            else if (arg == QLatin1String("--rsx-out"))
                target = &options.rsxOut;
            else
                target = &options.image;
            if (!target->isEmpty())
                return fail(QStringLiteral("%1 is given twice").arg(arg));
            if (value.isEmpty())
                return fail(QStringLiteral("%1 needs a file name").arg(arg));
            *target = value;
            continue;
        }
        if (arg == QLatin1String("-")) {
            // A list of designs on standard input, read once.
            if (options.designs.contains(arg))
                return fail(QStringLiteral("\"-\" (a list on standard input) is given twice"));
            options.designs << arg;
            continue;
        }
        if (arg.startsWith(QLatin1Char('-')))
            return fail(QStringLiteral("unknown option %1").arg(arg));
        options.designs << arg;
    }
    if (options.designText && !options.designs.isEmpty())
        return fail(QStringLiteral("a design file and --design-text cannot be given together"));
    // One design is today's run; several (or a list) a run of its own kind.
    if (options.designs.size() == 1 && options.designs.first() != QLatin1String("-"))
        options.design = options.designs.takeFirst();
    if (options.several()) {
        // Each design writes files of its own: names that differ, none of
        // them standard output.
        const std::pair<const char *, const QString *> outputs[] = {
            {"-o", &options.image}, {"--trace", &options.trace}, {"--rsx-out", &options.rsxOut}};
        for (const auto &[option, name] : outputs) {
            if (name->isEmpty())
                continue;
            if (*name == QLatin1String("-"))
                return fail(QStringLiteral("%1 -: several designs cannot all be written to "
                                           "standard output")
                                .arg(QLatin1String(option)));
            if (!variesByDesign(*name))
                return fail(QStringLiteral("%1 %2: several designs need %n (the design's name) or "
                                           "%i (its number) in the name, each a file of its own")
                                .arg(QLatin1String(option), *name));
        }
    }
    // The format of -o: by its name's extension, or --format for "-".
    const bool toStandardOutput = options.image == QLatin1String("-");
    if (!toStandardOutput && !format.isEmpty())
        return fail(QStringLiteral("--format applies to -o - (standard output) only"));
    const auto formatOf = [&](bool animation) {
        return toStandardOutput ? exportFormatById(format, animation)
                                : exportFormatOfFile(options.image, animation);
    };
    const ExportFormatInfo *picture = nullptr;
    if (options.animate) {
        // An animation: -o NAME.gif or NAME.webp (or - with --format gif or webp).
        picture = formatOf(true);
        if (options.image.isEmpty() || !picture)
            return fail(QStringLiteral("--animate needs -o %1")
                            .arg(formatList(true, QStringLiteral("NAME."))));
    } else if (delayGiven || loopGiven || framesGiven) {
        return fail(QStringLiteral("--delay, --loop and --frames apply to --animate only"));
    } else if (!options.image.isEmpty() && formatOf(true)) {
        return fail(QStringLiteral("-o %1: an animation needs --animate").arg(options.image));
    } else if (toStandardOutput) {
        picture = formatOf(false);
        if (!picture)
            return fail(QStringLiteral("-o - needs --format %1").arg(formatList(false)));
    } else if (!options.image.isEmpty()) {
        picture = formatOf(false);
        if (!picture)
            return fail(QStringLiteral("-o %1: the image name must end in %2")
                            .arg(options.image, formatList(false, QStringLiteral("."))));
    }
    if (picture)
        options.picture.format = picture->format;
    // Each option only where the format takes it.
    const auto takes = [picture](ExportOption option) { return picture && picture->takes(option); };
    if (options.animate && (transparentGiven || layersGiven || paperGiven))
        return fail(QStringLiteral("--transparent, --layers and --paper do not apply to an "
                                   "animation"));
    if (scaleGiven && !takes(TakesScale))
        return fail(QStringLiteral("--scale applies to a PNG image (-o NAME.png) only"));
    if (widthGiven && !takes(TakesScale))
        return fail(QStringLiteral("--width applies to a PNG image (-o NAME.png) only"));
    if (widthGiven && scaleGiven)
        return fail(QStringLiteral("--width and --scale cannot be given together"));
    if (transparentGiven && !takes(TakesTransparent))
        return fail(QStringLiteral("--transparent applies to a PNG, SVG or PDF image only"));
    if (layersGiven && !takes(TakesLayers))
        return fail(QStringLiteral("--layers applies to an SVG image (-o NAME.svg) only"));
    if (paperGiven && !takes(TakesPaper))
        return fail(QStringLiteral("--paper applies to a PDF image (-o NAME.pdf) only"));
    const QString plotError = checkPlotOptions(plotGiven, picture, options.picture);
    if (!plotError.isEmpty())
        return fail(plotError);
    const int standardOutputs = int(options.image == QLatin1String("-")) +
                                int(options.trace == QLatin1String("-")) +
                                int(options.rsxOut == QLatin1String("-"));
    if (standardOutputs > 1)
        return fail(
            QStringLiteral("only one of -o, --trace and --rsx-out can be \"-\" (standard output)"));
    if (const QString varyError = checkVaryOptions(options); !varyError.isEmpty())
        return fail(varyError);
    options.picture.transparent = transparentGiven;
    options.picture.layers = layersGiven;
    parsed.options = std::move(options);
    return parsed;
}

QString expandOutputName(const QString &pattern, const QString &design, int index, int count)
{
    QString name;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        if (c != QLatin1Char('%') ||
            (next != QLatin1Char('n') && next != QLatin1Char('i') && next != QLatin1Char('%'))) {
            name += c;
            continue;
        }
        ++i;
        if (next == QLatin1Char('%'))
            name += next;
        else if (next == QLatin1Char('i'))
            name += QStringLiteral("%1").arg(index, int(QString::number(count).size()), 10,
                                             QLatin1Char('0'));
        else if (design.isEmpty())
            name += QStringLiteral("design");
        else
            name += QFileInfo(design).completeBaseName();
    }
    return name;
}

bool variesByDesign(const QString &pattern)
{
    // %%n is a percent sign and an n.
    for (qsizetype i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != QLatin1Char('%'))
            continue;
        if (pattern[i + 1] == QLatin1Char('n') || pattern[i + 1] == QLatin1Char('i'))
            return true;
        if (pattern[i + 1] == QLatin1Char('%'))
            ++i;
    }
    return false;
}

RenderOptions RenderOptions::forDesign(const QString &file, int index, int count) const
{
    RenderOptions one = *this;
    one.designs.clear();
    one.design = file;
    for (QString *name : {&one.image, &one.trace, &one.rsxOut})
        *name = expandOutputName(*name, file, index, count);
    return one;
}

QString usageSynopsis()
{
    return QStringLiteral(
        "Usage: rosetrix-render [DESIGN.rsx]... [--set FIELD=VALUE]... [--trace FILE]\n"
        "                       [--rsx-out FILE] [-o IMAGE] [--format F] [--scale N]\n"
        "                       [--width PX] [--transparent] [--layers] [--paper P]\n"
        "                       [--animate [--delay MS] [--loop N] [--frames N]]\n"
        "                       [--plot-order O] [--plot-start S] [--plot-simplify MM]\n"
        "                       [--plot-seed N] [--plot-figures] [--plot-ready]\n"
        "                       [--pen-pause] [--travel-layer] [--hpgl-... V]\n"
        "                       [--gcode-... V] [--thr-... V] [--design-text TEXT]\n"
        "                       [--vary N [--seed S] [--vary-amount A] [--vary-keep G,...]]\n");
}

QString usageError(const QString &error)
{
    return QStringLiteral("rosetrix-render: ") + error + QLatin1Char('\n') + usageSynopsis() +
           QStringLiteral("Run rosetrix-render --help for the fields and the values they take.\n");
}

QString usageText()
{
    return usageSynopsis() +
           QStringLiteral(
               "\n"
               "Sets up a Rosetrix design without a window: the start-up design, or\n"
               "DESIGN.rsx loaded as the Load command loads it (or the design that a\n"
               "picture exported by Rosetrix, .png, .svg or .pdf, carries), or the design\n"
               "of --design-text; then each --set in order, with the same consequences as\n"
               "setting that control in the window.\n"
               "\n"
               "Several designs (\"-\" reads a list of design files, one a line, from\n"
               "standard input) are drawn one after the other in one run, each as if it\n"
               "were the only one, with every --set; the names of -o, --trace and --rsx-out\n"
               "then need a placeholder, so that each design has files of its own:\n"
               "    %n  the design's file name without its folder and ending (\"design\" for\n"
               "        --design-text or the start-up design)\n"
               "    %i  its number in the list, from 1, with leading zeros (01 ... 12)\n"
               "    %%  a percent sign\n"
               "A design that cannot be loaded, drawn or written is reported with its\n"
               "name, and the others are still drawn.\n"
               "\n"
               "  --design-text TEXT\n"
               "                     load the design TEXT holds in its text form\n"
               "                     (\"rosetrix:...\", as Edit > Copy design as text gives\n"
               "                     it) instead of a design file\n"
               "  --set FIELD=VALUE  set one field (quote texts with spaces:\n"
               "                     --set \"colourcount=THREE COLOURS\")\n"
               "%6"
               "  --rsx-out FILE     write the parameter file Save would write now (\"-\" for\n"
               "                     standard output)\n"
               "  --trace FILE       press DRAW once and write every drawing call, one a\n"
               "                     line (\"-\" for standard output)\n"
               "  -o IMAGE           press DRAW once and write the canvas (\"-\" for standard\n"
               "                     output, with --format), of the kind its ending says:\n"
               "                     %1\n"
               "                     (.plt is HP-GL too); .hpgl fits an A4 sheet, .gcode is\n"
               "                     0.5 mm a pixel, .thr fills a sand table\n"
               "  --format F         for -o -: %2\n"
               "  --scale N          draw the PNG N times larger: 1 (default) to 16; 1 is the\n"
               "                     canvas's own pixels, 2 and more are drawn again smoothly\n"
               "  --width PX         draw the PNG PX pixels across, smoothly: 1 to 16384\n"
               "  --transparent      leave the background out (PNG, SVG, PDF)\n"
               "  --layers           one layer per colour in the SVG, for pen plotters\n"
               "  --paper P          the PDF's paper, the design centred: a4, letter (by\n"
               "                     default the page is the design's own size)\n"
               "%5"
               "  --animate          write -o as an animation of the pen at work: %3\n"
               "                     (\"-\" with --format %4); one frame a curve, sized\n"
               "                     by --scale or --width\n"
               "  --delay MS         milliseconds a frame shows: 20 to 60000 (default 40)\n"
               "  --loop N           times the animation plays: 1 to 65535, 0 for ever\n"
               "                     (default)\n"
               "  --frames N         frames of a single curve: 1 to 1000 (default about four\n"
               "                     seconds at the delay)\n"
               "%7"
               "  --help             show this text\n"
               "\n"
               "Fields:\n")
               .arg(dotted(exportFormatIds(false)).join(QStringLiteral(", ")),
                    (exportFormatIds(false) + exportFormatIds(true)).join(QStringLiteral(", ")),
                    dotted(exportFormatIds(true)).join(QStringLiteral(", ")), formatList(true),
                    plotOptionsUsage(), extrasOptionsUsage(), varyOptionsUsage()) +
           fieldList() +
           QStringLiteral(
               "\n"
               "Exit status: 0 done; 1 usage error; 2 the design file could not be loaded;\n"
               "3 DRAW refused the settings; 4 an output file could not be written.\n"
               "Several designs: 0 all of them done; 5 some of them failed, 6 every one\n"
               "(the last line on standard error: \"N of M designs failed\"); a list of\n"
               "one design ends as a run of that design.\n");
}

} // namespace rsx::render
