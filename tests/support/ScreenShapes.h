#pragma once

#include <string>

#include "engine/director/Director.h"
#include "engine/math/Rect.h"
#include "engine/view/GLView.h"
#include "shell/ResolutionTier.h"

namespace testsupport {

// The two screens the layouts are judged on: a landscape tablet frame and a tall phone.
struct ScreenShape {
    const char* name;
    engine::Size frame;
};
inline const ScreenShape SCREEN_SHAPES[] = {{"960x640", {960, 640}}, {"1080x2340", {1080, 2340}}};

// The director's view on `shape`, with the design size and policy the game's launch picks for it. Screens built
// afterwards lay out for it.
inline void useScreenShape(const ScreenShape& shape) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    view->setFrameSize(shape.frame.width, shape.frame.height);
    engine::Size design = ResolutionTier::designSizeForFrame(shape.frame);
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::NO_BORDER);
}

// What of the design area the frame shows, in design points.
inline engine::Rect visibleArea() {
    engine::Director* director = engine::Director::getInstance();
    return {director->getVisibleOrigin(), director->getVisibleSize()};
}

}  // namespace testsupport
