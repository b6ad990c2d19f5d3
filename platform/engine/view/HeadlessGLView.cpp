/*
 * Makes the windowless view: name and frame size are set before the object goes to the autorelease
 * helper.
 */
#include "engine/view/HeadlessGLView.h"

#include "engine/base/Create.h"

namespace engine {

HeadlessGLView* HeadlessGLView::create(const std::string& viewName, const Size& frameSize) {
    auto* view = new HeadlessGLView();
    view->setViewName(viewName);
    view->setFrameSize(frameSize.width, frameSize.height);
    return autoreleaseIfInitialised(view, true);
}

}  // namespace engine
