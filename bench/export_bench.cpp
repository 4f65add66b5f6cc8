// The vector exports on the heaviest series the program draws: R = 100,
// r = 37, hole stepping 0..360 (361 curves, about 145,000 line segments),
// LINES mode: the SVG document, the PDF, and the smooth PNG 4,096 pixels
// across (drawn and encoded), with the size of each file.

#include "CanvasExport.h"
#include "DesignCanvas.h"
#include "DesignParameters.h"
#include "SvgExport.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>

#include "BenchSupport.h"
#include "DrawnSeries.h"

#include <benchmark/benchmark.h>

namespace {

using namespace rsx;

void BM_Svg(benchmark::State &state)
{
    const CanvasImage &image = rsxbench::drawnSeries(int(state.range(0)));
    QByteArray svg;
    for (auto _ : state) {
        svg = svgDocument(image);
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["MB"] = double(svg.size()) / 1e6;
    state.counters["segments"] = double(image.drawn()->shapes.size());
}

void BM_Pdf(benchmark::State &state)
{
    const CanvasImage &image = rsxbench::drawnSeries(int(state.range(0)));
    QByteArray pdf;
    for (auto _ : state) {
        pdf = pdfDocument(image, PdfOptions());
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["MB"] = double(pdf.size()) / 1e6;
}

void BM_SmoothPng4096(benchmark::State &state)
{
    const CanvasImage &image = rsxbench::drawnSeries(int(state.range(0)));
    PngOptions options;
    options.width = 4096;
    QByteArray png;
    for (auto _ : state) {
        png.clear();
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "png").write(pngPicture(image, options));
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["MB"] = double(png.size()) / 1e6;
}

// The picture alone, without the PNG encoder.
void BM_SmoothPicture4096(benchmark::State &state)
{
    const CanvasImage &image = rsxbench::drawnSeries(int(state.range(0)));
    PngOptions options;
    options.width = 4096;
    for (auto _ : state) {
        const QImage picture = pngPicture(image, options);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void thicknesses(benchmark::internal::Benchmark *b)
{
    rsxbench::thicknessArgs(b, {1, 10});
}

BENCHMARK(BM_Svg)->Apply(thicknesses);
BENCHMARK(BM_Pdf)->Apply(thicknesses);
BENCHMARK(BM_SmoothPng4096)->Apply(thicknesses);
BENCHMARK(BM_SmoothPicture4096)->Apply(thicknesses);

} // namespace

int main(int argc, char **argv)
{
    rsxbench::useOffscreenByDefault();
    QGuiApplication app(argc, argv);
    return rsxbench::runBenchmarks(argc, argv);
}
