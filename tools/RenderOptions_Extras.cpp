/*
 * Parses the --piece... and --flow... command-line options into an ExtrasOptions, whose fields are
 * each optional, then lays those options over a design's extras. parseExtrasOption first turns
 * away an option that is given twice. It maps words to enum values by their place in a word table.
 * It checks piece numbers by setting them in a default PieceSettings and asking the engine's
 * pieceProblem, and checks flow numbers against fixed bounds. isExtrasOption tells the caller
 * which arguments belong here, and appliedTo replaces only the settings that were given.
 */
#include "RenderOptions_Extras.h"

#include "DesignLayout3.h"
#include "PieceCheck.h"
#include "RenderOptions_Plot.h"

#include <array>

namespace rsx::render {

namespace {

// The words an option takes, in the order of its enum.
constexpr std::array<const char *, 5> kForms{"circle", "racetrack", "oval", "polygon", "path"};
constexpr std::array<const char *, 4> kFlowBy{"off", "distance", "lap", "curve"};
constexpr std::array<const char *, 2> kFlowColours{"palette", "hues"};
constexpr std::array<const char *, 2> kFlowShapes{"saw-tooth", "there-and-back"};

// A linear, exact and case-sensitive search that returns the word's position or -1. For example,
// "oval" in kForms gives 2 and "Oval" gives -1.
template <std::size_t N> int wordIndex(const std::array<const char *, N> &words, const QString &w)
{
    for (std::size_t i = 0; i < N; ++i)
        if (w == QLatin1String(words[i]))
            return static_cast<int>(i);
    return -1;
}

// Builds the choices shown in error messages, for example "palette, hues" for kFlowColours.
template <std::size_t N> QString wordList(const std::array<const char *, N> &words)
{
    QStringList list;
    for (const char *w : words)
        list << QLatin1String(w);
    return list.join(QStringLiteral(", "));
}

// Returns an empty string on success and a message otherwise. On success it stores the word's
// index cast to E, so each table must list its words in the enum's order. On failure *out is left
// unset.
template <typename E, std::size_t N>
QString word(const QString &arg, const QString &value, const std::array<const char *, N> &words,
             std::optional<E> *out)
{
    const int i = wordIndex(words, value);
    if (i < 0)
        return QStringLiteral("%1 %2: one of %3").arg(arg, value, wordList(words));
    *out = static_cast<E>(i);
    return {};
}

// A number of the piece, its range the engine's check of a piece holding it.
QString pieceNumber(const QString &arg, const QString &value, int PieceSettings::*member,
                    std::optional<int> *out)
{
    // Text that is not a whole number is reported here, before any range check.
    const std::optional<long long> n = wholeNumber(value);
    if (!n)
        return QStringLiteral("%1 %2: a whole number").arg(arg, value);
    PieceSettings piece;
    // Far beyond every range, but still a number the check can name.
    constexpr long long kFar = 1000000;
    // Clamps to ±1000000 before the int cast, so a value such as 10000000000 cannot overflow int.
    // It stays far outside every range, so pieceProblem still rejects it, and the message quotes
    // the text as it was given.
    piece.*member = static_cast<int>(*n < -kFar ? -kFar : *n > kFar ? kFar : *n);
    // Only the one member differs from a default PieceSettings, so the check judges this value
    // alone, with every other setting at its default.
    if (const std::string problem = pieceProblem(piece); !problem.empty())
        return QStringLiteral("%1 %2: %3").arg(arg, value, QString::fromStdString(problem));
    *out = piece.*member;
    return {};
}

QString flowNumber(const QString &arg, const QString &value, int lowest, int highest,
                   std::optional<int> *out)
{
    const std::optional<long long> n = wholeNumber(value);
    // Both bounds are inclusive: a value equal to lowest or highest is taken.
    if (!n || *n < lowest || *n > highest)
        return QStringLiteral("%1 %2: %3 to %4").arg(arg, value).arg(lowest).arg(highest);
    *out = static_cast<int>(*n);
    return {};
}

// Which options were given, for "given twice": each one's value is set.
bool given(const QString &arg, const ExtrasOptions &x)
{
    // Reports whether the field for this option already holds a value. Any argument not listed
    // falls through to pens, so this expects only arguments that isExtrasOption accepts.
    const QString &a = arg;
    if (a == QLatin1String("--piece"))
        return x.form.has_value();
    if (a == QLatin1String("--piece-straight"))
        return x.straight.has_value();
    if (a == QLatin1String("--piece-aspect"))
        return x.aspect.has_value();
    if (a == QLatin1String("--piece-sides"))
        return x.sides.has_value();
    if (a == QLatin1String("--piece-roundness"))
        return x.roundness.has_value();
    if (a == QLatin1String("--piece-pull"))
        return x.pull.has_value();
    if (a == QLatin1String("--piece-turn"))
        return x.turn.has_value();
    if (a == QLatin1String("--piece-path"))
        return x.path.has_value();
    if (a == QLatin1String("--flow"))
        return x.by.has_value();
    if (a == QLatin1String("--flow-colours"))
        return x.colours.has_value();
    if (a == QLatin1String("--flow-shape"))
        return x.shape.has_value();
    if (a == QLatin1String("--flow-repeats"))
        return x.repeats.has_value();
    return x.pens.has_value();
}

} // namespace

bool ExtrasOptions::empty() const
{
    // True when no extras option was given, so the design's own extras stay untouched.
    return !form && !straight && !aspect && !sides && !roundness && !pull && !turn && !path &&
           !by && !colours && !shape && !repeats && !pens;
}

// Works on the copy x and returns it. value_or keeps the design's own value for every option that
// was not given.
DesignExtras ExtrasOptions::appliedTo(DesignExtras x) const
{
    PieceSettings &p = x.piece;
    ColourFlow &f = x.flow;
    p.form = form.value_or(p.form);
    p.straight = straight.value_or(p.straight);
    p.aspect = aspect.value_or(p.aspect);
    p.sides = sides.value_or(p.sides);
    p.roundness = roundness.value_or(p.roundness);
    p.pull = pull.value_or(p.pull);
    p.turn = turn.value_or(p.turn);
    p.path = path.value_or(p.path);
    f.by = by.value_or(f.by);
    f.colours = colours.value_or(f.colours);
    f.shape = shape.value_or(f.shape);
    f.repeats = repeats.value_or(f.repeats);
    f.pens = pens.value_or(f.pens);
    return x;
}

bool isExtrasOption(const QString &arg)
{
    // Built once, on the first call. These are the same names that given() and parseExtrasOption()
    // compare against.
    static const QStringList options{QStringLiteral("--piece"),
                                     QStringLiteral("--piece-straight"),
                                     QStringLiteral("--piece-aspect"),
                                     QStringLiteral("--piece-sides"),
                                     QStringLiteral("--piece-roundness"),
                                     QStringLiteral("--piece-pull"),
                                     QStringLiteral("--piece-turn"),
                                     QStringLiteral("--piece-path"),
                                     QStringLiteral("--flow"),
                                     QStringLiteral("--flow-colours"),
                                     QStringLiteral("--flow-shape"),
                                     QStringLiteral("--flow-repeats"),
                                     QStringLiteral("--flow-pens")};
    return options.contains(arg);
}

QString parseExtrasOption(const QString &arg, const QString &value, ExtrasOptions *x)
{
    // This runs before the value is parsed. A rejected value leaves its field unset, so an option
    // whose value was refused does not count as given.
    if (given(arg, *x))
        return QStringLiteral("%1 is given twice").arg(arg);
    if (arg == QLatin1String("--piece"))
        return word(arg, value, kForms, &x->form);
    if (arg == QLatin1String("--piece-straight"))
        return pieceNumber(arg, value, &PieceSettings::straight, &x->straight);
    if (arg == QLatin1String("--piece-aspect"))
        return pieceNumber(arg, value, &PieceSettings::aspect, &x->aspect);
    if (arg == QLatin1String("--piece-sides"))
        return pieceNumber(arg, value, &PieceSettings::sides, &x->sides);
    if (arg == QLatin1String("--piece-roundness"))
        return pieceNumber(arg, value, &PieceSettings::roundness, &x->roundness);
    if (arg == QLatin1String("--piece-pull"))
        return pieceNumber(arg, value, &PieceSettings::pull, &x->pull);
    if (arg == QLatin1String("--piece-turn"))
        return pieceNumber(arg, value, &PieceSettings::turn, &x->turn);
    // Only blank data is refused here. The outline itself is checked later, together with the rest
    // of the piece.
    if (arg == QLatin1String("--piece-path")) {
        // Whether it is a usable outline is checked with the whole piece.
        if (value.trimmed().isEmpty())
            return QStringLiteral("--piece-path: the path data is empty");
        // Stored as the text was given, without trimming.
        x->path = value.toStdString();
        return {};
    }
    if (arg == QLatin1String("--flow"))
        return word(arg, value, kFlowBy, &x->by);
    if (arg == QLatin1String("--flow-colours"))
        return word(arg, value, kFlowColours, &x->colours);
    if (arg == QLatin1String("--flow-shape"))
        return word(arg, value, kFlowShapes, &x->shape);
    if (arg == QLatin1String("--flow-repeats"))
        return flowNumber(arg, value, kMinFlowRepeats, kMaxFlowRepeats, &x->repeats);
    // Every argument not matched above is treated as --flow-pens, so callers must pass only
    // arguments that isExtrasOption accepts.
    return flowNumber(arg, value, kMinFlowPens, kMaxFlowPens, &x->pens);
}

QString extrasOptionsUsage()
{
    // The ranges and defaults here are fixed text. They are not read from pieceProblem or the flow
    // constants, so a change to either must be copied here by hand.
    return QStringLiteral(
        "  --piece F          the fixed piece the wheel rolls along: circle (the\n"
        "                     classic large wheel), racetrack, oval, polygon or path\n"
        "  --piece-straight N racetrack: each straight side, 0 to 400 % of the large\n"
        "                     wheel (default 100)\n"
        "  --piece-aspect N   oval: the second axis, 20 to 500 % of the first\n"
        "                     (default 60)\n"
        "  --piece-sides N    polygon: 3 to 16 sides (default 5)\n"
        "  --piece-roundness N\n"
        "                     polygon: the corners' roundness, 0 to 100 % (default 20)\n"
        "  --piece-pull N     polygon: 0 (the polygon, default) to 100 (the sharpest\n"
        "                     star)\n"
        "  --piece-turn N     the piece turned 0 to 359 degrees counter-clockwise\n"
        "  --piece-path DATA  path: the outline as SVG path data (one closed subpath)\n"
        "  --flow B           the colour along the curve: off (the colour modes,\n"
        "                     default), distance, lap or curve\n"
        "  --flow-colours C   the palette's colours in turn (palette, default) or a\n"
        "                     hue circle (hues)\n"
        "  --flow-shape S     saw-tooth (default) or there-and-back\n"
        "  --flow-repeats N   the colours 1 to 100 times over the distance, lap or\n"
        "                     series (default 1)\n"
        "  --flow-pens N      the pens vector outputs group the colours into: 2 to 64\n"
        "                     (default 6)\n");
}

} // namespace rsx::render
