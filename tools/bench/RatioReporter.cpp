/*
 * Runs the registered benchmarks through a console reporter that also keeps their results by name,
 * then divides pairs of them. The library hands over finished runs while the benchmarks execute,
 * and the lookups start only afterwards. The pairs are printed in the order they were given.
 */
#include "tools/bench/RatioReporter.h"

#include <cstdio>
#include <map>

namespace bench {
namespace {
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, Run> runs;
    std::map<std::string, Run> medians;  // with --benchmark_repetitions: the median wins
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& r : reports) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Iteration)
                runs[r.run_name.str()] = r;
            else if (r.aggregate_name == "median")
                medians[r.run_name.str()] = r;
        }
        // The base class prints the usual table; without this call only the ratios would appear.
        ConsoleReporter::ReportRuns(reports);
    }
    const Run* Find(const std::string& name) const {
        if (auto m = medians.find(name); m != medians.end()) return &m->second;
        if (auto r = runs.find(name); r != runs.end()) return &r->second;
        return nullptr;
    }
};

// In seconds, whatever unit each benchmark reports in.
double PerIteration(const benchmark::BenchmarkReporter::Run& r) {
    // A time of 2 ms comes as 2 with a multiplier of 1000, giving 0.002.
    return r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
}
}  // namespace

int RunWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collector c;
    benchmark::RunSpecifiedBenchmarks(&c);
    std::printf("\nratios (real time per iteration):\n");
    for (auto& [name, base] : ratios) {
        const auto* a = c.Find(name);
        const auto* b = c.Find(base);
        // A benchmark that was filtered out or failed has no entry, so its pairs are skipped.
        if (!a || !b) continue;
        std::printf("  %-40s / %-32s = %8.2f\n", name.c_str(), base.c_str(),
                    PerIteration(*a) / PerIteration(*b));
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
