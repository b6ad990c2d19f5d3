#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace desktop {

// The engine's sound output through SDL2_mixer: every sound (effect or music) plays on a mixer channel,
// decoded once per file. Reads wav, ogg and mp3. Main thread only; ends are reported on the main thread.
class MixerAudioBackend : public engine::AudioBackend {
public:
    // Opens the audio device; nothing, with SDL's reason in `error`, when there is none or another
    // backend of this kind is open. With SDL_AUDIODRIVER=dummy it plays to a silent device.
    static std::unique_ptr<MixerAudioBackend> open(std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool play(int id, const std::string& fullPath, bool loop, float volume) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void setVolume(int id, float volume) override;

    // True while the sound is on a channel, paused or not.
    bool isPlaying(int id) const;
    bool isPaused(int id) const;

private:
    MixerAudioBackend() = default;
    Mix_Chunk* chunkFor(const std::string& path);
    int channelOf(int id) const;
    static void onChannelFinished(int channel);

    std::map<std::string, Mix_Chunk*> _chunks;
    // The engine id each channel plays, 0 when idle; the mixer's thread clears it when a sound ends.
    std::unique_ptr<std::atomic<int>[]> _channelIds;
    int _channelCount = 0;
    // Lets end reports already queued for the main thread notice that the backend is gone.
    std::shared_ptr<MixerAudioBackend*> _self;
};

}  // namespace desktop
