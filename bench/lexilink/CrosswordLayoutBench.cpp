// Laying out a level's crossword: a typical level and oversized word lists (the same lists as
// crossword-anchor.js gives the npm layout generator).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lexilink/CrosswordLayout.h"

namespace {
// Words of 3 to 6 letters from a small alphabet, the same on every run.
std::vector<std::u32string> generatedWords(int count) {
    const std::u32string alphabet = U"AEIOSLRNTC";
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    std::vector<std::u32string> words;
    for (int i = 0; i < count; ++i) {
        std::u32string word;
        const unsigned length = 3 + next() % 4;
        for (unsigned k = 0; k < length; ++k) word.push_back(alphabet[next() % alphabet.size()]);
        words.push_back(word);
    }
    return words;
}

void layOut(benchmark::State& state, const std::vector<std::u32string>& words) {
    int cells = 0;
    for (auto _ : state) {
        cells = 0;
        lexiLink::CrosswordLayout layout([&cells] { ++cells; });
        layout.layOut(words);
        benchmark::DoNotOptimize(layout.getScale());
    }
    state.counters["cells"] = cells;
}

void BM_LayoutTypicalLevel(benchmark::State& state) {
    layOut(state, {U"CASA", U"ASA", U"SAL", U"LAS", U"SALA", U"CASAL"});
}

// The word count is the argument: 100 to 3,200 show how the cost grows.
void BM_LayoutGeneratedWords(benchmark::State& state) {
    layOut(state, generatedWords(static_cast<int>(state.range(0))));
}
}  // namespace

BENCHMARK(BM_LayoutTypicalLevel);
BENCHMARK(BM_LayoutGeneratedWords)
    ->Apply([](benchmark::internal::Benchmark* run) {
        for (int words = 100; words <= 3200; words *= 2) run->Arg(words);
    })
    ->Unit(benchmark::kMillisecond);
