/*
 * Plays sounds by name on top of the engine's audio, with the mute switch kept in the user
 * defaults rather than in a variable here. Effects and music treat muting differently: a muted
 * effect is not started, while muted music runs at volume 0 so that unmuting can bring it back.
 */
#include "kit/Audio.h"

#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace kit {

namespace {

constexpr const char* MUTED_KEY = "muted";
constexpr float MUSIC_VOLUME = 0.9f;

// Gives the first candidate that exists, so a file directly under the given name wins over both
// folders; an empty string means none was found.
std::string findSound(const std::string& name) {
    const std::string candidates[] = {name + ".mp3", "app assets/audios/" + name + ".mp3",
                                      "my assets/audios/" + name + ".mp3"};
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const std::string& candidate : candidates) {
        if (files->isFileExist(candidate)) return candidate;
    }
    // Once per name: a missing click sound would otherwise log on every press.
    static std::set<std::string> reported;
    // insert reports true just the first time a name is added.
    if (reported.insert(name).second) {
        engine::log("sound '%s' not found as %s, %s or %s", name.c_str(), candidates[0].c_str(), candidates[1].c_str(),
                    candidates[2].c_str());
    }
    return "";
}

}  // namespace

int Audio::playFx(const std::string& name) {
    // Comes before the file lookup, so a missing effect is not reported while muted.
    if (isMuted()) return engine::AudioEngine::INVALID_AUDIO_ID;
    std::string file = findSound(name);
    if (file.empty()) return engine::AudioEngine::INVALID_AUDIO_ID;
    return engine::AudioEngine::play2d(file, false, 1.0f);
}

void Audio::playBG(const std::string& name) {
    // The old music stops before the lookup, so an unknown name leaves silence instead of the
    // previous track.
    engine::AudioEngine::stopMusic();
    // Set on each start from the stored switch, so a mute remembered from an earlier run applies
    // to the music too.
    engine::AudioEngine::setMusicVolume(isMuted() ? 0.0f : MUSIC_VOLUME);
    std::string file = findSound(name);
    if (!file.empty()) engine::AudioEngine::playMusic(file, true);
}

void Audio::stopBG() {
    engine::AudioEngine::stopMusic();
}

void Audio::pauseAll() {
    engine::AudioEngine::pauseAll();
}

void Audio::resumeAll() {
    engine::AudioEngine::resumeAll();
}

void Audio::stopAll() {
    engine::AudioEngine::stopAll();
}

void Audio::mute() {
    engine::UserDefault::getInstance()->setBoolForKey(MUTED_KEY, true);
    engine::AudioEngine::setMuted(true);
    engine::AudioEngine::setMusicVolume(0.0f);
}

void Audio::unMute() {
    engine::UserDefault::getInstance()->setBoolForKey(MUTED_KEY, false);
    engine::AudioEngine::setMuted(false);
    // Returns to the same level that playBG uses, which makes music started while muted audible.
    engine::AudioEngine::setMusicVolume(MUSIC_VOLUME);
}

bool Audio::isMuted() {
    // Unmuted until the player has chosen.
    return engine::UserDefault::getInstance()->getBoolForKey(MUTED_KEY, false);
}

}  // namespace kit
