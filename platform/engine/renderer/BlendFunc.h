#pragma once

namespace engine {

// The factors of the standard blend equation, named after their GL counterparts.
enum class BlendFactor {
    ZERO,
    ONE,
    SRC_COLOR,
    ONE_MINUS_SRC_COLOR,
    SRC_ALPHA,
    ONE_MINUS_SRC_ALPHA,
    DST_COLOR,
    ONE_MINUS_DST_COLOR,
    DST_ALPHA,
    ONE_MINUS_DST_ALPHA,
};

// How a draw mixes with what is already on screen.
struct BlendFunc {
    BlendFactor src = BlendFactor::SRC_ALPHA;
    BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
    constexpr bool operator!=(const BlendFunc& other) const { return !(*this == other); }

    // Straight-alpha pixels over the background: what decoded files need.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    // Pixels whose colour is already multiplied by alpha.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // Light-like: adds the source to the background.
    static const BlendFunc ADDITIVE;
    // Overwrites the background.
    static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SRC_ALPHA, BlendFactor::ONE};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFactor::ONE, BlendFactor::ZERO};

}  // namespace engine
