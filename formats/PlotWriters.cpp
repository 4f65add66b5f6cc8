#include "PlotWriters.h"

#include <QByteArray>
#include <QIODevice>
#include <QRectF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace rsx {

namespace {

constexpr double kPi = 3.14159265358979323846;

void setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

// The whole file at once, so a failed write is all the caller has to report.
bool writeAll(QIODevice &device, const QByteArray &bytes, QString *error)
{
    if (!device.isWritable()) {
        setError(error, QStringLiteral("The file is not open for writing."));
        return false;
    }
    if (device.write(bytes) != bytes.size()) {
        setError(error, QStringLiteral("Could not write the file: %1").arg(device.errorString()));
        return false;
    }
    return true;
}

bool finitePoint(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Strokes present, every point a number: what every writer needs.
bool checkDrawing(const PlotDrawing &drawing, QString *error)
{
    bool any = false;
    for (const PlotStroke &stroke : drawing.strokes) {
        for (QPointF p : stroke.points)
            if (!finitePoint(p)) {
                setError(error, QStringLiteral("The drawing has a point that is not a number."));
                return false;
            }
        any = any || !stroke.points.empty();
    }
    if (!any) {
        setError(error, QStringLiteral("The drawing has no strokes: there is nothing to draw."));
        return false;
    }
    return true;
}

QRectF strokeBounds(const PlotDrawing &drawing)
{
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const PlotStroke &stroke : drawing.strokes)
        for (QPointF p : stroke.points) {
            minX = std::min(minX, p.x());
            minY = std::min(minY, p.y());
            maxX = std::max(maxX, p.x());
            maxY = std::max(maxY, p.y());
        }
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

// The sheet widened to take every stroke; QRectF::united drops empty rects,
// and a line's bounds have no area.
QRectF sheetRect(const PlotDrawing &drawing)
{
    const QRectF bounds = strokeBounds(drawing);
    double left = bounds.left(), top = bounds.top(), right = bounds.right(),
           bottom = bounds.bottom();
    if (drawing.size.width() > 0 && drawing.size.height() > 0) {
        left = std::min(left, 0.0);
        top = std::min(top, 0.0);
        right = std::max(right, drawing.size.width());
        bottom = std::max(bottom, drawing.size.height());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The drawing's colours in pen order: `pens` first, then any stroke colour
// they leave out, in the order first drawn.
std::vector<ColourValue> colourOrder(const PlotDrawing &drawing)
{
    std::vector<ColourValue> order;
    auto add = [&order](ColourValue c) {
        if (std::find(order.begin(), order.end(), c) == order.end())
            order.push_back(c);
    };
    for (ColourValue c : drawing.pens)
        add(c);
    for (const PlotStroke &stroke : drawing.strokes)
        if (!stroke.points.empty())
            add(stroke.colour);
    return order;
}

int colourIndex(const std::vector<ColourValue> &order, ColourValue colour)
{
    return int(std::find(order.begin(), order.end(), colour) - order.begin());
}

// Fixed decimals with '.', never "-0.000".
QByteArray fixed(double v, int decimals)
{
    QByteArray text = QByteArray::number(v, 'f', decimals);
    if (text.startsWith('-') && text.count('0') == text.size() - 2)
        text.remove(0, 1);
    return text;
}

QString paperName(PlotPaper paper)
{
    switch (paper) {
    case PlotPaper::A4:
        return QStringLiteral("A4");
    case PlotPaper::A3:
        return QStringLiteral("A3");
    case PlotPaper::Letter:
        return QStringLiteral("Letter");
    case PlotPaper::Tabloid:
        return QStringLiteral("Tabloid");
    }
    return {};
}

} // namespace

// ---- HP-GL ---------------------------------------------------------------

const HpglDevice &hpglDevice(HpglProfile profile)
{
    static const HpglDevice hp7475a{HpglProfile::Hp7475A,
                                    "HP 7475A",
                                    6,
                                    40,
                                    {{PlotPaper::A4, 11040, 7721},
                                     {PlotPaper::A3, 16158, 11040},
                                     {PlotPaper::Letter, 10365, 7962},
                                     {PlotPaper::Tabloid, 16640, 10365}}};
    static const HpglDevice hp7550a{HpglProfile::Hp7550A,
                                    "HP 7550A",
                                    8,
                                    40,
                                    {{PlotPaper::A4, 10870, 7600}, {PlotPaper::A3, 15970, 10870}}};
    static const HpglDevice roland{HpglProfile::RolandDxy,
                                   "Roland DXY",
                                   8,
                                   40,
                                   {{PlotPaper::A4, 11040, 7721}, {PlotPaper::A3, 16640, 11040}}};
    switch (profile) {
    case HpglProfile::Hp7475A:
        return hp7475a;
    case HpglProfile::Hp7550A:
        return hp7550a;
    case HpglProfile::RolandDxy:
        return roland;
    }
    return hp7475a;
}

QPointF HpglPlacement::map(QPointF sheetMm) const
{
    const QPointF p = sheetMm - sheetOrigin;
    if (orientation == PlotOrientation::Landscape)
        return {offsetX + p.x() * scale, offsetY - p.y() * scale};
    return {offsetX - p.y() * scale, offsetY - p.x() * scale};
}

bool hpglPlacement(const PlotDrawing &drawing, const HpglOptions &options, HpglPlacement *placement,
                   QString *error)
{
    if (!checkDrawing(drawing, error))
        return false;
    const HpglDevice &device = hpglDevice(options.profile);
    const auto limits =
        std::find_if(device.papers.begin(), device.papers.end(),
                     [&](const HpglPaperLimits &l) { return l.paper == options.paper; });
    if (limits == device.papers.end()) {
        setError(error, QStringLiteral("The %1 takes no %2 paper.")
                            .arg(QLatin1String(device.name), paperName(options.paper)));
        return false;
    }
    const double margin = options.marginMm * device.unitsPerMm;
    const double roomX = limits->maxX - 2 * margin;
    const double roomY = limits->maxY - 2 * margin;
    if (!std::isfinite(margin) || margin < 0 || roomX <= 0 || roomY <= 0) {
        setError(error, QStringLiteral("A margin of %1 mm leaves no room on %2 paper.")
                            .arg(options.marginMm)
                            .arg(paperName(options.paper)));
        return false;
    }
    const QRectF sheet = sheetRect(drawing);
    const bool landscape = options.orientation == PlotOrientation::Landscape;
    // The sheet's width lies along X in landscape, along Y in portrait.
    const double alongX = landscape ? sheet.width() : sheet.height();
    const double alongY = landscape ? sheet.height() : sheet.width();
    double scale = INFINITY;
    if (alongX > 0)
        scale = roomX / alongX;
    if (alongY > 0)
        scale = std::min(scale, roomY / alongY);
    if (!std::isfinite(scale))
        scale = device.unitsPerMm; // a single point: any scale centres it

    HpglPlacement result;
    result.scale = scale;
    result.sheetOrigin = sheet.topLeft();
    result.orientation = options.orientation;
    const double top = limits->maxY - margin - (roomY - alongY * scale) / 2;
    if (landscape) {
        result.offsetX = margin + (roomX - alongX * scale) / 2;
        result.offsetY = top;
    } else {
        result.offsetX = limits->maxX - margin - (roomX - alongX * scale) / 2;
        result.offsetY = top;
    }
    *placement = result;
    return true;
}

bool writeHpgl(const PlotDrawing &drawing, const HpglOptions &options, QIODevice &device,
               QString *error)
{
    if (options.maxPointsPerLine < 1) {
        setError(error, QStringLiteral("A PD line must take at least one point."));
        return false;
    }
    HpglPlacement placement;
    if (!hpglPlacement(drawing, options, &placement, error))
        return false;
    const int pens = hpglDevice(options.profile).pens;
    const std::vector<ColourValue> order = colourOrder(drawing);

    auto unitText = [&placement](QPointF p) {
        const QPointF q = placement.map(p);
        return QByteArray::number(qRound64(q.x())) + ',' + QByteArray::number(qRound64(q.y()));
    };
    QByteArray out = "IN;\n";
    int pen = 0;
    for (const PlotStroke &stroke : drawing.strokes) {
        if (stroke.points.empty())
            continue;
        const int strokePen = colourIndex(order, stroke.colour) % pens + 1;
        if (strokePen != pen) {
            // Lifted before the carousel turns.
            if (pen != 0)
                out += "PU;\n";
            pen = strokePen;
            out += "SP" + QByteArray::number(pen) + ";\n";
        }
        // Points that round to the one before are left out; a stroke that
        // rounds to one point is still drawn, as a dot.
        std::vector<QByteArray> points;
        for (QPointF p : stroke.points) {
            QByteArray text = unitText(p);
            if (points.empty() || points.back() != text)
                points.push_back(std::move(text));
        }
        out += "PU" + points.front() + ";\n";
        if (points.size() == 1)
            points.push_back(points.front());
        for (size_t i = 1; i < points.size(); i += size_t(options.maxPointsPerLine)) {
            const size_t end = std::min(points.size(), i + size_t(options.maxPointsPerLine));
            out += "PD";
            for (size_t j = i; j < end; ++j) {
                if (j > i)
                    out += ',';
                out += points[j];
            }
            out += ";\n";
        }
    }
    out += "PU;SP0;\n";
    return writeAll(device, out, error);
}

// ---- G-code --------------------------------------------------------------

namespace {

QString colourName(ColourValue c)
{
    return QStringLiteral("#%1%2%3")
        .arg(colourRed(c), 2, 16, QLatin1Char('0'))
        .arg(colourGreen(c), 2, 16, QLatin1Char('0'))
        .arg(colourBlue(c), 2, 16, QLatin1Char('0'));
}

struct Placeholders {
    QByteArray minX, minY, maxX, maxY, width, height;
};

// The user's text with its placeholders filled in, one output line for each
// of its lines; false on a placeholder it does not know.
bool expandText(const QString &text, const Placeholders &values, ColourValue colour, int pen,
                const QString &where, QByteArray *out, QString *error)
{
    if (text.isEmpty())
        return true;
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
            setError(
                error,
                QStringLiteral("Unknown placeholder %1 in the text %2.").arg(m.captured(0), where));
            return false;
        }
        expanded += text.mid(from, m.capturedStart() - from) + value;
        from = m.capturedEnd();
    }
    expanded += text.mid(from);
    QStringList lines = expanded.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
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
    if (!(options.drawFeed > 0) || !(options.travelFeed >= 0) || !std::isfinite(options.drawFeed) ||
        !std::isfinite(options.travelFeed)) {
        setError(error, QStringLiteral("The feed rates must be numbers above 0."));
        return false;
    }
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
    auto map = [origin](QPointF p) { return QPointF(p.x() - origin.x(), origin.y() - p.y()); };
    const QRectF bounds = strokeBounds(drawing);
    const QPointF low = map(bounds.bottomLeft()), high = map(bounds.topRight());
    const Placeholders values{fixed(low.x(), 3),        fixed(low.y(), 3),
                              fixed(high.x(), 3),       fixed(high.y(), 3),
                              fixed(bounds.width(), 3), fixed(bounds.height(), 3)};
    const std::vector<ColourValue> order = colourOrder(drawing);

    QByteArray out = "G21\nG90\n";
    double feed = -1; // the modal feed rate the machine holds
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

    const PlotStroke *first = nullptr;
    const PlotStroke *last = nullptr;
    for (const PlotStroke &stroke : drawing.strokes)
        if (!stroke.points.empty()) {
            if (!first)
                first = &stroke;
            last = &stroke;
        }
    auto penOf = [&order](ColourValue c) { return colourIndex(order, c) + 1; };
    if (!expandText(options.before, values, first->colour, penOf(first->colour),
                    QStringLiteral("before the drawing"), &out, error))
        return false;
    penUp();
    const PlotStroke *previous = nullptr;
    for (const PlotStroke &stroke : drawing.strokes) {
        if (stroke.points.empty())
            continue;
        if (previous && previous->colour != stroke.colour &&
            !expandText(options.between, values, stroke.colour, penOf(stroke.colour),
                        QStringLiteral("between colours"), &out, error))
            return false;
        previous = &stroke;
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
    return writeAll(device, out, error);
}

// ---- Sand table theta-rho ------------------------------------------------

namespace {

struct Polar {
    double theta;
    double rho;
};

// Builds the path a line at a time, each theta unwrapped against the one
// before so the table never turns a full circle between two lines.
class ThetaRhoPath {
public:
    explicit ThetaRhoPath(const ThetaRhoOptions &options) : m_options(options) {}

    // Normalised x (right) and y (up) on the table, 1 at the rim.
    Polar polar(QPointF p) const
    {
        const double rho = std::hypot(p.x(), p.y());
        if (rho < 1e-12)
            return {m_last.theta, 0};
        const double raw = std::atan2(p.x(), p.y());
        const double turns = std::round((m_last.theta - raw) / (2 * kPi));
        return {raw + turns * 2 * kPi, rho};
    }

    void start(Polar at)
    {
        m_last = at;
        m_here = QPointF(at.rho * std::sin(at.theta), at.rho * std::cos(at.theta));
        m_points.push_back(at);
    }

    // A straight line to `to`, halved until each step keeps to the limits.
    void lineTo(QPointF to) { line(m_here, to, 0); }

    // Linear in theta and rho, the short way round.
    void spiralTo(QPointF to) { spiral(polar(to), to); }

    void spiralTo(Polar to)
    {
        spiral(to, QPointF(to.rho * std::sin(to.theta), to.rho * std::cos(to.theta)));
    }

    const std::vector<Polar> &points() const { return m_points; }

private:
    void add(Polar p, QPointF at)
    {
        p.rho = std::min(p.rho, m_options.maxRho);
        m_points.push_back(p);
        m_last = p;
        m_here = at;
    }

    bool withinStep(Polar a, Polar b) const
    {
        return std::abs(b.theta - a.theta) <= m_options.maxThetaStep &&
               std::abs(b.rho - a.rho) <= m_options.maxRhoStep;
    }

    void line(QPointF from, QPointF to, int depth)
    {
        const Polar target = polar(to);
        if (withinStep(m_last, target)) {
            add(target, to);
            return;
        }
        // Through the centre theta turns half a circle in no distance: the
        // ball turns on the spot instead.
        if (depth > 60 || std::hypot(to.x() - from.x(), to.y() - from.y()) < 1e-9) {
            spiral(target, to);
            return;
        }
        const QPointF mid = (from + to) / 2;
        line(from, mid, depth + 1);
        line(mid, to, depth + 1);
    }

    void spiral(Polar to, QPointF at)
    {
        const Polar from = m_last;
        const double steps =
            std::ceil(std::max(std::abs(to.theta - from.theta) / m_options.maxThetaStep,
                               std::abs(to.rho - from.rho) / m_options.maxRhoStep));
        const int n = std::max(1, int(steps));
        for (int i = 1; i < n; ++i) {
            const double t = double(i) / n;
            const Polar p{from.theta + (to.theta - from.theta) * t,
                          from.rho + (to.rho - from.rho) * t};
            add(p, QPointF(p.rho * std::sin(p.theta), p.rho * std::cos(p.theta)));
        }
        add(to, at);
    }

    const ThetaRhoOptions &m_options;
    Polar m_last{0, 0};
    QPointF m_here;
    std::vector<Polar> m_points;
};

} // namespace

bool writeThetaRho(const PlotDrawing &drawing, const ThetaRhoOptions &options, QIODevice &device,
                   QString *error)
{
    if (!checkDrawing(drawing, error))
        return false;
    if (!(options.maxRho > 0 && options.maxRho < 1)) {
        setError(error, QStringLiteral("The largest rho must lie between 0 and 1."));
        return false;
    }
    if (!(options.maxRhoStep >= kMinRhoStep) || !(options.maxThetaStep >= kMinThetaStep) ||
        !std::isfinite(options.maxRhoStep) || !std::isfinite(options.maxThetaStep)) {
        setError(error, QStringLiteral("The steps must be at least %1 in rho and %2 in theta.")
                            .arg(kMinRhoStep)
                            .arg(kMinThetaStep));
        return false;
    }

    const QRectF bounds = strokeBounds(drawing);
    const QPointF centre = bounds.center();
    double reach = 0;
    for (const PlotStroke &stroke : drawing.strokes)
        for (QPointF p : stroke.points)
            reach = std::max(reach, std::hypot(p.x() - centre.x(), p.y() - centre.y()));
    const double scale = reach > 0 ? options.maxRho / reach : 0;
    auto table = [&](QPointF p) {
        return QPointF((p.x() - centre.x()) * scale, (centre.y() - p.y()) * scale);
    };

    ThetaRhoPath path(options);
    const PlotStroke *first = nullptr;
    for (const PlotStroke &stroke : drawing.strokes)
        if (!stroke.points.empty() && !first)
            first = &stroke;
    const double startRho = options.start == ThetaRhoEnd::Centre ? 0 : options.maxRho;
    path.start({path.polar(table(first->points.front())).theta, startRho});
    auto joinTo = [&](QPointF p) {
        if (options.join == ThetaRhoJoin::Straight)
            path.lineTo(p);
        else
            path.spiralTo(p);
    };
    for (const PlotStroke &stroke : drawing.strokes) {
        if (stroke.points.empty())
            continue;
        joinTo(table(stroke.points.front()));
        for (size_t i = 1; i < stroke.points.size(); ++i)
            path.lineTo(table(stroke.points[i]));
    }
    // Straight out or in along the radius the drawing ends on.
    const Polar lastPoint = path.points().back();
    path.spiralTo(
        Polar{lastPoint.theta, options.end == ThetaRhoEnd::Centre ? 0.0 : options.maxRho});

    QByteArray out = "# Sand table path: theta (radians) and rho (0 centre, 1 rim)\n";
    out += "# from the " + QByteArray(options.start == ThetaRhoEnd::Centre ? "centre" : "rim") +
           " to the " + QByteArray(options.end == ThetaRhoEnd::Centre ? "centre" : "rim") + '\n';
    for (const Polar &p : path.points())
        out += fixed(p.theta, 5) + ' ' + fixed(p.rho, 5) + '\n';
    return writeAll(device, out, error);
}

} // namespace rsx
