// The heaviest series drawn the plain way, as a program of its own, so that
// scripts/bench-render can time it as a whole process beside rosetrix-render:
// the engine's drawing run straight onto a 424 x 422 QImage through QPainter
// (one drawLine per segment, the canvas's pen: its width, round caps, no
// antialiasing), then the same 24-bit bitmap the renderer writes.
//
//   plain_qpainter THICKNESS OUT.bmp

#include "ColourQt.h"
#include "DesignCanvas.h"
#include "DrawingRun.h"
#include "ExportFormats.h"

#include "PainterTarget.h"
#include "WorstSeries.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const int thickness = argc == 3 ? std::atoi(argv[1]) : 0;
    if (thickness < 1 || thickness > rsx::DesignCanvas::kMaxDrawWidth) {
        std::fputs("Usage: plain_qpainter THICKNESS OUT.bmp (THICKNESS 1 to 100)\n", stderr);
        return 1;
    }
    // No application: drawing lines on a QImage and writing a file need none.
    const rsx::DesignParameters settings = rsxbench::worstSeries(thickness);
    QImage image(rsx::DesignCanvas::kWidth, rsx::DesignCanvas::kHeight, QImage::Format_RGB32);
    image.fill(rsx::toQRgb(settings.backcolour));
    {
        rsxbench::PainterTarget target(&image);
        rsxbench::SeriesHost host(settings);
        rsx::drawdesign(host, target);
    }
    QString error;
    if (!rsx::writeExport(rsx::CanvasImage(image), rsx::ExportOptions{rsx::ExportFormat::Bmp},
                          QString::fromLocal8Bit(argv[2]), &error)) {
        std::fprintf(stderr, "plain_qpainter: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
