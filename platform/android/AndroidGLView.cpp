/*
 * Builds the view with its name and frame size, then autoreleases it, so a keeper must retain it.
 */
#include "android/AndroidGLView.h"

namespace android {

AndroidGLView* AndroidGLView::create(const std::string& viewName, int width, int height) {
    auto* view = new AndroidGLView();
    view->setViewName(viewName);
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view->autorelease();
    return view;
}

}  // namespace android
