#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/renderer/RenderRecord.h"
#include "engine/renderer/Renderer.h"

namespace engine {

// Renderer for tests and headless runs: draws nothing, remembers what each frame drew.
// Custom commands are executed, as a real backend would, so their side effects happen.
class HeadlessRenderer : public Renderer {
public:
    struct Frame {
        Color4F clearColor;
        std::vector<RenderRecord> records;
    };

    // Keeps the most recent `historyLimit` frames so long runs do not grow without bound.
    explicit HeadlessRenderer(std::size_t historyLimit = 16) : _historyLimit(historyLimit) {}

    void beginFrame(const Color4F& clearColor) override;
    void endFrame() override;

    // Frames completed so far, oldest first, at most the history limit.
    const std::deque<Frame>& getFrames() const { return _frames; }
    // The last completed frame; an empty frame before the first one ends.
    const Frame& getLastFrame() const;
    // Every frame ended since creation, including those dropped from the history.
    std::size_t getFrameCount() const { return _frameCount; }

protected:
    void drawCommand(RenderCommand& command) override;

private:
    std::size_t _historyLimit;
    std::deque<Frame> _frames;
    Frame _current;
    // Records of `_current` written this frame; the ones after it are left from an older frame.
    std::size_t _recordsUsed = 0;
    std::size_t _frameCount = 0;
};

}  // namespace engine
