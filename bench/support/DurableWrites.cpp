/*
 * Runs a pair of durable writes as one benchmark: a set-up error skips it, a fixed warm-up goes
 * untimed, then each iteration writes once. Only the run of both sides fills PairedTimes, so a
 * one-sided run reports no counters of its own.
 */
#include "support/DurableWrites.h"

#include "support/PairedTimes.h"

namespace benchsupport {

void runDurableWrites(benchmark::State& state, const DurableWrites& writes, DurableWrites::Side side) {
    if (!writes.error.empty()) {
        state.SkipWithError(writes.error.c_str());
        return;
    }
    const bool ours = side != DurableWrites::Side::ANCHOR;
    const bool anchor = side != DurableWrites::Side::OURS;
    const auto writeUntimed = [&] {
        writes.next();
        if (ours) writes.ours();
        // Without the anchor this is true at once, and the anchor, which may have no database
        // then, is not called.
        return !anchor || writes.anchor();
    };
    for (int pair = 0; pair < PairedTimes::WARM_UP_PAIRS; ++pair) {
        if (!writeUntimed()) {
            state.SkipWithError("commit failed");
            return;
        }
    }
    PairedTimes times;
    int turn = 0;
    for (auto _ : state) {
        bool committed = true;
        if (side == DurableWrites::Side::BOTH) {
            writes.next();
            // The turn counts from 1, so the anchor goes first in turn 1, ours in turn 2.
            committed = times.measure(++turn % 2 == 0, writes.ours, writes.anchor);
        } else {
            committed = writeUntimed();
        }
        if (!committed) {
            state.SkipWithError("commit failed");
            return;
        }
    }
    times.report(state);
}

void durableWritesArguments(benchmark::internal::Benchmark* benchmark) {
    // Real time includes the wait for the disk, which CPU time leaves out.
    benchmark->ArgName("side")->DenseRange(0, 2)->Iterations(PairedTimes::TIMED_PAIRS)->UseRealTime();
    benchmark->Unit(benchmark::kMicrosecond);
}

}  // namespace benchsupport
