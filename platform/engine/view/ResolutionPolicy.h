#pragma once

namespace engine {

// How the design area is fitted into the frame.
enum class ResolutionPolicy {
    // Stretch each axis to fill the frame; may distort.
    EXACT_FIT,
    // Scale uniformly by the larger ratio so the frame is filled; the overflow is cropped.
    NO_BORDER,
    // Scale uniformly by the smaller ratio so all of the design area shows; borders remain.
    SHOW_ALL,
    // Keep the design height; the design width follows the frame's shape.
    FIXED_HEIGHT,
    // Keep the design width; the design height follows the frame's shape.
    FIXED_WIDTH,
};

}  // namespace engine
