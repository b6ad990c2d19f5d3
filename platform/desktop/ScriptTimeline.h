#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/RunScript.h"
#include "engine/math/Vec2.h"

namespace desktop {

// A script laid out frame by frame at a fixed frame time, so a scripted run is the same every time.
class ScriptTimeline {
public:
    enum class InputKind { TOUCH_BEGAN, TOUCH_MOVED, TOUCH_ENDED, KEY, TAP_TEXT, BACKGROUND };
    struct Input {
        InputKind kind = InputKind::TOUCH_BEGAN;
        engine::Vec2 point;
        engine::EventKeyboard::KeyCode key = engine::EventKeyboard::KeyCode::KEY_NONE;
        // A tap-text's label text and its script line.
        std::string text;
        int line = 0;
        // How long a background step keeps the game away.
        float seconds = 0;
    };
    enum class AwaitKind { SCENE, TEXT };
    // What the game must show before a frame: the scene of that name running, or a shown label reading `text`.
    struct Await {
        AwaitKind kind = AwaitKind::SCENE;
        std::string text;
        int line = 0;
        // Frames that may run while it is awaited.
        int frameLimit = 0;
    };
    // What happens around one frame: frames run before it until its await holds, inputs delivered before it is
    // stepped, screenshots taken after it is drawn, then the node tree written out.
    struct Frame {
        std::vector<Input> inputs;
        std::vector<std::string> screenshots;
        std::vector<std::string> dumps;
        std::optional<Await> await;
    };

    ScriptTimeline(const RunScript& script, float frameSeconds);

    const std::vector<Frame>& getFrames() const { return _frames; }

private:
    // Frames a span of time takes; at least `minimum`.
    int frameCount(float seconds, int minimum) const;

    float _frameSeconds;
    std::vector<Frame> _frames;
};

}  // namespace desktop
