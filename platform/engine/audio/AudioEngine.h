#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays sound effects and one music track through a replaceable backend (headless by default).
// Paths go through FileUtils; ids are never reused within a run. Main thread only.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;

    enum class AudioState { NONE, PLAYING, PAUSED };

    // Takes ownership; sounds of the previous backend are stopped and forgotten.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // Does not transfer ownership; creates the headless backend when none was set.
    static AudioBackend* getBackend();
    // Stops everything and drops the backend and all state.
    static void end();

    // Id of the new sound, or INVALID_AUDIO_ID (logged) when the file is missing or cannot be played.
    static int play2d(const std::string& path, bool loop = false, float volume = 1.0f);
    static void stop(int id);
    static void stopAll();
    static void pause(int id);
    static void pauseAll();
    static void resume(int id);
    static void resumeAll();
    // Clamped to 0..1.
    static void setVolume(int id, float volume);
    static float getVolume(int id);
    static bool isLoop(int id);
    // NONE for ids that were stopped, ended by themselves or never existed.
    static AudioState getState(int id);
    static bool isPlaying(int id);

    // Stops the current music and plays `path` as the new one at the music volume.
    static int playMusic(const std::string& path, bool loop = true);
    static void stopMusic();
    static int getMusicId();
    // Applies to the current music and to every later one; 1 until set, clamped to 0..1.
    static void setMusicVolume(float volume);
    static float getMusicVolume();

    // While muted every sound plays at volume 0; their own volumes return on unmute.
    static void setMuted(bool muted);
    static bool isMuted();
};

}  // namespace engine
