/*
 * Implements the out-of-line parts of DrawnShapes, which keeps shapes in fixed-size blocks that
 * copies share, and replay, which draws a DrawnList with a RasterPainter. A copy takes pointers to
 * the used blocks only and clears the free places in both lists. The next push in either list then
 * goes through pushIntoNewPlace, which copies a block another list still holds before writing to
 * it. A move hands over the blocks and free places and leaves the source empty.
 */
#include "DrawnList.h"

#include <algorithm>

#include "RasterPainter.h"

namespace rsx {

DrawnShapes::DrawnShapes(const DrawnShapes &other)
    : m_blocks(other.m_blocks.begin(), other.m_blocks.begin() + other.usedBlocks()),
      m_size(other.m_size)
{
    // The source now shares its last block, so it drops its free places too; they are mutable,
    // which allows this on a const source.
    other.forgetFreePlaces();
}

DrawnShapes &DrawnShapes::operator=(const DrawnShapes &other)
{
    if (this != &other) {
        m_blocks.assign(other.m_blocks.begin(), other.m_blocks.begin() + other.usedBlocks());
        m_size = other.m_size;
        // Its free places point into blocks it has just let go of.
        forgetFreePlaces();
        other.forgetFreePlaces();
    }
    return *this;
}

DrawnShapes::DrawnShapes(DrawnShapes &&other) noexcept
    : m_blocks(std::move(other.m_blocks)), m_size(other.m_size), m_free(other.m_free),
      m_freeEnd(other.m_freeEnd)
{
    other.m_blocks.clear();
    other.m_size = 0;
    other.m_free = other.m_freeEnd = nullptr;
}

DrawnShapes &DrawnShapes::operator=(DrawnShapes &&other) noexcept
{
    if (this != &other) {
        m_blocks = std::move(other.m_blocks);
        m_size = other.m_size;
        m_free = other.m_free;
        m_freeEnd = other.m_freeEnd;
        other.m_blocks.clear();
        other.m_size = 0;
        other.m_free = other.m_freeEnd = nullptr;
    }
    return *this;
}

std::size_t DrawnShapes::sharedWith(const DrawnShapes &other) const
{
    // Example: 5000 and 4500 shapes fill 2 blocks each; if both pairs of blocks match, the result
    // is min(8192, 5000, 4500) = 4500.
    const std::size_t blocks = std::size_t(std::min(usedBlocks(), other.usedBlocks()));
    std::size_t same = 0;
    while (same < blocks && m_blocks[same] == other.m_blocks[same])
        ++same;
    return std::min({same * kBlockShapes, m_size, other.m_size});
}

void DrawnShapes::pushIntoNewPlace(const DrawnShape &shape)
{
    // Example: m_size 4096 gives block 1, place 0, so nothing earlier in that block needs keeping.
    const std::size_t block = m_size / kBlockShapes;
    const std::size_t at = m_size % kBlockShapes;
    if (block == m_blocks.size()) {
        m_blocks.push_back(std::make_shared<Block>());
    } else if (m_blocks[block].use_count() > 1) {
        // Another list (a snapshot's) shares the block and may hold shapes
        // past this list's end there: this list writes on a copy.
        m_blocks[block] =
            at == 0 ? std::make_shared<Block>() : std::make_shared<Block>(*m_blocks[block]);
    }
    Block &shapes = *m_blocks[block];
    shapes[at] = shape;
    ++m_size;
    // The block is this list's alone now: the rest of it takes the next
    // shapes without the checks above.
    m_free = shapes.data() + at + 1;
    m_freeEnd = shapes.data() + kBlockShapes;
}

void replay(const DrawnList &list, RasterPainter &painter)
{
    painter.moveTo(list.startX, list.startY, list.startPhase);
    for (const DrawnShape &s : list.shapes) {
        // Each shape carries its own pen, so width and style are set again before every shape.
        painter.setWidth(s.width);
        painter.setStyle(s.style);
        switch (s.kind) {
        case DrawnKind::PlotStart:
            painter.plotstart(s.x, s.y, s.colour);
            break;
        case DrawnKind::LineTo:
            painter.lineto(s.x, s.y, s.colour);
            break;
        case DrawnKind::Dot:
            painter.dot(s.x, s.y, s.colour);
            break;
        case DrawnKind::Circle:
            painter.circle(s.x, s.y, s.radius, s.colour);
            break;
        }
    }
}

} // namespace rsx
