#pragma once

#include <ctime>
#include <functional>

namespace engine {

// The calendar time the game reads (whole seconds since the Unix epoch), for waits that must go on while the game
// is not running, such as the next daily challenge. Tests and the desktop runner move it through one seam.
class WallClock {
public:
    static std::time_t now();
    // Where now() reads from; an empty source restores the system clock.
    static void setSource(std::function<std::time_t()> source);
};

}  // namespace engine
