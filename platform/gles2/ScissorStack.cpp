/*
 * Stores each clip already intersected with those around it, so the top entry alone is the
 * effective clip and a pop restores the outer one.
 */
#include "gles2/ScissorStack.h"

#include <algorithm>

namespace gles2 {

void ScissorStack::push(const Box& box) {
    Box clipped = box;
    if (!_boxes.empty()) {
        const Box& outer = _boxes.back();
        int left = std::max(box.x, outer.x);
        int bottom = std::max(box.y, outer.y);
        int right = std::min(box.x + box.width, outer.x + outer.width);
        int top = std::min(box.y + box.height, outer.y + outer.height);
        // Spans 0 to 100 and 80 to 130 leave 80 to 100, width 20; disjoint boxes give 0, not a
        // negative size.
        clipped = {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
    }
    clipped.width = std::max(0, clipped.width);
    clipped.height = std::max(0, clipped.height);
    _boxes.push_back(clipped);
}

void ScissorStack::pop() {
    if (!_boxes.empty()) _boxes.pop_back();
}

}  // namespace gles2
