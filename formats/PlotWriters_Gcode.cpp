/*
 * Turns a PlotDrawing into G-code text. writeGcode checks the drawing and the options, then moves
 * each point from the drawing's millimetres (y down) to the chosen origin with y up. It builds the
 * whole program in one buffer, which writeAll hands to the device. The user's before, between and
 * after texts pass through expandText, which fills placeholders from bounds computed once and
 * stops the whole write on an unknown one. The penUp and penDown lambdas emit either Z moves or
 * the user's commands, and feedWord keeps F modal by writing it only when the rate changes.
 */
#include "PlotWriters_Common.h"

#include <QIODevice>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace rsx {

using namespace plotwriters;

// ---- G-code --------------------------------------------------------------

namespace {

// Two zero-padded hex digits per channel, so a red of 5 gives "05" and every name has seven
// characters.
QString colourName(ColourValue c)
{
    return QStringLiteral("#%1%2%3")
        .arg(colourRed(c), 2, 16, QLatin1Char('0'))
        .arg(colourGreen(c), 2, 16, QLatin1Char('0'))
        .arg(colourBlue(c), 2, 16, QLatin1Char('0'));
}

// The bounds, formatted once by writeGcode and reused by every expansion; colour and pen are
// passed separately because they change from call to call.
struct Placeholders {
    QByteArray minX, minY, maxX, maxY, width, height;
};

// The user's text with its placeholders filled in, one output line for each
// of its lines; false on a placeholder it does not know.
bool expandText(const QString &text, const Placeholders &values, ColourValue colour, int pen,
                const QString &where, QByteArray *out, QString *error)
{
    // Empty text adds nothing, not even a blank line.
    if (text.isEmpty())
        return true;
    // A name is whatever lies between a brace pair with no brace inside. In "{a{b}" only "{b}" is
    // looked up and "{a" stays as text, while "{}" has an empty name and is rejected.
    static const QRegularExpression placeholder(QStringLiteral("\\{([^{}]*)\\}"));
    QString expanded;
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        QString value;
        if (name == QLatin1String("minx"))
            value = QString::fromLatin1(values.minX);
        else if (name == QLatin1String("miny"))
            value = QString::fromLatin1(values.minY);
        else if (name == QLatin1String("maxx"))
            value = QString::fromLatin1(values.maxX);
        else if (name == QLatin1String("maxy"))
            value = QString::fromLatin1(values.maxY);
        else if (name == QLatin1String("width"))
            value = QString::fromLatin1(values.width);
        else if (name == QLatin1String("height"))
            value = QString::fromLatin1(values.height);
        else if (name == QLatin1String("colour"))
            value = colourName(colour);
        else if (name == QLatin1String("pen"))
            value = QString::number(pen);
        else {
            // On this failure `out` is untouched: the text goes into `expanded` first and is
            // appended only once every placeholder is known.
            setError(
                error,
                QStringLiteral("Unknown placeholder %1 in the text %2.").arg(m.captured(0), where));
            return false;
        }
        expanded += text.mid(from, m.capturedStart() - from) + value;
        from = m.capturedEnd();
    }
    expanded += text.mid(from);
    // A final newline ends the last line instead of starting an empty one: "M3\nM5\n" gives two
    // lines, while "\n" alone gives one blank line.
    QStringList lines = expanded.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    // Spaces and blank lines are kept, unlike in commandLines, and a trailing '\r' is dropped so
    // that CRLF text comes out with '\n' only.
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        *out += line.toUtf8() + '\n';
    }
    return true;
}

} // namespace

