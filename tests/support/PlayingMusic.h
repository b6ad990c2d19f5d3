#pragma once

#include <string>

#include "engine/audio/HeadlessAudioBackend.h"

namespace testsupport {

// The looping sound the audio engine last asked to play and has not asked to stop since, as a full path: the music
// a player hears (at no volume while muted); empty when none plays.
inline std::string playingMusic(const engine::HeadlessAudioBackend& audio) {
    using Call = engine::HeadlessAudioBackend::Call;
    std::string path;
    int id = -1;
    for (const auto& record : audio.records()) {
        if (record.call == Call::PLAY && record.loop) {
            path = record.path;
            id = record.id;
        } else if (record.call == Call::STOP && record.id == id) {
            path.clear();
            id = -1;
        }
    }
    return path;
}

}  // namespace testsupport
