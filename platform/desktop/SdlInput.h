#pragma once

#include <optional>

#include "engine/events/EventKeyboard.h"

union SDL_Event;

namespace desktop {

// What a window event means to the game: the mouse is a finger, Escape is the back key, Backspace, letters and
// digits are typing keys; F5 reloads what is shown and F6 rebuilds the GL context, for content authors.
class SdlInput {
public:
    enum class Kind { TOUCH_BEGAN, TOUCH_MOVED, TOUCH_ENDED, KEY, RELOAD, RECREATE_CONTEXT, RESIZED, QUIT };
    struct Event {
        Kind kind = Kind::QUIT;
        // Touches: framebuffer pixels from the window's top-left corner. Resizes: the new window size in points.
        float x = 0;
        float y = 0;
        // Keys: the engine's key that was pressed.
        engine::EventKeyboard::KeyCode key = engine::EventKeyboard::KeyCode::KEY_NONE;
    };

    // `pixelsPerPoint` turns window coordinates into framebuffer pixels (above 1 on high-density screens).
    static std::optional<Event> translate(const SDL_Event& event, float pixelsPerPoint);
};

}  // namespace desktop
