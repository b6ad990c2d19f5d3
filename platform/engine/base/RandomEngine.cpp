#include "engine/base/RandomEngine.h"

namespace engine {

namespace {

std::mt19937& shared() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void RandomEngine::seed(std::uint32_t value) {
    shared().seed(value);
}

std::mt19937& RandomEngine::generator() {
    return shared();
}

int RandomEngine::intInRange(int low, int high) {
    if (high <= low) return low;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // Rejection keeps every value equally likely: draws past the last whole multiple of span are redrawn.
    std::uint64_t limit = (std::uint64_t{1} << 32) - (std::uint64_t{1} << 32) % span;
    std::uint64_t draw;
    do {
        draw = shared()();
    } while (draw >= limit);
    return static_cast<int>(low + static_cast<std::int64_t>(draw % span));
}

float RandomEngine::float01() {
    return static_cast<float>(shared()() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace engine
