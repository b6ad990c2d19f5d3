#pragma once

#include "common/RgbaImage.h"

namespace tools {

// Normal maps for the point light: a height field taken from a picture's alpha or brightness, softened,
// and turned into surface normals by its Sobel gradient; outside the picture the height is 0. Normals are stored as RGB
// = (n + 1) / 2 with x to the right, y up the picture and z towards the viewer, alpha opaque.
class NormalMapMaker {
public:
    enum class HeightSource { ALPHA, BRIGHTNESS };

    struct Options {
        HeightSource source = HeightSource::ALPHA;
        // How steep a full step of height is over one design point.
        float strength = 1;
        // Radius, in design points, over which the height field is softened before the gradient.
        float blur = 0;
        // Pixels per design point of the picture, so every resolution variant gets the same slopes.
        float scale = 1;
    };

    static RgbaImage make(const RgbaImage& picture, const Options& options);
};

}  // namespace tools
