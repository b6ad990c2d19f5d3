#pragma once

#include <string>

namespace kit {

// Sound effects and background music by name, honouring the player's mute switch (the user
// default "muted"). A name is looked up as name.mp3, then under "app assets/audios/", then under
// "my assets/audios/".
class Audio {
public:
    // Id of the playing effect; -1 while muted or when no file of that name exists.
    static int playFx(const std::string& name);
    // Replaces the music with a looping one at volume 0.9 (0 while muted).
    static void playBG(const std::string& name);
    static void stopBG();
    static void pauseAll();
    static void resumeAll();
    static void stopAll();
    // Silences or restores every sound and remembers the choice.
    static void mute();
    static void unMute();
    static bool isMuted();
};

}  // namespace kit
