/*
 * Makes no sound: appends calls to `_records`, with empty, false or zero values for what a call
 * does not carry. No sound ends by itself here; `finish` reports the end to the handler instead.
 */
#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {

bool HeadlessAudioBackend::play(int id, const std::string& fullPath, bool loop, float volume) {
    // A refused path leaves no record.
    if (_refused.count(fullPath)) return false;
    _records.push_back({Call::PLAY, id, fullPath, loop, volume});
    return true;
}

void HeadlessAudioBackend::stop(int id) {
    _records.push_back({Call::STOP, id, "", false, 0.0f});
}

void HeadlessAudioBackend::pause(int id) {
    _records.push_back({Call::PAUSE, id, "", false, 0.0f});
}

void HeadlessAudioBackend::resume(int id) {
    _records.push_back({Call::RESUME, id, "", false, 0.0f});
}

void HeadlessAudioBackend::setVolume(int id, float volume) {
    _records.push_back({Call::VOLUME, id, "", false, volume});
}

void HeadlessAudioBackend::finish(int id) {
    reportFinished(id);
}

}  // namespace engine
