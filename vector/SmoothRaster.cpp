#include "SmoothRaster.h"

#include "SmoothBand.h"
#include "SmoothPieces.h"

#include <QImage>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace rsx {

namespace {

// Runs work(band) for bands 0..bands - 1 on all cores (at most 8 threads,
// and at most `most` when it is above 0); returns when all are done.
template <class Work> void forEachBand(int bands, const Work &work, int most = 0)
{
    std::atomic<int> next{0};
    const auto worker = [&] {
        for (int band = next++; band < bands; band = next++)
            work(band);
    };
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1,
                                   std::min({8, bands, most > 0 ? most : 8}));
    std::vector<std::thread> helpers;
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back(worker);
    worker();
    for (std::thread &t : helpers)
        t.join();
}

// Rows per band: masks that stay in the processor's cache (some 256 kB each).
int bandRows(int width)
{
    return std::clamp(262144 / width, 8, 256);
}

bool fillable(const QImage &image)
{
    return !image.isNull() && (image.format() == QImage::Format_RGB32 ||
                               image.format() == QImage::Format_ARGB32_Premultiplied);
}

} // namespace

void fillSmooth(QImage &image, const std::vector<VectorShape> &shapes, double scaleX, double scaleY)
{
    if (!fillable(image))
        return;
    const std::vector<SmoothPiece> pieces =
        smoothPieces(shapes, scaleX, scaleY, image.width(), image.height());
    if (pieces.empty())
        return;

    uchar *const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const int width = image.width(), height = image.height();
    const int rows = bandRows(width);
    // One band's mask at a time on each thread.
    forEachBand((height + rows - 1) / rows, [&](int band) {
        const int top = band * rows;
        SmoothBand b(bits, bytesPerLine, width, top, std::min(rows, height - top));
        b.mark(pieces.data(), pieces.data() + pieces.size());
        b.flush();
    });
}

struct SmoothFiller::Bands {
    std::vector<SmoothBand> bands;
};

SmoothFiller::SmoothFiller(QImage &image) : m_image(image), m_bands(std::make_unique<Bands>())
{
    if (!fillable(image))
        return;
    uchar *const bits = image.bits();
    const int width = image.width(), height = image.height();
    const int rows = bandRows(width);
    for (int top = 0; top < height; top += rows)
        m_bands->bands.emplace_back(bits, image.bytesPerLine(), width, top,
                                    std::min(rows, height - top));
}

SmoothFiller::~SmoothFiller() = default;

void SmoothFiller::fill(const SmoothPiece *first, const SmoothPiece *last, int threads)
{
    if (first == last || m_bands->bands.empty())
        return;
    forEachBand(
        int(m_bands->bands.size()),
        [&](int band) { m_bands->bands[std::size_t(band)].mark(first, last); }, threads);
}

void SmoothFiller::finish()
{
    for (SmoothBand &band : m_bands->bands)
        band.flush();
}

void SmoothFiller::picture(QImage &out) const
{
    if (m_bands->bands.empty() || out.size() != m_image.size() || out.format() != m_image.format())
        return;
    uchar *const bits = out.bits();
    const qsizetype bytesPerLine = out.bytesPerLine();
    for (const SmoothBand &band : m_bands->bands)
        band.blendInto(bits, bytesPerLine);
}

} // namespace rsx
