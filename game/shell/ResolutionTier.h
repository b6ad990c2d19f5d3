#pragma once

#include <string>

#include "engine/math/Size.h"

// The image tier chosen from the frame width, and the design size for the frame's shape.
struct ResolutionTier {
    std::string suffix;
    float contentScale = 1.0f;

    static constexpr float DESIGN_WIDTH = 480.0f;
    static constexpr float DESIGN_HEIGHT = 320.0f;
    static constexpr float HIGHEST_SCALE = 4.26f;

    // Thresholds 1080 and 480 pixels, each inclusive at its lower bound.
    static ResolutionTier forFrameWidth(float frameWidth);
    static ResolutionTier highest();
    // 480 wide; taller on frames of 18:9 and more so that tall phones are not cropped at the sides.
    static engine::Size designSizeForFrame(const engine::Size& frameSize);
};
