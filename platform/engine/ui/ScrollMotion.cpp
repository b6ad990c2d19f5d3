/*
 * Moves one offset by direct placement, drag, fling or timed animation, with a mode that tells
 * step which motion to advance. Drags and jumps change the offset at once and leave the mode idle,
 * while release and a timed scrollTo only choose a motion for later step calls to carry out. A
 * fling that crosses an end turns into a bounce-back animation or stops at that end, depending on
 * the bounce setting.
 */
#include "engine/ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/base/TimeTolerance.h"

namespace engine {

void ScrollMotion::setRange(float minimum, float maximum) {
    _minimum = minimum;
    _maximum = std::max(minimum, maximum);
    // A running motion is left alone: a fling meets the new range in its next step, while an
    // animation still ends at a target clamped to the old one.
    if (_mode == Mode::IDLE) _offset = clamp(_offset);
}

float ScrollMotion::clamp(float value) const {
    return std::clamp(value, _minimum, _maximum);
}

void ScrollMotion::jumpTo(float offset) {
    _mode = Mode::IDLE;
    _offset = clamp(offset);
}

void ScrollMotion::dragBy(float delta) {
    _mode = Mode::IDLE;
    if (!_bounceEnabled) {
        _offset = clamp(_offset + delta);
        return;
    }
    // The part of the move that goes past an end is damped; moving back in is not.
    float free = delta > 0 ? std::clamp(_maximum - _offset, 0.0f, delta) : std::clamp(_minimum - _offset, delta, 0.0f);
    // With a maximum of 0, an offset of -4 and a delta of 10, free is 4 and the other 6 are
    // halved, so the offset becomes 3.
    _offset += free + (delta - free) * OVERSCROLL_RESISTANCE;
}

void ScrollMotion::release(float velocity) {
    if (isPastEnd()) {
        startAnimation(clamp(_offset), BOUNCE_BACK_TIME, true);
    } else if (std::fabs(velocity) >= FLING_STOP_SPEED) {
        _mode = Mode::FLING;
        _velocity = velocity;
    } else {
        _mode = Mode::IDLE;
    }
}

void ScrollMotion::scrollTo(float target, float duration, bool attenuated) {
    if (duration <= 0) {
        jumpTo(target);
        return;
    }
    startAnimation(clamp(target), duration, attenuated);
}

void ScrollMotion::startAnimation(float target, float duration, bool attenuated) {
    _mode = Mode::ANIMATE;
    _from = _offset;
    _to = target;
    _duration = duration;
    _elapsed = 0;
    _attenuated = attenuated;
}

void ScrollMotion::step(float dt) {
    if (dt <= 0) return;
    if (_mode == Mode::FLING) {
        _offset += _velocity * dt;
        // Raising the kept fraction to dt makes the decay independent of the frame rate: 0.05 of
        // the speed is left after one second, however that second was divided.
        _velocity *= std::pow(1 - FLING_DECAY, dt);
        if (isPastEnd()) {
            if (_bounceEnabled) {
                startAnimation(clamp(_offset), BOUNCE_BACK_TIME, true);
            } else {
                _offset = clamp(_offset);
                _mode = Mode::IDLE;
            }
        } else if (std::fabs(_velocity) < FLING_STOP_SPEED) {
            _mode = Mode::IDLE;
        }
    } else if (_mode == Mode::ANIMATE) {
        _elapsed += dt;
        bool done = _elapsed + TIME_TOLERANCE >= _duration;
        float t = done ? 1.0f : static_cast<float>(_elapsed / _duration);
        // Attenuated: cubic ease-out, quick at first and gentle at the end.
        float progress = _attenuated ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
        _offset = _from + (_to - _from) * progress;
        if (done) {
            // Sets the target exactly, since the interpolation can round to a neighbouring value.
            _offset = _to;
            _mode = Mode::IDLE;
        }
    }
}

}  // namespace engine
