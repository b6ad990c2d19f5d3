/*
 * Plays sounds on SDL_mixer channels and ties each channel to the engine id it carries. play
 * stores the id in _channelIds, and the later calls for that id find its channel again through
 * channelOf. When a sound runs out, onChannelFinished takes the id off the channel and posts the
 * report to the main thread queue. openBackend is how that static callback finds the object, so
 * open refuses a second backend until the first is destroyed.
 */
#include "desktop/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace desktop {

namespace {

constexpr int CHANNELS = 32;

// SDL_mixer's end callback carries no context, and the mixer itself is one per process.
std::atomic<MixerAudioBackend*> openBackend{nullptr};

int mixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& error) {
    if (openBackend.load()) {
        error = "the audio device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    // Codecs missing from this build only fail the files that need them.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->_channelCount = Mix_AllocateChannels(CHANNELS);
    backend->_channelIds = std::make_unique<std::atomic<int>[]>(static_cast<size_t>(backend->_channelCount));
    for (int i = 0; i < backend->_channelCount; ++i) backend->_channelIds[i] = 0;
    backend->_self = std::make_shared<MixerAudioBackend*>(backend.get());
    openBackend = backend.get();
    // Registered last, because the callback reads openBackend, _channelIds and _self as soon as a
    // channel ends.
    Mix_ChannelFinished(&MixerAudioBackend::onChannelFinished);
    return backend;
}

// Cuts off end reports first, then silences the channels, then frees the chunks while the mixer is
// still open. With the callback unregistered, halting everything here reports no ends, and a
// report already queued finds null in _self or an expired pointer.
MixerAudioBackend::~MixerAudioBackend() {
    *_self = nullptr;
    Mix_ChannelFinished(nullptr);
    openBackend = nullptr;
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::onChannelFinished(int channel) {
    // Runs on the mixer's thread, or inside Mix_HaltChannel; a stopped sound was cleared before the halt.
    MixerAudioBackend* backend = openBackend.load();
    if (!backend || channel < 0 || channel >= backend->_channelCount) return;
    // Reading and clearing in one step means an id is reported at most once; 0 is what a stopped
    // sound leaves here.
    int id = backend->_channelIds[channel].exchange(0);
    if (id <= 0) return;
    std::weak_ptr<MixerAudioBackend*> self = backend->_self;
    engine::MainThreadQueue::getInstance().post([self, id] {
        std::shared_ptr<MixerAudioBackend*> alive = self.lock();
        if (alive && *alive) (*alive)->reportFinished(id);
    });
}

// A failed load is not cached, so the next play of that path tries the file and logs again. Loaded
// chunks stay until the destructor.
Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& path) {
    auto found = _chunks.find(path);
    if (found != _chunks.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        engine::log("cannot load sound [%s]: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    _chunks.emplace(path, chunk);
    return chunk;
}

bool MixerAudioBackend::play(int id, const std::string& fullPath, bool loop, float volume) {
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (!chunk) return false;
    // The id goes on the channel before the sound starts, so its end always finds it.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        engine::log("cannot play sound [%s]: all %d channels are busy", fullPath.c_str(), _channelCount);
        return false;
    }
    _channelIds[channel] = id;
    Mix_Volume(channel, mixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        // No sound started, so no end will come to clear the id; the channel has to be marked idle
        // here.
        _channelIds[channel] = 0;
        engine::log("cannot play sound [%s]: %s", fullPath.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

int MixerAudioBackend::channelOf(int id) const {
    // 0 marks an idle channel, so without this test an id of 0 would match the first idle one.
    if (id <= 0) return -1;
    for (int channel = 0; channel < _channelCount; ++channel) {
        if (_channelIds[channel] == id) return channel;
    }
    return -1;
}

void MixerAudioBackend::stop(int id) {
    int channel = channelOf(id);
    if (channel < 0) return;
    _channelIds[channel] = 0;
    Mix_HaltChannel(channel);
}

void MixerAudioBackend::pause(int id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_Pause(channel);
}

void MixerAudioBackend::resume(int id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_Resume(channel);
}

void MixerAudioBackend::setVolume(int id, float volume) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

bool MixerAudioBackend::isPlaying(int id) const {
    int channel = channelOf(id);
    return channel >= 0 && Mix_Playing(channel);
}

bool MixerAudioBackend::isPaused(int id) const {
    int channel = channelOf(id);
    return channel >= 0 && Mix_Paused(channel);
}

}  // namespace desktop
