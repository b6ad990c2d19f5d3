/*
 * Turns key codes into typed text by offset from the first digit or letter, so KEY_0 to KEY_9 and
 * KEY_A to KEY_Z must stay unbroken and in order in the enum.
 */
#include "engine/events/EventKeyboard.h"

namespace engine {

std::string EventKeyboard::typedCharacter(KeyCode keyCode) {
    const int code = static_cast<int>(keyCode);
    if (code >= static_cast<int>(KeyCode::KEY_0) && code <= static_cast<int>(KeyCode::KEY_9)) {
        return std::string(1, static_cast<char>('0' + code - static_cast<int>(KeyCode::KEY_0)));
    }
    if (code >= static_cast<int>(KeyCode::KEY_A) && code <= static_cast<int>(KeyCode::KEY_Z)) {
        return std::string(1, static_cast<char>('A' + code - static_cast<int>(KeyCode::KEY_A)));
    }
    // Outside the A to Z run, so it needs its own case; the two bytes are one UTF-8 character.
    if (keyCode == KeyCode::KEY_C_CEDILLA) return "\xC3\x87";
    return std::string();
}

}  // namespace engine
