#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The desktop runner's command line.
struct RunnerOptions {
    bool help = false;
    // Draw into an offscreen framebuffer instead of a window: no display needed.
    bool offscreen = false;
    int frameWidth = 960;
    int frameHeight = 640;
    // Written after `seconds` of play, or when a script ends.
    std::string screenshotPath;
    // Play time before the run stops; unset: a window runs until closed, an offscreen run for 1 s.
    std::optional<float> seconds;
    // A scene file to preview instead of the game, with the asset folder it reads from.
    std::string scenePath;
    std::string assetsDir;
    std::string scriptPath;
    // Where a script's screenshots are written.
    std::string outputDir = ".";
    // The saved game's folder (user defaults, downloaded packs); empty: the per-user data folder.
    std::string writableDir;
    // The account and level progress the desktop host answers with; empty: a player new to the host.
    std::string hostProfilePath;
    // The desktop host's rewarded videos end skipped instead of watched.
    bool skipVideos = false;
    // Play scenes open with the quiz's auto-play on: the answers type and pick themselves.
    bool autoPlay = false;
    // The game's random draws (keyboards, option order, shuffles) start from this seed; unset: from the system.
    std::optional<std::uint32_t> seed;
    // Where the calendar clock starts, in seconds since 1970 (UTC); unset: a window reads the system clock, a
    // fixed-step run starts from the system's time at launch. Either way a set start moves with the frames' time.
    std::optional<std::int64_t> clockStart;
    // Real time a fixed-step run waits after each frame, as a slower machine would take it; its pictures must not
    // change for it.
    int frameWaitMilliseconds = 0;

    // Nothing, with the reason in `error`, for an unknown option or a bad value.
    static std::optional<RunnerOptions> parse(const std::vector<std::string>& arguments, std::string& error);
    static const char* usage();
};

}  // namespace desktop
