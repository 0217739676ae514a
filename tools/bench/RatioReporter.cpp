#include "tools/bench/RatioReporter.h"

#include <cstdio>
#include <map>

namespace bench {
namespace {
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, Run> runs;
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& r : reports)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) runs[r.benchmark_name()] = r;
        ConsoleReporter::ReportRuns(reports);
    }
};

// In seconds, whatever unit each benchmark reports in.
double PerIteration(const benchmark::BenchmarkReporter::Run& r) {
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
        auto a = c.runs.find(name), b = c.runs.find(base);
        if (a == c.runs.end() || b == c.runs.end()) continue;
        std::printf("  %-40s / %-32s = %8.2f\n", name.c_str(), base.c_str(), PerIteration(a->second) / PerIteration(b->second));
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
