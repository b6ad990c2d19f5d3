#pragma once

#include <future>
#include <memory>
#include <string>

#include "desktop/OffscreenContext.h"

namespace desktop {

// An offscreen context being made on a thread of its own, so that the main thread can launch the game meanwhile:
// opening Mesa's EGL display alone takes tens of milliseconds of a start.
class OffscreenOpening {
public:
    // Starts making a context with a frame of `width` x `height` pixels.
    OffscreenOpening(int width, int height);
    // A context never taken is waited for and thrown away.
    ~OffscreenOpening();
    OffscreenOpening(const OffscreenOpening&) = delete;
    OffscreenOpening& operator=(const OffscreenOpening&) = delete;

    // Waits until it is made and makes it current on the calling thread; nothing, with the failing step in
    // `error`, when it could not be made. Once only.
    std::unique_ptr<OffscreenContext> take(std::string& error);

private:
    struct Made {
        std::unique_ptr<OffscreenContext> context;
        std::string error;
    };
    std::future<Made> _made;
};

}  // namespace desktop
