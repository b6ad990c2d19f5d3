#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace benchsupport {

// Times our operation and its anchor in turns within one benchmark, each on its own, and reports both means
// and their ratio as counters ("ours_us", "anchor_us", "ratio").
class PairedTimes {
public:
    // Runs both, `ours` first or second as asked; returns what the anchor returned.
    bool measure(bool oursFirst, const std::function<void()>& ours, const std::function<bool()>& anchor) {
        bool anchored = true;
        if (oursFirst) {
            _ours += timed([&] { ours(); });
            _anchor += timed([&] { anchored = anchor(); });
        } else {
            _anchor += timed([&] { anchored = anchor(); });
            _ours += timed([&] { ours(); });
        }
        ++_pairs;
        return anchored;
    }

    void report(benchmark::State& state) const {
        if (_pairs == 0) return;
        state.counters["ours_us"] = _ours.count() / 1e3 / static_cast<double>(_pairs);
        state.counters["anchor_us"] = _anchor.count() / 1e3 / static_cast<double>(_pairs);
        state.counters["ratio"] = _anchor.count() > 0 ? static_cast<double>(_ours.count()) / _anchor.count() : 0;
    }

private:
    using Clock = std::chrono::steady_clock;

    static std::chrono::nanoseconds timed(const std::function<void()>& work) {
        const Clock::time_point start = Clock::now();
        work();
        return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start);
    }

    std::chrono::nanoseconds _ours{0};
    std::chrono::nanoseconds _anchor{0};
    long _pairs = 0;
};

}  // namespace benchsupport
