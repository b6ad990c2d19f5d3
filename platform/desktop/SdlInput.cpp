/*
 * Maps one SDL event to at most one game event and keeps no state between calls. translate chooses
 * by event type, scales mouse positions to framebuffer pixels and gives nullopt for what the game
 * ignores. Key presses other than F5 and F6 pass through gameKey, whose KEY_NONE also ends as
 * nullopt.
 */
#include "desktop/SdlInput.h"

#include <SDL.h>

namespace desktop {

namespace {

using KeyCode = engine::EventKeyboard::KeyCode;

// The game's key for a pressed key; KEY_NONE for keys the game does not hear.
KeyCode gameKey(SDL_Keycode key) {
    // Works only while the letters of KeyCode are consecutive, as SDL's are: SDLK_c lies 2 past
    // SDLK_a and gives KEY_A + 2. The digits below need the same from KEY_0 on.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (key - SDLK_0));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::KEY_BACK;
        case SDLK_BACKSPACE:
            return KeyCode::KEY_BACKSPACE;
        case 0xE7:  // ç, a key of its own on Portuguese and Spanish layouts.
            return KeyCode::KEY_C_CEDILLA;
        default:
            return KeyCode::KEY_NONE;
    }
}

}  // namespace

std::optional<SdlInput::Event> SdlInput::translate(const SDL_Event& event, float pixelsPerPoint) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other buttons are dropped on release too, so letting go of the right one cannot end
            // a drag held with the left.
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return Event{event.type == SDL_MOUSEBUTTONDOWN ? Kind::TOUCH_BEGAN : Kind::TOUCH_ENDED,
                         event.button.x * pixelsPerPoint, event.button.y * pixelsPerPoint};
        case SDL_MOUSEMOTION:
            // Only a held button drags; a hovering mouse is no finger.
            if (!(event.motion.state & SDL_BUTTON_LMASK)) return std::nullopt;
            return Event{Kind::TOUCH_MOVED, event.motion.x * pixelsPerPoint, event.motion.y * pixelsPerPoint};
        case SDL_KEYDOWN:
            // Auto-repeat is dropped before the keys are told apart, so holding F5 reloads once.
            if (event.key.repeat) return std::nullopt;
            switch (event.key.keysym.sym) {
                case SDLK_F5:
                    return Event{Kind::RELOAD, 0, 0};
                case SDLK_F6:
                    return Event{Kind::RECREATE_CONTEXT, 0, 0};
                default: {
                    KeyCode key = gameKey(event.key.keysym.sym);
                    if (key == KeyCode::KEY_NONE) return std::nullopt;
                    return Event{Kind::KEY, 0, 0, key};
                }
            }
        case SDL_WINDOWEVENT:
            // SDL sends this one for size changes made by the program as well as by the user. Its
            // sizes stay unscaled, unlike touches.
            if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return std::nullopt;
            return Event{Kind::RESIZED, static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)};
        case SDL_QUIT:
            return Event{Kind::QUIT, 0, 0};
        default:
            return std::nullopt;
    }
}

}  // namespace desktop
