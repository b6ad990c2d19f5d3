#pragma once

#include <string>

namespace benchsupport {

// The engine as the game starts it on a 960 x 640 frame (design 480 x 320, "-midres"), headless, on the asset
// folder given, with a saved game in a fresh folder of the run's own and no log output; once per process.
void startHeadlessScreens(const std::string& assets);

// One 16.7 ms frame, for the "share_of_frame" counters of screen benchmarks.
constexpr double FRAME_SECONDS = 1.0 / 60;

}  // namespace benchsupport
