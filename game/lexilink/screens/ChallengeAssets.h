#pragma once

namespace lexiLink {

// Names of the challenge's asset files, as the engine and the kit look them up.
namespace ChallengeAssets {
// Without resolution suffix and extension; the font is looked up with the suffix first.
constexpr const char* LETTERS_FONT = "dailyChallenges/lexiLink/fonts/secondchance.fnt";
constexpr const char* LETTER_TILE = "play-images::letter-bg.png";
constexpr const char* HAND = "play-images::hand.png";
constexpr const char* RESOURCES = "dailyChallenges/lexiLink/resources.xml";
constexpr const char* PLAY_SCENE = "dailyChallenges/lexiLink/play/scene.xml";
constexpr const char* VICTORY_POPUP = "dailyChallenges/lexiLink/play/popup_victory.xml";
// The sister word game's store link, a setting of the content rather than of the code.
constexpr const char* CONFIG = "dailyChallenges/lexiLink/config.xml";
constexpr const char* HIT_SOUND = "dailyChallenges/lexiLink/audios/hit1";
constexpr const char* CONGRATS_SOUND = "dailyChallenges/lexiLink/audios/congrats";
constexpr const char* THEME_MUSIC = "dailyChallenges/lexiLink/audios/theme";
// Every button press's sound, shared with the rest of the game.
constexpr const char* KEY_PRESS_SOUND = "keyPress";
}  // namespace ChallengeAssets

}  // namespace lexiLink
