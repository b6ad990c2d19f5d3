#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace benchsupport {

// A durable write of ours and the SQLite write it is weighed against, for the benchmarks that compare them.
struct DurableWrites {
    // Which of the two a run makes.
    enum class Side { BOTH, OURS, ANCHOR };

    // Moves on to the next values to write.
    std::function<void()> next;
    std::function<void()> ours;
    // False when the commit failed.
    std::function<bool()> anchor;
    // Why the two could not be set up; empty when they were.
    std::string error;
};

// Runs the writes untimed until both files have settled, then once per benchmark iteration: BOTH times each in
// turns and reports their percentiles (PairedTimes); OURS or ANCHOR make only that side, so that a run under
// strace counts its flushes and renames alone.
void runDurableWrites(benchmark::State& state, const DurableWrites& writes, DurableWrites::Side side);

// The arguments for a benchmark of `runDurableWrites`: side 0 both, 1 ours alone, 2 the anchor alone.
void durableWritesArguments(benchmark::internal::Benchmark* benchmark);

}  // namespace benchsupport