bool writeGcode(const PlotDrawing &drawing, const GcodeOptions &options, QIODevice &device,
                QString *error)
{
    if (!checkDrawing(drawing, error))
        return false;
    // Written as negations so that NaN fails too; a travel feed of 0 is accepted and means G0
    // travel.
    if (!(options.drawFeed > 0) || !(options.travelFeed >= 0) || !std::isfinite(options.drawFeed) ||
        !std::isfinite(options.travelFeed)) {
        setError(error, QStringLiteral("The feed rates must be numbers above 0."));
        return false;
    }
    // The Z values are checked only for Z moves and the commands only in command mode, so settings
    // of the unused mode never block a write.
    if (options.pen == GcodePen::ZMoves &&
        (!std::isfinite(options.penUpZ) || !std::isfinite(options.penDownZ) ||
         !(options.penUpZ > options.penDownZ) || !(options.zFeed > 0) ||
         !std::isfinite(options.zFeed))) {
        setError(error, QStringLiteral("The pen's up height must be above its down height, and "
                                       "its feed above 0."));
        return false;
    }
    if (options.pen == GcodePen::Commands && (options.penUpCommands.trimmed().isEmpty() ||
                                              options.penDownCommands.trimmed().isEmpty())) {
        setError(error, QStringLiteral("The commands to lift and lower the pen are missing."));
        return false;
    }

    const QRectF sheet = sheetRect(drawing);
    QPointF origin;
    if (options.origin == GcodeOrigin::LowerLeft)
        origin = sheet.bottomLeft();
    else
        origin = sheet.center();
    // Example with a 210 x 297 sheet at 0,0: the lower left origin is (0, 297), so the point (10,
    // 20) becomes X10 Y277. The centre origin (105, 148.5) makes it X-95 Y128.5.
    auto map = [origin](QPointF p) { return QPointF(p.x() - origin.x(), origin.y() - p.y()); };
    const QRectF bounds = strokeBounds(drawing);
    // Because y flips, the drawing's bottom left (min x, max y) becomes the file's low corner and
    // its top right the high one.
    const QPointF low = map(bounds.bottomLeft()), high = map(bounds.topRight());
    const Placeholders values{fixed(low.x(), 3),        fixed(low.y(), 3),
                              fixed(high.x(), 3),       fixed(high.y(), 3),
                              fixed(bounds.width(), 3), fixed(bounds.height(), 3)};
    const std::vector<ColourValue> order = colourOrder(drawing);

    QByteArray out = "G21\nG90\n";
    // Starts at -1 so that the first move with a feed always states it.
    double feed = -1; // the modal feed rate the machine holds
    // With travel 3000 and draw 1500, the first travel carries F3000, a stroke's first G1 carries
    // F1500 and its later lines carry none. A Z lowering at zFeed changes the rate in between.
    auto feedWord = [&feed](double f) -> QByteArray {
        if (f == feed)
            return {};
        feed = f;
        return " F" + fixed(f, 3);
    };
    auto commandLines = [&out](const QString &text) {
        for (QString line : text.split(QLatin1Char('\n'))) {
            line = line.trimmed();
            if (!line.isEmpty())
                out += line.toUtf8() + '\n';
        }
    };
    auto penUp = [&] {
        if (options.pen == GcodePen::ZMoves)
            out += "G0 Z" + fixed(options.penUpZ, 3) + '\n';
        else
            commandLines(options.penUpCommands);
    };
    auto penDown = [&] {
        if (options.pen == GcodePen::ZMoves)
            out += "G1 Z" + fixed(options.penDownZ, 3) + feedWord(options.zFeed) + '\n';
        else
            commandLines(options.penDownCommands);
    };
    auto xy = [&map](QPointF p) {
        const QPointF q = map(p);
        return " X" + fixed(q.x(), 3) + " Y" + fixed(q.y(), 3);
    };

    // checkDrawing has ensured at least one stroke with points, so first and last are never null
    // below.
    const PlotStroke *first = nullptr;
    const PlotStroke *last = nullptr;
    for (const PlotStroke &stroke : drawing.strokes)
        if (!stroke.points.empty()) {
            if (!first)
                first = &stroke;
            last = &stroke;
        }
    // Pens do not wrap as they do in HP-GL: every drawn colour is in `order`, so the k-th colour
    // is always pen k + 1.
    auto penOf = [&order](ColourValue c) { return colourIndex(order, c) + 1; };
    if (!expandText(options.before, values, first->colour, penOf(first->colour),
                    QStringLiteral("before the drawing"), &out, error))
        return false;
    penUp();
    const PlotStroke *previous = nullptr;
    for (const PlotStroke &stroke : drawing.strokes) {
        if (stroke.points.empty())
            continue;
        // Only a change from the previous drawn stroke's colour triggers this, so colours A, A, B,
        // A give two between texts.
        if (previous && previous->colour != stroke.colour &&
            !expandText(options.between, values, stroke.colour, penOf(stroke.colour),
                        QStringLiteral("between colours"), &out, error))
            return false;
        previous = &stroke;
        // A one-point stroke gets its travel, pen down and pen up with no G1 between, which makes
        // a dot.
        if (options.travelFeed > 0)
            out += "G1" + xy(stroke.points.front()) + feedWord(options.travelFeed) + '\n';
        else
            out += "G0" + xy(stroke.points.front()) + '\n';
        penDown();
        for (size_t i = 1; i < stroke.points.size(); ++i)
            out += "G1" + xy(stroke.points[i]) + feedWord(options.drawFeed) + '\n';
        penUp();
    }
    if (!expandText(options.after, values, last->colour, penOf(last->colour),
                    QStringLiteral("after the drawing"), &out, error))
        return false;
    // The device sees nothing until every text has expanded, so an error in the after text writes
    // nothing.
    return writeAll(device, out, error);
}

} // namespace rsx
