#include "SmoothRaster.h"

#include "SmoothBand.h"
#include "SmoothMarks.h"
#include "SmoothPieces.h"

#include <QImage>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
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

// A small picture's pieces, each measured pixel by pixel over the rows it
// crosses on one mask for the whole picture: the band's spans, full runs
// and covered-block bookkeeping pay for themselves on wide lines at print
// sizes, but a thumbnail of a long series is 145,000 lines a fraction of a
// pixel wide and a few pixels long, where that bookkeeping is most of the
// cost. The coverage of each pixel is the band's (the same distance
// arithmetic) and a change of colour blends what was marked, as there.
// False (nothing filled) when a ring is among the pieces.
bool fillSmall(QImage &image, const std::vector<SmoothPiece> &pieces)
{
    using namespace smooth;
    for (const SmoothPiece &p : pieces)
        if (p.kind != SmoothPiece::Kind::Capsule)
            return false;
    const int width = image.width(), height = image.height(), last = width - 1;
    uchar *const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    std::vector<std::uint8_t> mask(std::size_t(width) * std::size_t(height), 0);
    std::vector<int> from(std::size_t(height), INT_MAX), to(std::size_t(height), -1);
    // Rows first..end - 1, on a thread of their own: each piece's rows
    // there, in order, a change of colour blending only those rows.
    const auto fillRows = [&](int first, int end) {
        int changedFrom = end, changedTo = first - 1;
        QRgb colour = 0;
        const auto flush = [&] {
            for (int y = changedFrom; y <= changedTo; ++y) {
                int &a = from[std::size_t(y)], &b = to[std::size_t(y)];
                if (a > b)
                    continue;
                std::uint8_t *row = mask.data() + std::size_t(y) * std::size_t(width);
                auto *line = reinterpret_cast<QRgb *>(bits + y * bytesPerLine);
                for (int x = a; x <= b; ++x) {
                    const std::uint32_t c = row[x];
                    if (c == 255)
                        line[x] = colour;
                    else if (c != 0)
                        line[x] = blend(colour, c, line[x]);
                }
                std::memset(row + a, 0, std::size_t(b - a + 1));
                a = INT_MAX;
                b = -1;
            }
            changedFrom = end;
            changedTo = first - 1;
        };
        for (const SmoothPiece &p : pieces) {
            const int top = std::max(first, p.top), bottom = std::min(end - 1, p.bottom);
            if (top > bottom)
                continue;
            if (p.colour != colour) {
                flush();
                colour = p.colour;
            }
            // As the band takes it: from the upper end down.
            const bool down = p.y1 >= p.y0;
            const double x0 = down ? p.x0 : p.x1, y0 = down ? p.y0 : p.y1;
            const double dx = double(down ? p.x1 : p.x0) - x0, dy = double(down ? p.y1 : p.y0) - y0;
            const double length = std::sqrt(dx * dx + dy * dy);
            const double ux = length > 0 ? dx / length : 1, uy = length > 0 ? dy / length : 0;
            const double outer = double(p.half) + 0.5;
            const SegmentDistance distance(x0, y0, ux, uy, length, outer,
                                           std::min(1.0, 2.0 * p.half));
            const bool slanted = dy > 1e-9;
            const double perDy = slanted ? 1 / dy : 0;
            for (int y = top; y <= bottom; ++y) {
                // The part of the segment within `outer` of the row's
                // centre, widened by `outer`: every pixel the capsule
                // reaches.
                const double yc = y + 0.5;
                double ta = 0, tb = 1;
                if (slanted) {
                    ta = std::max(0.0, (yc - outer - y0) * perDy);
                    tb = std::min(1.0, (yc + outer - y0) * perDy);
                    if (ta > tb)
                        continue;
                } else if (std::abs(yc - y0) > outer) {
                    continue;
                }
                const double xa = x0 + dx * ta, xb = x0 + dx * tb;
                const int a = std::max(0, int(std::floor(std::min(xa, xb) - outer - 0.5)));
                const int b = std::min(last, int(std::ceil(std::max(xa, xb) + outer - 0.5)));
                if (a > b)
                    continue;
                distance.mark(mask.data() + std::size_t(y) * std::size_t(width), a, b, y, last);
                from[std::size_t(y)] = std::min(from[std::size_t(y)], a);
                to[std::size_t(y)] =
                    std::max(to[std::size_t(y)], std::min(last, std::max(b, a + 3)));
            }
            changedFrom = std::min(changedFrom, top);
            changedTo = std::max(changedTo, bottom);
        }
        flush();
    };
    const int parts = std::clamp(int(std::thread::hardware_concurrency()), 1, std::min(8, height));
    forEachBand(parts,
                [&](int part) { fillRows(height * part / parts, height * (part + 1) / parts); });
    return true;
}

} // namespace

void fillSmooth(QImage &image, const std::vector<VectorShape> &shapes, double scaleX, double scaleY,
                SmoothFill fill)
{
    if (!fillable(image))
        return;
    const std::vector<SmoothPiece> pieces =
        smoothPieces(shapes, scaleX, scaleY, image.width(), image.height());
    if (pieces.empty())
        return;
    if (fill == SmoothFill::Small && fillSmall(image, pieces))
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
