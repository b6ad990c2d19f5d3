/*
 * Builds SDL events for tests to translate or to push into SDL's queue. Each event starts zeroed,
 * so the fields a builder does not set read as 0.
 */
#pragma once

#include <SDL.h>

namespace testsupport {

// Window events as SDL would deliver them, built by hand.
inline SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// state is a mask of the buttons held, such as SDL_BUTTON_LMASK; 0 means a hover.
inline SDL_Event mouseMotion(Uint32 state, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.state = state;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// A non-zero repeat marks a key being held.
inline SDL_Event keyDown(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

inline SDL_Event windowResized(int width, int height) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = width;
    event.window.data2 = height;
    return event;
}

}  // namespace testsupport
