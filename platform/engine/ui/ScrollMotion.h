#pragma once

namespace engine {

// The vertical motion of a scroll view's content: dragging, flinging, bouncing back past the ends and
// animated scrolls. Works on one offset within [minimum, maximum]; time comes only from step(dt).
class ScrollMotion {
public:
    // Seconds a released overscroll takes to settle back on the nearest end.
    static constexpr float BOUNCE_BACK_TIME = 0.3f;
    // How much of a drag past an end moves the content while bouncing is on.
    static constexpr float OVERSCROLL_RESISTANCE = 0.5f;
    // Speed lost per second by a fling, as a fraction of what is left.
    static constexpr float FLING_DECAY = 0.95f;
    // A fling slower than this, in points per second, stops.
    static constexpr float FLING_STOP_SPEED = 10.0f;

    // The allowed offsets; a maximum below the minimum is raised to it (content shorter than the view).
    void setRange(float minimum, float maximum);
    float getMinimum() const { return _minimum; }
    float getMaximum() const { return _maximum; }
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }

    float getOffset() const { return _offset; }
    // Jumps there at once (clamped to the range) and stops any motion.
    void jumpTo(float offset);

    // A finger moved the content by `delta`; stops animations. Past an end it moves with resistance when
    // bouncing, else it stops at the end.
    void dragBy(float delta);
    // The finger let go moving at `velocity` points per second: fling, or settle back when past an end.
    void release(float velocity);
    // Moves to `target` (clamped) over `duration` seconds; attenuated motion slows down towards the end.
    void scrollTo(float target, float duration, bool attenuated);

    // Holds the content where it is, even past an end, until the next drag, release or scroll.
    void stop() { _mode = Mode::IDLE; }
    void step(float dt);
    bool isMoving() const { return _mode != Mode::IDLE; }

private:
    enum class Mode { IDLE, FLING, ANIMATE };

    float clamp(float value) const;
    bool isPastEnd() const { return _offset < _minimum || _offset > _maximum; }
    void startAnimation(float target, float duration, bool attenuated);

    float _minimum = 0;
    float _maximum = 0;
    float _offset = 0;
    bool _bounceEnabled = true;

    Mode _mode = Mode::IDLE;
    float _velocity = 0;
    float _from = 0;
    float _to = 0;
    float _duration = 0;
    // Summed in double like every other clock of the engine, so frames of 1/60 s reach their second.
    double _elapsed = 0;
    bool _attenuated = false;
};

}  // namespace engine
