/*
 * Steps a single number through a multiplicative generator and maps it to ranges; direct calls and
 * functions from `draw` advance the same state.
 */
#include "lexilink/ShuffleEngine.h"

namespace lexiLink {

namespace {
constexpr std::uint64_t MODULUS = 2147483647;  // 2^31 - 1
constexpr std::uint64_t MULTIPLIER = 48271;
// Count of distinct raw values, 1 .. MODULUS - 1.
constexpr std::uint64_t RAW_VALUES = MODULUS - 1;
}  // namespace

std::uint32_t ShuffleEngine::next() {
    _state = static_cast<std::uint32_t>((MULTIPLIER * _state) % MODULUS);
    return _state;
}

int ShuffleEngine::intInRange(int low, int high) {
    if (high <= low) return low;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // The largest multiple of the span that fits. For a span of 4 it is 2147483644, so the values
    // 2147483644 and 2147483645 are drawn again; keeping them would favour the two lowest results.
    const std::uint64_t limit = RAW_VALUES - RAW_VALUES % span;
    std::uint64_t value = 0;
    do {
        value = next() - 1;
    } while (value >= limit);
    return static_cast<int>(low + static_cast<std::int64_t>(value % span));
}

RandomDraw ShuffleEngine::draw() {
    return [this](int low, int high) { return intInRange(low, high); };
}

}  // namespace lexiLink
