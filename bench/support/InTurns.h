#pragma once
// The two sides of a ratio run in turns within one benchmark, one turn per
// iteration in the order first, second, second, first, first, ... (so that
// neither always runs first), each charged the thread's processor time of
// its own turns: the load of a shared machine, which moves from second to
// second, falls on both alike, and a turn the machine took the processor
// away from is not charged for the wait.
#include "bench/support/ThreadTime.h"

#include <benchmark/benchmark.h>

namespace benchsupport {

class TInTurns
{
public:
    template <class First, class Second>
    void Run(benchmark::State &state, First first, Second second)
    {
        for (auto _ : state) {
            const int side = ((m_turn + 1) / 2) % 2;
            ++m_turn;
            const qint64 start = ThreadNs();
            if (side == 0)
                first();
            else
                second();
            m_ns[side] += ThreadNs() - start;
            ++m_turns[side];
        }
    }
    // As Run, for sides that set their own work apart from what it needs
    // around it (a store built before and freed after): each side answers
    // the thread's processor time it charges for its turn.
    template <class First, class Second>
    void RunCharged(benchmark::State &state, First first, Second second)
    {
        for (auto _ : state) {
            const int side = ((m_turn + 1) / 2) % 2;
            ++m_turn;
            m_ns[side] += side == 0 ? first() : second();
            ++m_turns[side];
        }
    }
    // Whether both sides had a turn.
    bool Both() const { return m_turns[0] > 0 && m_turns[1] > 0; }
    // Nanoseconds per turn of side 0 (first) or 1 (second).
    double NsPerTurn(int side) const { return m_turns[side] > 0 ? double(m_ns[side]) / double(m_turns[side]) : 0; }
    long Turns(int side) const { return m_turns[side]; }

private:
    long m_turn = 0;
    qint64 m_ns[2] = {};
    long m_turns[2] = {};
};

} // namespace benchsupport
