#include "desktop/SdlInput.h"

#include <SDL.h>

namespace desktop {

std::optional<SdlInput::Event> SdlInput::translate(const SDL_Event& event, float pixelsPerPoint) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return Event{event.type == SDL_MOUSEBUTTONDOWN ? Kind::TOUCH_BEGAN : Kind::TOUCH_ENDED,
                         event.button.x * pixelsPerPoint, event.button.y * pixelsPerPoint};
        case SDL_MOUSEMOTION:
            // Only a held button drags; a hovering mouse is no finger.
            if (!(event.motion.state & SDL_BUTTON_LMASK)) return std::nullopt;
            return Event{Kind::TOUCH_MOVED, event.motion.x * pixelsPerPoint, event.motion.y * pixelsPerPoint};
        case SDL_KEYDOWN:
            if (event.key.repeat) return std::nullopt;
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK:
                    return Event{Kind::KEY_BACK, 0, 0};
                case SDLK_F5:
                case SDLK_r:
                    return Event{Kind::RELOAD, 0, 0};
                case SDLK_F6:
                    return Event{Kind::RECREATE_CONTEXT, 0, 0};
                default:
                    return std::nullopt;
            }
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return std::nullopt;
            return Event{Kind::RESIZED, static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)};
        case SDL_QUIT:
            return Event{Kind::QUIT, 0, 0};
        default:
            return std::nullopt;
    }
}

}  // namespace desktop
