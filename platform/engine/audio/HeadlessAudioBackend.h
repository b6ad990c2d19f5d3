#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing and records every call, for tests and windowless runs.
class HeadlessAudioBackend : public AudioBackend {
public:
    enum class Call { PLAY, STOP, PAUSE, RESUME, VOLUME };

    struct Record {
        Call call;
        int id;
        std::string path;  // PLAY only
        bool loop;         // PLAY only
        float volume;      // PLAY and VOLUME
    };

    bool play(int id, const std::string& fullPath, bool loop, float volume) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void setVolume(int id, float volume) override;

    // Makes a playing sound end by itself, as a finished effect would.
    void finish(int id);
    // Paths whose play() fails, as a file the decoder cannot read would.
    void refusePath(const std::string& fullPath) { _refused.insert(fullPath); }

    const std::vector<Record>& records() const { return _records; }
    void clearRecords() { _records.clear(); }

private:
    std::vector<Record> _records;
    std::set<std::string> _refused;
};

}  // namespace engine
