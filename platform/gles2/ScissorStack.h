#pragma once

#include <vector>

namespace gles2 {

// Nested clip rectangles in framebuffer pixels; each push clips to the intersection with the one around it.
class ScissorStack {
public:
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Box& other) const {
            return x == other.x && y == other.y && width == other.width && height == other.height;
        }
    };

    void push(const Box& box);
    // A pop without a push is ignored, so one unbalanced command cannot unclip the rest of the frame.
    void pop();
    void clear() { _boxes.clear(); }
    bool empty() const { return _boxes.empty(); }
    // The effective clip; only meaningful when not empty.
    const Box& top() const { return _boxes.back(); }

private:
    std::vector<Box> _boxes;
};

}  // namespace gles2
