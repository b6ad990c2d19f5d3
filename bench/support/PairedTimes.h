#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace benchsupport {

// Times our operation and its anchor in turns within one benchmark, each on its own, and reports for both the
// mean, the median, the 99th percentile and the slowest as counters ("ours_us", "ours_median_us", "ours_p99_us",
// "ours_max_us", the same for "anchor_"), and the ratio of the means ("ratio").
class PairedTimes {
public:
    // Turns timed by the durable-write benchmarks: enough that the 99th percentile is the 20th slowest.
    static constexpr int TIMED_PAIRS = 2000;
    // Untimed turns before them: a store settles on its file size within its first compaction, SQLite's
    // write-ahead log within its first checkpoint, and both come well before this.
    static constexpr int WARM_UP_PAIRS = 1000;

    // Runs both, `ours` first or second as asked; returns what the anchor returned.
    bool measure(bool oursFirst, const std::function<void()>& ours, const std::function<bool()>& anchor);

    void report(benchmark::State& state) const;

private:
    using Clock = std::chrono::steady_clock;

    static double timedMicroseconds(const std::function<void()>& work);
    static void reportTimes(benchmark::State& state, const std::string& prefix, std::vector<double> times);

    std::vector<double> _ours;
    std::vector<double> _anchor;
};

}  // namespace benchsupport
