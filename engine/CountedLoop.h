#pragma once

namespace rsx {

// A counted loop as the drawing run counts: start, end and step are fixed when
// the loop is entered, the step is added to the counter (so the rounding of the
// sums accumulates), and the loop goes on while the counter is not above the end.
// For example 0 to 22 in steps of 1.1 gives 0, 1.1, ..., 20.9: the next sum,
// 22.000000000000004, is above 22.
//
//     for (CountedLoop loop(0, end, step); loop.running(); loop.next())
//         use(loop.value());
class CountedLoop {
public:
    CountedLoop(double start, double end, double step)
        : m_counter(start), m_end(end), m_step(step), m_running(start <= end)
    {
    }

    bool running() const { return m_running; }
    double value() const { return m_counter; }

    // Moves to the next value; false once the loop has ended.
    bool next()
    {
        // A step that is not positive could never pass the end: such a loop runs
        // its body once rather than for ever.
        if (!(m_step > 0))
            m_running = false;
        else {
            m_counter += m_step;
            m_running = m_counter <= m_end;
        }
        return m_running;
    }

private:
    double m_counter = 0;
    double m_end = 0;
    double m_step = 0;
    bool m_running = false;
};

} // namespace rsx
