#pragma once
// Benchmarks that set the cost of an item in a large store against that in a
// small one (Ratio() of two sizes of one benchmark): each iteration builds its
// store untimed, times only the step under test, and the run reports items a
// second over the size given as the benchmark's argument.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>

namespace benchreport {

// Each iteration builds and frees its store: freed memory stays in the
// process, so both sizes run on memory already mapped rather than the
// larger one paying for the pages. Call first in main.
inline void KeepFreedMemory()
{
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
}

// The time between Start() and Stop().
class Stopwatch
{
public:
    void Start() { m_start = std::chrono::steady_clock::now(); }
    void Stop() { m_taken = std::chrono::steady_clock::now() - m_start; }
    double Seconds() const { return std::chrono::duration<double>(m_taken).count(); }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration m_taken{};
};

// run(n, watch) builds a store of n items, times the step with watch and
// answers nullptr, or what went wrong. The counter is n items per iteration
// a second. For benchmarks registered with UseManualTime().
//
// One round runs untimed first: a large size may take a single timed
// iteration, and the first round of a size is the one that grows the heap
// and faults its pages in, which the small size never pays within its
// timed rounds.
template <class Run>
void PerItem(benchmark::State &state, const char *counter, Run run)
{
    const int n = int(state.range(0));
    {
        Stopwatch untimed;
        if (const char *error = run(n, untimed)) {
            state.SkipWithError(error);
            return;
        }
    }
    for (auto _ : state) {
        Stopwatch watch;
        if (const char *error = run(n, watch))
            state.SkipWithError(error);
        state.SetIterationTime(watch.Seconds());
    }
    state.counters[counter] = benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate);
}

} // namespace benchreport
