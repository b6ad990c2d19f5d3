#pragma once

#include "lexilink/Word.h"

namespace lexiLink {

// The numbers of the magnifier that shows a large board at twice its scale under the finger, in design
// coordinates. They must agree with the play scene's file.
class BoardMagnifier {
public:
    // Boards drawn smaller than this get the magnifier.
    static constexpr float MAGNIFIED_BELOW_SCALE = 0.5f;
    static constexpr float ZOOM = 2;
    static constexpr float ZOOM_IN_SECONDS = 0.1f;
    static constexpr float ZOOM_OUT_SECONDS = 0.2f;
    // Where the board rests after a magnified touch: the centre the zoom is taken around.
    static constexpr Words::Position REST_POSITION = {500, 1010};

    static bool hasMagnifier(float baseScale) { return baseScale < MAGNIFIED_BELOW_SCALE; }
    // The board position that keeps the touched point under the finger at double scale, or (0, 0) for a touch
    // outside the active rectangle [100, 900] x [710, 1310].
    static Words::Position validateTouchPosition(Words::Position touch);
    // True when a validated position lets a touch start magnifying.
    static bool isActive(Words::Position validated) { return validated.x != 0; }
};

}  // namespace lexiLink
