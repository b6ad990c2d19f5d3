/*
 * Collects the times of two operations run in pairs and turns them into benchmark counters. Each
 * measured pair adds one time to both lists, so they stay equally long, and the report works on
 * them after the last pair.
 */
#include "support/PairedTimes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace benchsupport {

bool PairedTimes::measure(bool oursFirst, const std::function<void()>& ours, const std::function<bool()>& anchor) {
    bool anchored = true;
    if (oursFirst) {
        _ours.push_back(timedMicroseconds(ours));
        _anchor.push_back(timedMicroseconds([&] { anchored = anchor(); }));
    } else {
        _anchor.push_back(timedMicroseconds([&] { anchored = anchor(); }));
        _ours.push_back(timedMicroseconds(ours));
    }
    return anchored;
}

void PairedTimes::report(benchmark::State& state) const {
    // With no pairs there is no mean to divide for and no slowest time to take.
    if (_ours.empty()) return;
    reportTimes(state, "ours", _ours);
    reportTimes(state, "anchor", _anchor);
    const double anchorTotal = std::accumulate(_anchor.begin(), _anchor.end(), 0.0);
    // Both lists have the same length, so the ratio of the sums is the ratio of the means.
    state.counters["ratio"] = anchorTotal > 0 ? std::accumulate(_ours.begin(), _ours.end(), 0.0) / anchorTotal : 0;
}

double PairedTimes::timedMicroseconds(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The times come as a copy, so sorting leaves the recorded order alone.
void PairedTimes::reportTimes(benchmark::State& state, const std::string& prefix, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    // The nearest rank: the time that 99 % of the operations took at most.
    const auto rank = [&times](double share) {
        // For 2000 times, a share of 0.99 gives 1980 - 1 = index 1979, and 0.5 gives index 999,
        // the lower of the two middle times.
        const auto index = static_cast<std::size_t>(std::ceil(share * static_cast<double>(times.size()))) - 1;
        return times[std::min(index, times.size() - 1)];
    };
    state.counters[prefix + "_us"] =
        std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    state.counters[prefix + "_median_us"] = rank(0.5);
    state.counters[prefix + "_p99_us"] = rank(0.99);
    state.counters[prefix + "_max_us"] = times.back();
}

}  // namespace benchsupport
