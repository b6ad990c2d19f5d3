/*
 * Holds colours as plain values in byte or float channels. Conversions go from Color3B to the two
 * types with alpha, and the caller supplies the alpha in the target's own range.
 */
#pragma once

#include <cstdint>

namespace engine {

// An opaque colour, 0-255 a channel.
struct Color3B {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& other) const { return r == other.r && g == other.g && b == other.b; }
    constexpr bool operator!=(const Color3B& other) const { return !(*this == other); }

    static const Color3B WHITE;
    static const Color3B BLACK;
};

// Defined after the struct because its type is still incomplete inside its own body; inline lets
// several source files include the header.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

// A colour with alpha, 0-255 a channel: vertex colours.
struct Color4B {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    // A default Color4B is fully transparent, unlike a default Color3B, which is opaque black.
    uint8_t a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(const Color3B& color, uint8_t alpha) : r(color.r), g(color.g), b(color.b), a(alpha) {}
    constexpr bool operator==(const Color4B& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
};

// A colour with alpha, 0-1 a channel: clear colours, draw-node colours and shader uniforms.
struct Color4F {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    // The float divisor matters: 51 becomes 0.2, where integer division would turn each value
    // below 255 into 0. Alpha is taken as given, already 0-1.
    constexpr Color4F(const Color3B& color, float alpha)
        : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(alpha) {}
    // Compares floats exactly, so colours that differ only by rounding are unequal.
    constexpr bool operator==(const Color4F& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
};

}  // namespace engine
