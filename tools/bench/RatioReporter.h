#pragma once
// Benchmarks report costs as ratios against a baseline measured in the same run, since
// absolute times vary from machine to machine and from run to run.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace bench {

// Runs the registered benchmarks, then prints each listed (name, baseline) pair's ratio of
// real time per iteration (the median one with --benchmark_repetitions).
int RunWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& ratios);

}  // namespace bench
