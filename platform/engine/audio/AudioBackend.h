#pragma once

#include <functional>
#include <string>

namespace engine {

// What AudioEngine needs from a sound output: the engine hands out ids and resolves paths,
// the backend only makes (or records) the sound. Volumes are 0..1 and already include muting.
class AudioBackend {
public:
    // Called with the id of a sound that ended by itself. Must be called on the main thread:
    // a backend whose audio runs on another thread posts it through MainThreadQueue.
    using FinishedHandler = std::function<void(int id)>;

    virtual ~AudioBackend() = default;

    void setFinishedHandler(FinishedHandler handler) { _finished = std::move(handler); }

    // Starts the file at `fullPath`; false when it cannot be played (the id is then forgotten).
    virtual bool play(int id, const std::string& fullPath, bool loop, float volume) = 0;
    virtual void stop(int id) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual void setVolume(int id, float volume) = 0;

protected:
    void reportFinished(int id) {
        if (_finished) _finished(id);
    }

private:
    FinishedHandler _finished;
};

}  // namespace engine
