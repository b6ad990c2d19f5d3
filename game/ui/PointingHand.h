#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The first run's pointing hand: the tutorial picture (fingertip at its top centre) turned by -30 degrees. It
// rests below and right of what it shows and, over and over, blinks while it nudges up and left by (-20, 20) and
// back; at the end of each nudge its fingertip is on the target's centre, whatever the sizes of the art.
class PointingHand {
public:
    static constexpr float ROTATION = -30;
    static constexpr float NUDGE = 20;

    // A new hand added to `parent` (an empty sprite, logged, when the picture is missing), not yet placed.
    static engine::Sprite* add(engine::Node* parent);
    // Places `hand` for the centre of `target` and starts its motion again; both must be on the same scene.
    static void pointAt(engine::Sprite* hand, engine::Node* target);
    // The fingertip in world points, where the hand shows it now.
    static engine::Vec2 fingertip(engine::Sprite* hand);
};
