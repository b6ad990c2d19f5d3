/*
 * Sorts a frame by width into an image tier and by shape into a design size.
 */
#include "shell/ResolutionTier.h"

ResolutionTier ResolutionTier::forFrameWidth(float frameWidth) {
    if (frameWidth >= 1080) return highest();
    if (frameWidth >= 480) return {"-midres", 2.13f};
    return {"-lowres", 1.0f};
}

ResolutionTier ResolutionTier::highest() {
    return {"", HIGHEST_SCALE};
}

engine::Size ResolutionTier::designSizeForFrame(const engine::Size& frameSize) {
    float width = frameSize.width;
    float height = frameSize.height;
    float designHeight = DESIGN_HEIGHT;
    // The steeper shape is tested first: 1080 x 2340 passes 2280 and gives 320 / 0.85 = 376.5,
    // 1080 x 2160 gives 347.8.
    if (height >= width * 19 / 9) {
        designHeight = designHeight / 0.85f;
    } else if (height >= width * 18 / 9) {
        designHeight = designHeight / 0.92f;
    }
    return {DESIGN_WIDTH, designHeight};
}
