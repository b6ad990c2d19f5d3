#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/events/EventKeyboard.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/view/GLContextAttrs.h"
#include "engine/view/ResolutionPolicy.h"

namespace engine {

class Touch;

// The drawing surface: a frame in pixels, the design resolution the game lays out in (points),
// and the policy that maps one onto the other. The desktop window and the headless view
// implement the window half (readiness, buffers, events, closing).
//
// Frame pixels have their origin at the top-left with y down, as windows and touch screens
// report them; design points have their origin at the lower-left with y up.
class GLView : public Ref {
public:
    using Factory = std::function<GLView*(const std::string& viewName)>;

    // A view for this platform, autoreleased, made by the installed factory (headless unless a
    // platform installed its own).
    static GLView* create(const std::string& viewName);
    // An empty factory restores the headless default.
    static void setFactory(Factory factory);

    // Asked for before the context is created; the application sets them at start-up.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    // Handles pending window and input events.
    virtual void pollEvents() = 0;
    // Closes the window.
    virtual void end() = 0;
    virtual bool windowShouldClose() = 0;

    // Also called when the window is resized; the design mapping is recomputed.
    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // With FIXED_WIDTH and FIXED_HEIGHT one side follows the frame, so this may differ from the
    // size that was set.
    const Size& getDesignResolutionSize() const { return _designResolutionSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    // The part of the design area that shows in the frame, in points.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const { return {getVisibleOrigin(), getVisibleSize()}; }
    // Pixels per design point along each axis.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Where the whole design area lands in the frame, in pixels from the lower-left corner; may
    // extend past the frame under NO_BORDER.
    const Rect& getViewportRect() const { return _viewportRect; }

    Vec2 convertFrameToDesign(const Vec2& framePixel) const;
    Vec2 convertDesignToFrame(const Vec2& designPoint) const;

    // Touch input from the platform, positions in frame pixels, one entry per finger. Each becomes
    // a touch event for the director's event dispatcher; ids unknown to moves and ends are ignored.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);
    // A press and a release of a key (the device back key, a typing key), as keyboard events for the dispatcher.
    void handleKeyPress(EventKeyboard::KeyCode key);

    const std::string& getViewName() const { return _viewName; }
    void setViewName(const std::string& viewName) { _viewName = viewName; }

protected:
    GLView() = default;
    ~GLView() override;

private:
    enum class TouchPhase { MOVED, ENDED, CANCELLED };

    void updateDesignResolution();
    void handleTouchesAfterBegin(TouchPhase phase, int count, const int ids[], const float xs[], const float ys[]);

    std::string _viewName;
    Size _frameSize;
    Size _requestedDesignSize;
    Size _designResolutionSize;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    float _scaleX = 1;
    float _scaleY = 1;
    Rect _viewportRect;
    std::map<int, Touch*> _touches;
};

}  // namespace engine
