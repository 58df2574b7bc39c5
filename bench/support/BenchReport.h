#pragma once
// What every benchmark program prints besides Google Benchmark's own table:
// its figures and, for a measurement against a baseline run in the same
// program, the ratio. scripts/bench gathers these lines of all programs into
// one table:
//   @figure <tab> program <tab> benchmark <tab> counter <tab> value
//   @ratio  <tab> program <tab> name <tab> value <tab> aim
// A benchmark names its baseline with Ratio(); the ratio is the counter of
// the measured run over the same counter of the baseline run (or, with
// CounterRatio(), over another counter of one run that measured both). A rate aim
// (Rate()) stands in the same table, in the unit its name gives.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace benchreport {

struct RatioSpec {
    std::string name, measured, baseline, counter, aim;
    bool inverse = false; // baseline over measured (for costs)
    double scale = 0;     // a rate (no baseline): the counter over this
    std::string baselineCounter; // the baseline's counter, when it differs
};

inline std::vector<RatioSpec> &Ratios()
{
    static std::vector<RatioSpec> ratios;
    return ratios;
}

// A rate aim printed in the ratio table beside the ratios: the counter of
// the benchmark divided by scale (1e6 for millions a second).
inline void Rate(std::string name, std::string benchmark, std::string counter, double scale, std::string aim)
{
    Ratios().push_back({std::move(name), std::move(benchmark), std::string(), std::move(counter), std::move(aim),
                        false, scale, std::string()});
}

// measured / baseline of the counter (with inverse: baseline / measured).
inline void Ratio(std::string name, std::string measured, std::string baseline, std::string counter,
                  std::string aim, bool inverse = false)
{
    Ratios().push_back({std::move(name), std::move(measured), std::move(baseline), std::move(counter),
                        std::move(aim), inverse, 0, std::string()});
}

// measured / baseline counter of one benchmark that ran both in turns.
inline void CounterRatio(std::string name, std::string benchmark, std::string measuredCounter,
                         std::string baselineCounter, std::string aim)
{
    Ratios().push_back({std::move(name), benchmark, benchmark, std::move(measuredCounter), std::move(aim), false, 0,
                        std::move(baselineCounter)});
}

class Reporter : public benchmark::ConsoleReporter
{
public:
    // Colour only on a terminal: scripts/bench reads the output from a file,
    // where a colour code would run into the first figure line.
    Reporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            auto &counters = m_figures[r.benchmark_name()];
            counters["ms"] = r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMillisecond   ? 1.0
                                                         : r.time_unit == benchmark::kMicrosecond ? 1e-3
                                                         : r.time_unit == benchmark::kSecond      ? 1e3
                                                                                                   : 1e-6);
            for (const auto &[name, c] : r.counters)
                counters[name] = c.value;
        }
    }
    void Print(const char *program) const
    {
        std::fflush(stdout);
        std::printf("\n");
        for (const auto &[bench, counters] : m_figures)
            for (const auto &[name, value] : counters)
                std::printf("@figure\t%s\t%s\t%s\t%.6g\n", program, bench.c_str(), name.c_str(), value);
        for (const RatioSpec &r : Ratios()) {
            if (r.scale > 0) {
                const double m = Find(r.measured, r.counter);
                if (m > 0)
                    std::printf("@ratio\t%s\t%s\t%.3f\t%s\n", program, r.name.c_str(), m / r.scale, r.aim.c_str());
                continue;
            }
            const double m = Find(r.measured, r.counter),
                         b = Find(r.baseline, r.baselineCounter.empty() ? r.counter : r.baselineCounter);
            if (m <= 0 || b <= 0)
                continue;
            std::printf("@ratio\t%s\t%s\t%.3f\t%s\n", program, r.name.c_str(), r.inverse ? b / m : m / b,
                        r.aim.c_str());
        }
        std::fflush(stdout);
    }

private:
    double Find(const std::string &prefix, const std::string &counter) const
    {
        for (const auto &[bench, counters] : m_figures)
            if (bench.rfind(prefix, 0) == 0)
                if (auto it = counters.find(counter); it != counters.end())
                    return it->second;
        return 0;
    }
    std::map<std::string, std::map<std::string, double>> m_figures;
};

// Runs the registered benchmarks and prints figures and ratios.
inline int Run(int argc, char **argv)
{
    const char *program = argc > 0 ? argv[0] : "bench";
    if (const char *slash = std::strrchr(program, '/'))
        program = slash + 1;
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Print(program);
    benchmark::Shutdown();
    return 0;
}

} // namespace benchreport
