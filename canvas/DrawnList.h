#pragma once

#include "ColourValue.h"

#include <QImage>

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace rsx {

class RasterPainter;

enum class DrawnKind : std::uint8_t { PlotStart, LineTo, Dot, Circle };

// One drawing call as the canvas received it, with the pen it was drawn in.
// Kept small (20 bytes): a long series leaves some 145,000 of them.
struct DrawnShape {
    float x = 0; // twips
    float y = 0;
    float radius = 0; // twips, circles only
    ColourValue colour = 0;
    DrawnKind kind = DrawnKind::Dot;
    std::uint8_t width = 1; // drawwidth, 1..100
    std::uint8_t style = 0; // drawstyle, 0..2
};
static_assert(sizeof(DrawnShape) <= 20, "one drawn shape stays small");

// The shapes in drawing order, kept in blocks of a fixed size. Adding one
// never moves the ones before it: a growing vector copies them all each time
// it doubles, and each copy touches fresh pages (most of a long run's page
// faults). A copy shares the blocks that hold shapes, so a snapshot of a
// long list costs a few pointers and, once drawing goes on, one block.
class DrawnShapes {
public:
    static constexpr std::size_t kBlockShapes = 4096; // 80 KB, from the heap rather than mmap

    DrawnShapes() = default;
    // Without the spare blocks: they stay with the list they were made for.
    // Neither list keeps free places (see push_back): both share the last
    // block now, and each writes there only after the check.
    DrawnShapes(const DrawnShapes &other);
    DrawnShapes &operator=(const DrawnShapes &other);
    DrawnShapes(DrawnShapes &&other) noexcept;
    DrawnShapes &operator=(DrawnShapes &&other) noexcept;
    ~DrawnShapes() = default;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const DrawnShape &operator[](std::size_t i) const
    {
        return (*m_blocks[i / kBlockShapes])[i % kBlockShapes];
    }

    void push_back(const DrawnShape &shape)
    {
        // A long run adds one shape per call: most go straight into the
        // block at the end, which this list alone holds. Field by field: a
        // shape just put together is still in the small pieces it was
        // written in, and a copy in one wide piece would wait for them.
        if (m_free != m_freeEnd) {
            DrawnShape &to = *m_free++;
            to.x = shape.x;
            to.y = shape.y;
            to.radius = shape.radius;
            to.colour = shape.colour;
            to.kind = shape.kind;
            to.width = shape.width;
            to.style = shape.style;
            ++m_size;
            return;
        }
        pushIntoNewPlace(shape);
    }
    // How many of the first shapes sit in the very blocks `other` holds them
    // in (a copy shares them with its original): memory counted once.
    std::size_t sharedWith(const DrawnShapes &other) const;
    // Keeps the blocks as spares for the next shapes: a canvas cleared and
    // drawn again reuses its memory.
    void clear()
    {
        m_size = 0;
        forgetFreePlaces();
    }

    // Walks a block by pointer, so reading the whole list costs what
    // reading a vector does.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = DrawnShape;
        using difference_type = std::ptrdiff_t;
        using pointer = const DrawnShape *;
        using reference = const DrawnShape &;

        const_iterator() = default;
        reference operator*() const { return *m_at; }
        pointer operator->() const { return m_at; }
        const_iterator &operator++()
        {
            ++m_at;
            if (++m_index % kBlockShapes == 0)
                m_at = m_list->placeOf(m_index);
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }
        bool operator!=(const const_iterator &other) const { return m_index != other.m_index; }

    private:
        friend class DrawnShapes;
        const_iterator(const DrawnShapes *list, std::size_t index)
            : m_list(list), m_index(index), m_at(list->placeOf(index))
        {
        }
        const DrawnShapes *m_list = nullptr;
        std::size_t m_index = 0;
        const DrawnShape *m_at = nullptr;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }

private:
    using Block = std::array<DrawnShape, kBlockShapes>;
    // Where shape `index` is or would go; null past the last block.
    const DrawnShape *placeOf(std::size_t index) const
    {
        const std::size_t block = index / kBlockShapes;
        return block < m_blocks.size() ? m_blocks[block]->data() + index % kBlockShapes : nullptr;
    }
    std::ptrdiff_t usedBlocks() const
    {
        return std::ptrdiff_t((m_size + kBlockShapes - 1) / kBlockShapes);
    }
    void pushIntoNewPlace(const DrawnShape &shape);
    // Only the list's own thread copies it while it grows. A list nobody
    // adds to (a snapshot's) has no free places, so copying it, from any
    // thread, writes nothing to it.
    void forgetFreePlaces() const
    {
        if (m_free)
            m_free = m_freeEnd = nullptr;
    }
    // Full blocks are never written again; only the one at the end is, and
    // that one is copied first when another list shares it. Past the end:
    // spare blocks.
    std::vector<std::shared_ptr<Block>> m_blocks;
    std::size_t m_size = 0;
    // The places after the last shape in its block while this list alone
    // holds that block (otherwise both null): where push_back writes with
    // no further check.
    mutable DrawnShape *m_free = nullptr;
    mutable DrawnShape *m_freeEnd = nullptr;
};

// What is on a canvas since it was last blank: the blank's colour (or, for a
// picture that came from elsewhere, that picture) and the calls drawn on it
// since, in order. Replaying it onto a blank gives the canvas's pixels again,
// at any scale; the vector export reads it too.
struct DrawnList {
    ColourValue background = 16777215;
    QImage base; // when not null, the picture the shapes were drawn on
    // The pen's position when the canvas was blank, for a lineto that comes
    // before any plotstart.
    float startX = 0;
    float startY = 0;
    float startPhase = 0; // dash pattern position there, in canvas pixels
    DrawnShapes shapes;
};

// Draws the shapes (not the background) with the painter's scale; leaves the
// painter's pen as the last shape left it.
void replay(const DrawnList &list, RasterPainter &painter);

} // namespace rsx
