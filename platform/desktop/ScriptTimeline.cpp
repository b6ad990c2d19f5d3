/*
 * Turns a script's steps into a flat list of frames, worked out once in the constructor. Steps
 * that take time or deliver input append frames, while screenshots and dumps attach to the last
 * frame already there. Nothing is run here: waits for a scene or a text become conditions with a
 * frame limit, for whoever plays the frames to check.
 */
#include "desktop/ScriptTimeline.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

ScriptTimeline::Input input(ScriptTimeline::InputKind kind, engine::Vec2 point,
                            engine::EventKeyboard::KeyCode key = engine::EventKeyboard::KeyCode::KEY_NONE,
                            const std::string& text = std::string(), int line = 0) {
    ScriptTimeline::Input made;
    made.kind = kind;
    made.point = point;
    made.key = key;
    made.text = text;
    made.line = line;
    return made;
}

}  // namespace

ScriptTimeline::ScriptTimeline(const RunScript& script, float frameSeconds) : _frameSeconds(frameSeconds) {
    for (const RunScript::Step& step : script.getSteps()) {
        switch (step.kind) {
            case RunScript::Kind::WAIT:
                // Growing the list appends frames without input; a wait that rounds to zero frames
                // adds nothing.
                _frames.resize(_frames.size() + static_cast<size_t>(frameCount(step.seconds, 0)));
                break;
            case RunScript::Kind::TAP:
                // Press and release in separate frames, as a finger would.
                _frames.push_back({{input(InputKind::TOUCH_BEGAN, step.from)}, {}, {}});
                _frames.push_back({{input(InputKind::TOUCH_ENDED, step.from)}, {}, {}});
                break;
            case RunScript::Kind::DRAG: {
                _frames.push_back({{input(InputKind::TOUCH_BEGAN, step.from)}, {}, {}});
                // The drag's time is shared equally between its stretches, whatever their lengths.
                // With 0.5 s, two points and 60 frames a second, each stretch gets 15 moves, and
                // press and release bring the drag to 32 frames.
                const float stretchSeconds = step.seconds / static_cast<float>(step.through.size());
                engine::Vec2 start = step.from;
                for (const engine::Vec2& end : step.through) {
                    // At least one move per stretch, so even a very short drag passes through each
                    // of its points.
                    int moves = frameCount(stretchSeconds, 1);
                    for (int i = 1; i <= moves; ++i) {
                        // Counting from 1 makes the last t exactly 1, so a stretch ends on its
                        // point and the next begins there without repeating it.
                        float t = static_cast<float>(i) / static_cast<float>(moves);
                        _frames.push_back({{input(InputKind::TOUCH_MOVED, start + (end - start) * t)}, {}, {}});
                    }
                    start = end;
                }
                _frames.push_back({{input(InputKind::TOUCH_ENDED, step.to)}, {}, {}});
                break;
            }
            case RunScript::Kind::KEY:
                _frames.push_back({{input(InputKind::KEY, {}, step.key)}, {}, {}});
                break;
            case RunScript::Kind::TAP_TEXT:
                _frames.push_back({{input(InputKind::TAP_TEXT, {}, {}, step.name, step.line)}, {}, {}});
                break;
            case RunScript::Kind::BACKGROUND: {
                Input away = input(InputKind::BACKGROUND, {});
                // The time away travels with the input and is not laid out as frames: the step
                // takes one frame however long it lasts.
                away.seconds = step.seconds;
                _frames.push_back({{away}, {}, {}});
                break;
            }
            case RunScript::Kind::WAIT_SCENE:
            case RunScript::Kind::WAIT_TEXT: {
                // The condition sits on a frame of its own, so steps after it land in later frames
                // and a screenshot right after it shows the awaited state.
                Frame awaiting;
                awaiting.await = Await{step.kind == RunScript::Kind::WAIT_SCENE ? AwaitKind::SCENE : AwaitKind::TEXT,
                                       step.name, step.line, frameCount(step.seconds, 0)};
                _frames.push_back(awaiting);
                break;
            }
            case RunScript::Kind::SCREENSHOT:
                // The picture shows the frame that follows everything before it in the script.
                if (_frames.empty()) _frames.emplace_back();
                _frames.back().screenshots.push_back(step.name);
                break;
            case RunScript::Kind::DUMP:
                if (_frames.empty()) _frames.emplace_back();
                _frames.back().dumps.push_back(step.name);
                break;
        }
    }
}

int ScriptTimeline::frameCount(float seconds, int minimum) const {
    // Rounds to the nearest frame: at 60 frames a second 0.02 s is 1.2 frames and becomes 1, while
    // 0.005 s becomes 0 unless the minimum raises it.
    return std::max(minimum, static_cast<int>(std::lround(seconds / _frameSeconds)));
}

}  // namespace desktop
