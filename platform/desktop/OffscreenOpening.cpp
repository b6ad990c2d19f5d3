#include "desktop/OffscreenOpening.h"

namespace desktop {

OffscreenOpening::OffscreenOpening(int width, int height)
    : _made(std::async(std::launch::async, [width, height] {
          Made made;
          made.context = OffscreenContext::create(width, height, made.error);
          // A context is current on one thread at a time: the thread that takes it makes it its own.
          if (made.context) made.context->releaseFromThread();
          return made;
      })) {}

OffscreenOpening::~OffscreenOpening() {
    if (!_made.valid()) return;
    std::string ignored;
    take(ignored);
}

std::unique_ptr<OffscreenContext> OffscreenOpening::take(std::string& error) {
    Made made = _made.get();
    if (!made.context) {
        error = made.error;
        return nullptr;
    }
    if (!made.context->makeCurrent(error)) return nullptr;
    return std::move(made.context);
}

}  // namespace desktop
