/*
 * Runs a table of SDL events through SdlInput::translate and compares each result with the
 * expected input. Mouse positions are scaled by the factor passed in, keys become engine key
 * codes, and events with no meaning for the game give an empty optional.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "SdlEvents.h"
#include "desktop/SdlInput.h"

using desktop::SdlInput;
using Kind = SdlInput::Kind;
using Key = engine::EventKeyboard::KeyCode;

using namespace testsupport;

namespace {

// An empty expected means the event must be ignored; what names the case in a failure.
struct Translation {
    const char* what;
    SDL_Event event;
    std::optional<SdlInput::Event> expected;
};

}  // namespace

TEST(SdlInput, MouseIsOneFingerEscapeTheBackKeyAndLettersAreTyped) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Positions are doubled by the scale of 2 used below, so a press at 10, 20 is expected at 20,
    // 40. A resize keeps its 640 by 480 unscaled, and keys carry no position. Repeats of a held
    // key are dropped, for letters as for escape.
    const Translation cases[] = {
        {"left press", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), {{Kind::TOUCH_BEGAN, 20, 40}}},
        {"left release", mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 3, 4), {{Kind::TOUCH_ENDED, 6, 8}}},
        {"right press", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3, 4), std::nullopt},
        {"drag", mouseMotion(SDL_BUTTON_LMASK, 5, 6), {{Kind::TOUCH_MOVED, 10, 12}}},
        {"hover", mouseMotion(0, 5, 6), std::nullopt},
        {"escape", keyDown(SDLK_ESCAPE), {{Kind::KEY, 0, 0, Key::KEY_BACK}}},
        {"android back", keyDown(SDLK_AC_BACK), {{Kind::KEY, 0, 0, Key::KEY_BACK}}},
        {"backspace", keyDown(SDLK_BACKSPACE), {{Kind::KEY, 0, 0, Key::KEY_BACKSPACE}}},
        {"a", keyDown(SDLK_a), {{Kind::KEY, 0, 0, Key::KEY_A}}},
        {"r types, no longer reloads", keyDown(SDLK_r), {{Kind::KEY, 0, 0, Key::KEY_R}}},
        {"z", keyDown(SDLK_z), {{Kind::KEY, 0, 0, Key::KEY_Z}}},
        {"0", keyDown(SDLK_0), {{Kind::KEY, 0, 0, Key::KEY_0}}},
        {"9", keyDown(SDLK_9), {{Kind::KEY, 0, 0, Key::KEY_9}}},
        {"c cedilla", keyDown(0xE7), {{Kind::KEY, 0, 0, Key::KEY_C_CEDILLA}}},
        {"held letter", keyDown(SDLK_a, 1), std::nullopt},
        {"space", keyDown(SDLK_SPACE), std::nullopt},
        {"held escape", keyDown(SDLK_ESCAPE, 1), std::nullopt},
        {"F5", keyDown(SDLK_F5), {{Kind::RELOAD, 0, 0}}},
        {"F6", keyDown(SDLK_F6), {{Kind::RECREATE_CONTEXT, 0, 0}}},
        {"resize", windowResized(640, 480), {{Kind::RESIZED, 640, 480}}},
        {"quit", quit, {{Kind::QUIT, 0, 0}}},
    };
    for (const Translation& c : cases) {
        std::optional<SdlInput::Event> result = SdlInput::translate(c.event, 2.0f);
        // Both must hold a value or both be empty, so past the next check c.expected can be read
        // too.
        ASSERT_EQ(result.has_value(), c.expected.has_value()) << c.what;
        if (!result) continue;
        EXPECT_EQ(result->kind, c.expected->kind) << c.what;
        EXPECT_FLOAT_EQ(result->x, c.expected->x) << c.what;
        EXPECT_FLOAT_EQ(result->y, c.expected->y) << c.what;
        EXPECT_EQ(result->key, c.expected->key) << c.what;
    }
}
