#pragma once

namespace engine {

// Frame time is summed in double; a deadline counts as reached within this many seconds, so that
// stepping N frames of 1/N s reaches exactly one second despite float frame lengths.
inline constexpr double TIME_TOLERANCE = 1e-6;

}  // namespace engine
