// Draws a recorded drawing run (rosetrix-render --trace) onto a canvas and
// writes its animation: the README's animated pictures of the examples come
// from it (scripts/animations).
//
// Usage: trace_animation TRACE DESIGN.rsx OUTPUT.gif|OUTPUT.webp [WIDTH] [DELAY] [FRAMES]
// The design file gives the background colour, which the trace does not
// hold; WIDTH is in pixels (0: the canvas's own), DELAY in milliseconds,
// FRAMES those of a single curve (0: about four seconds).

#include "Animation.h"
#include "DesignCanvas.h"
#include "OutputFile.h"
#include "ParameterFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

using namespace rsx;

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "trace_animation: %s\n", qPrintable(message));
    return 1;
}

// Replays the trace's lines onto the canvas; false at a line it cannot read.
bool replayTrace(const QByteArray &trace, DesignCanvas &canvas)
{
    for (const QByteArray &line : trace.split('\n')) {
        const QList<QByteArray> word = line.split(' ');
        const QByteArray &call = word.front();
        const auto number = [&](int i) { return i < word.size() ? word[i].toDouble() : 0.0; };
        if (call.isEmpty())
            continue;
        if (call == "drawwidth")
            canvas.setDrawWidth(int(number(1)));
        else if (call == "drawstyle")
            canvas.setDrawStyle(int(number(1)));
        else if (call == "plotstart")
            canvas.plotstart(float(number(1)), float(number(2)), ColourValue(number(3)));
        else if (call == "lineto")
            canvas.lineto(float(number(1)), float(number(2)), ColourValue(number(3)));
        else if (call == "dot")
            canvas.dot(float(number(1)), float(number(2)), ColourValue(number(3)));
        else if (call == "circle")
            canvas.circle(float(number(1)), float(number(2)), float(number(3)),
                          ColourValue(number(4)));
        else
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return fail(QStringLiteral("usage: trace_animation TRACE DESIGN.rsx OUTPUT.gif|OUTPUT.webp "
                                   "[WIDTH] [DELAY] [FRAMES]"));
    QFile traceFile(args[1]);
    if (!traceFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(args[1]));
    const LoadResult design = loadParameterFile(args[2]);
    if (!design.ok())
        return fail(QString::fromStdString(design.problem));

    DesignCanvas canvas;
    canvas.setBackcolour(ColourValue(design.design->values[Field::BackColour]));
    if (!replayTrace(traceFile.readAll(), canvas))
        return fail(QStringLiteral("%1 is not a trace of a drawing run").arg(args[1]));

    AnimationOptions options;
    options.format =
        args[3].endsWith(QLatin1String(".webp")) ? AnimationFormat::Webp : AnimationFormat::Gif;
    options.width = args.size() > 4 ? args[4].toInt() : 0;
    if (options.width == 0)
        options.width = DesignCanvas::kWidth;
    if (args.size() > 5)
        options.delay = args[5].toInt();
    if (args.size() > 6)
        options.curveFrames = args[6].toInt();
    const CanvasImage picture = canvas.snapshot();
    const QString reason = writeOutputFile(args[3], [&](QIODevice &device, QString *why) {
        return writeAnimation(*picture.drawn(), options, &device, {}, why);
    });
    if (!reason.isEmpty())
        return fail(cannotWriteMessage(args[3], reason));
    return 0;
}
