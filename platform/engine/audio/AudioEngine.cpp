/*
 * Keeps a table of live sounds and forwards each change to the backend. All functions share one
 * state object: a sound enters the table once the backend accepts it in `play2d`, and leaves it
 * through `stop`, `stopAll` or the backend's finished handler. The table holds the volume asked
 * for, while `heardVolume` works out what the backend is told. Music is an ordinary sound whose id
 * is also kept in `musicId`.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <map>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {

struct Sound {
    std::string path;
    bool loop = false;
    float volume = 1.0f;
    bool paused = false;
};

struct AudioEngineState {
    std::unique_ptr<AudioBackend> backend;
    std::map<int, Sound> sounds;
    int nextId = 0;
    int musicId = AudioEngine::INVALID_AUDIO_ID;
    float musicVolume = 1.0f;
    bool muted = false;
};

AudioEngineState& state() {
    static AudioEngineState instance;
    return instance;
}

float clampedVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

float heardVolume(const Sound& sound) {
    return state().muted ? 0.0f : sound.volume;
}

// Shared by `stop` and the finished handler, so a track that ends by itself also stops being the
// current music.
void forget(int id) {
    state().sounds.erase(id);
    if (state().musicId == id) state().musicId = AudioEngine::INVALID_AUDIO_ID;
}

void install(std::unique_ptr<AudioBackend> backend) {
    backend->setFinishedHandler([](int id) { forget(id); });
    state().backend = std::move(backend);
}

// Ids count up from 0, so INVALID_AUDIO_ID is never found; callers turn the null into a no-op or a
// default value.
Sound* findSound(int id) {
    auto found = state().sounds.find(id);
    return found == state().sounds.end() ? nullptr : &found->second;
}

}  // namespace

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend must stop its sounds before it is replaced. A null argument stops them too
    // but leaves that backend installed.
    if (state().backend) stopAll();
    if (backend) install(std::move(backend));
}

AudioBackend* AudioEngine::getBackend() {
    if (!state().backend) install(std::make_unique<HeadlessAudioBackend>());
    return state().backend.get();
}

void AudioEngine::end() {
    if (state().backend) stopAll();
    // Music volume and muting go back to their defaults as well.
    state() = AudioEngineState();
}

int AudioEngine::play2d(const std::string& path, bool loop, float volume) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        log("AudioEngine: no sound file [%s]", path.c_str());
        return INVALID_AUDIO_ID;
    }
    // The id is spent even if the backend refuses the sound, so ids can have gaps.
    int id = state().nextId++;
    Sound sound{fullPath, loop, clampedVolume(volume), false};
    if (!getBackend()->play(id, fullPath, loop, heardVolume(sound))) {
        log("AudioEngine: cannot play [%s]", fullPath.c_str());
        return INVALID_AUDIO_ID;
    }
    state().sounds[id] = std::move(sound);
    return id;
}

void AudioEngine::stop(int id) {
    if (!findSound(id)) return;
    getBackend()->stop(id);
    forget(id);
}

void AudioEngine::stopAll() {
    std::map<int, Sound> sounds;
    // Emptied first, so a backend that reports a sound as finished from inside `stop` cannot erase
    // from the map being walked.
    sounds.swap(state().sounds);
    for (const auto& entry : sounds) getBackend()->stop(entry.first);
    state().musicId = INVALID_AUDIO_ID;
}

void AudioEngine::pause(int id) {
    Sound* sound = findSound(id);
    // The backend hears only real changes: pausing a paused sound sends nothing, and `resume` does
    // the same for a playing one.
    if (!sound || sound->paused) return;
    sound->paused = true;
    getBackend()->pause(id);
}

void AudioEngine::pauseAll() {
    for (const auto& entry : state().sounds) pause(entry.first);
}

void AudioEngine::resume(int id) {
    Sound* sound = findSound(id);
    if (!sound || !sound->paused) return;
    sound->paused = false;
    getBackend()->resume(id);
}

void AudioEngine::resumeAll() {
    for (const auto& entry : state().sounds) resume(entry.first);
}

void AudioEngine::setVolume(int id, float volume) {
    Sound* sound = findSound(id);
    if (!sound) return;
    sound->volume = clampedVolume(volume);
    // While muted, setting 0.6 stores 0.6 but sends 0; unmuting then sends 0.6.
    getBackend()->setVolume(id, heardVolume(*sound));
}

float AudioEngine::getVolume(int id) {
    Sound* sound = findSound(id);
    return sound ? sound->volume : 0.0f;
}

bool AudioEngine::isLoop(int id) {
    Sound* sound = findSound(id);
    return sound && sound->loop;
}

AudioEngine::AudioState AudioEngine::getState(int id) {
    Sound* sound = findSound(id);
    if (!sound) return AudioState::NONE;
    return sound->paused ? AudioState::PAUSED : AudioState::PLAYING;
}

bool AudioEngine::isPlaying(int id) {
    return getState(id) == AudioState::PLAYING;
}

int AudioEngine::playMusic(const std::string& path, bool loop) {
    stopMusic();
    // If the new track cannot be played this stores INVALID_AUDIO_ID, and the old track is already
    // stopped.
    state().musicId = play2d(path, loop, state().musicVolume);
    return state().musicId;
}

void AudioEngine::stopMusic() {
    stop(state().musicId);
    state().musicId = INVALID_AUDIO_ID;
}

int AudioEngine::getMusicId() {
    return state().musicId;
}

void AudioEngine::setMusicVolume(float volume) {
    state().musicVolume = clampedVolume(volume);
    // Does nothing when no music is playing; the value stored above then waits for the next
    // `playMusic`.
    setVolume(state().musicId, volume);
}

float AudioEngine::getMusicVolume() {
    return state().musicVolume;
}

void AudioEngine::setMuted(bool muted) {
    if (state().muted == muted) return;
    state().muted = muted;
    // The stored volumes stay untouched, so the same loop serves both muting and unmuting.
    for (const auto& [id, sound] : state().sounds) getBackend()->setVolume(id, heardVolume(sound));
}

bool AudioEngine::isMuted() {
    return state().muted;
}

}  // namespace engine
