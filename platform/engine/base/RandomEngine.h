#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace engine {

// The one random generator every part of the game draws from. Seeded from the system at first use;
// seed() makes every later draw repeatable. The helpers map bits to ranges with their own code, so a
// seed gives the same draws with every standard library. Main thread only.
class RandomEngine {
public:
    static void seed(std::uint32_t value);
    // The shared generator, for code that needs raw bits.
    static std::mt19937& generator();
    // Uniform over [low, high], both ends included; low when high < low.
    static int intInRange(int low, int high);
    // Uniform over [0, 1).
    static float float01();

    // Uniform permutation (Fisher-Yates) drawn from the shared generator.
    template <typename T>
    static void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::size_t j = static_cast<std::size_t>(intInRange(0, static_cast<int>(i - 1)));
            std::swap(items[i - 1], items[j]);
        }
    }
};

}  // namespace engine
