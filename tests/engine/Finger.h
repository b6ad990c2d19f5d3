/*
 * Plays one finger's touches into the engine's view, so that tests can press, move, lift or cancel
 * at design points. Each call converts its point to frame pixels and passes it to the matching
 * view handler as a list of one touch.
 */
#pragma once

#include "engine/director/Director.h"
#include "engine/math/Vec2.h"
#include "engine/view/GLView.h"

namespace testsupport {

// One finger on the headless view, driven in design points as the platform would in frame pixels.
class Finger {
public:
    // Fingers that are down together need different ids, because the id is what tells their
    // touches apart.
    explicit Finger(int id = 1) : _id(id) {}

    void press(const engine::Vec2& point) { send(&engine::GLView::handleTouchesBegin, point); }
    void move(const engine::Vec2& point) { send(&engine::GLView::handleTouchesMove, point); }
    void lift(const engine::Vec2& point) { send(&engine::GLView::handleTouchesEnd, point); }
    void cancel(const engine::Vec2& point) { send(&engine::GLView::handleTouchesCancel, point); }
    // No frame runs between the press and the lift.
    void tap(const engine::Vec2& point) {
        press(point);
        lift(point);
    }

private:
    using Handler = void (engine::GLView::*)(int, const int[], const float[], const float[]);

    // The view is looked up at each call, so a Finger can be made before the engine has one.
    void send(Handler handler, const engine::Vec2& point) {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        engine::Vec2 pixel = view->convertDesignToFrame(point);
        const int ids[] = {_id};
        const float xs[] = {pixel.x};
        const float ys[] = {pixel.y};
        (view->*handler)(1, ids, xs, ys);
    }

    int _id;
};

}  // namespace testsupport
