/*
 * Turns the frame size in pixels and the requested design size into a scale and a viewport, then
 * uses that mapping to place platform input in design points. The frame size and design size
 * setters both funnel into one recomputation, so they may be called in either order. Touches are
 * kept by id from begin to end or cancel, each with a reference held here, and every change goes
 * to the director's dispatcher as an event. Points are converted with the mapping in force when
 * the input arrives.
 */
#include "engine/view/GLView.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/view/HeadlessGLView.h"

namespace engine {

namespace {
// The function-local static is built on first use, so a factory can be installed even during
// static initialisation of another source file.
GLView::Factory& installedFactory() {
    static GLView::Factory factory;
    return factory;
}

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}
}  // namespace

GLView* GLView::create(const std::string& viewName) {
    if (installedFactory()) return installedFactory()(viewName);
    return HeadlessGLView::create(viewName, HeadlessGLView::DEFAULT_FRAME_SIZE);
}

void GLView::setFactory(Factory factory) {
    installedFactory() = std::move(factory);
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs();
}

GLView::~GLView() {
    // Touches still down hold the reference taken in handleTouchesBegin, and it is given back here
    // without sending a cancel.
    for (auto& entry : _touches) entry.second->release();
}

void GLView::setFrameSize(float width, float height) {
    _frameSize = {width, height};
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // The request is stored apart from the resulting size because the FIXED policies overwrite one
    // side of the result; a later resize must start from the request again.
    _requestedDesignSize = {width, height};
    _policy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    _designResolutionSize = _requestedDesignSize;
    bool usable = _designResolutionSize.width > 0 && _designResolutionSize.height > 0 && _frameSize.width > 0 &&
                  _frameSize.height > 0;
    if (!usable) {
        // Nothing to fit yet: one point per pixel over the whole frame.
        if (_designResolutionSize.width <= 0 || _designResolutionSize.height <= 0) _designResolutionSize = _frameSize;
        _scaleX = _scaleY = 1;
        _viewportRect = {Vec2::ZERO, _frameSize};
        return;
    }
    // For a 1280x720 frame and a 960x640 design the ratios are 1.333 and 1.125. SHOW_ALL takes
    // 1.125, NO_BORDER takes 1.333, FIXED_HEIGHT widens the design to 1137.8 and FIXED_WIDTH
    // lowers its height to 540.
    float scaleX = _frameSize.width / _designResolutionSize.width;
    float scaleY = _frameSize.height / _designResolutionSize.height;
    switch (_policy) {
        case ResolutionPolicy::EXACT_FIT:
            break;
        case ResolutionPolicy::NO_BORDER:
            scaleX = scaleY = std::max(scaleX, scaleY);
            break;
        case ResolutionPolicy::SHOW_ALL:
            scaleX = scaleY = std::min(scaleX, scaleY);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX = scaleY;
            _designResolutionSize.width = _frameSize.width / scaleX;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            scaleY = scaleX;
            _designResolutionSize.height = _frameSize.height / scaleY;
            break;
    }
    _scaleX = scaleX;
    _scaleY = scaleY;
    Size viewport(_designResolutionSize.width * scaleX, _designResolutionSize.height * scaleY);
    // Centres the viewport. In the same example SHOW_ALL gives 1080x720 at x = 100, while
    // NO_BORDER gives 1280x853.3 at y = -66.7, a negative origin meaning that the design is
    // cropped.
    _viewportRect = {Vec2((_frameSize.width - viewport.width) / 2, (_frameSize.height - viewport.height) / 2),
                     viewport};
}

Size GLView::getVisibleSize() const {
    if (_policy != ResolutionPolicy::NO_BORDER) return _designResolutionSize;
    // Continuing the NO_BORDER example, 1280 / 1.333 by 720 / 1.333 leaves 960x540 points in view,
    // and getVisibleOrigin puts their corner at (0, 50).
    return {_frameSize.width / _scaleX, _frameSize.height / _scaleY};
}

Vec2 GLView::getVisibleOrigin() const {
    if (_policy != ResolutionPolicy::NO_BORDER) return Vec2::ZERO;
    Size visible = getVisibleSize();
    return {(_designResolutionSize.width - visible.width) / 2, (_designResolutionSize.height - visible.height) / 2};
}

Vec2 GLView::convertFrameToDesign(const Vec2& framePixel) const {
    // The flip to a bottom origin comes before the viewport offset, which is itself measured from
    // the bottom. Under SHOW_ALL above, pixel (100, 720) becomes point (0, 0).
    float fromBottom = _frameSize.height - framePixel.y;
    return {(framePixel.x - _viewportRect.origin.x) / _scaleX, (fromBottom - _viewportRect.origin.y) / _scaleY};
}

Vec2 GLView::convertDesignToFrame(const Vec2& designPoint) const {
    float fromBottom = designPoint.y * _scaleY + _viewportRect.origin.y;
    return {designPoint.x * _scaleX + _viewportRect.origin.x, _frameSize.height - fromBottom};
}

void GLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    for (int i = 0; i < count; ++i) {
        if (_touches.count(ids[i])) {
            // The platform lost the end of the earlier touch with this id: its claimer hears a cancel.
            handleTouchesAfterBegin(TouchPhase::CANCELLED, 1, &ids[i], &xs[i], &ys[i]);
        }
        Vec2 pixel(xs[i], ys[i]);
        Touch* touch = Touch::create(ids[i], convertFrameToDesign(pixel), pixel);
        // The map stores a plain pointer, so this reference keeps the touch alive across later
        // events.
        touch->retain();
        _touches[ids[i]] = touch;
        EventTouch event(EventTouch::EventCode::BEGAN, touch);
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    }
}

void GLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouchesAfterBegin(TouchPhase::MOVED, count, ids, xs, ys);
}

void GLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouchesAfterBegin(TouchPhase::ENDED, count, ids, xs, ys);
}

void GLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouchesAfterBegin(TouchPhase::CANCELLED, count, ids, xs, ys);
}

void GLView::handleKeyPress(EventKeyboard::KeyCode key) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    EventKeyboard pressed(key, true);
    dispatcher->dispatchEvent(&pressed);
    EventKeyboard released(key, false);
    dispatcher->dispatchEvent(&released);
}

void GLView::handleTouchesAfterBegin(TouchPhase phase, int count, const int ids[], const float xs[], const float ys[]) {
    for (int i = 0; i < count; ++i) {
        auto found = _touches.find(ids[i]);
        // Covers touches already ended or cancelled as well as ids that never began.
        if (found == _touches.end()) continue;
        Touch* touch = found->second;
        Vec2 pixel(xs[i], ys[i]);
        touch->moveTo(convertFrameToDesign(pixel), pixel);
        EventTouch::EventCode code = phase == TouchPhase::MOVED   ? EventTouch::EventCode::MOVED
                                     : phase == TouchPhase::ENDED ? EventTouch::EventCode::ENDED
                                                                  : EventTouch::EventCode::CANCELLED;
        // The entry goes before the dispatch, so a handler that feeds input back in no longer
        // finds this id. The reference is dropped only after the dispatch, because the event still
        // points at the touch.
        if (phase != TouchPhase::MOVED) _touches.erase(found);
        EventTouch event(code, touch);
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
        if (phase != TouchPhase::MOVED) touch->release();
    }
}

}  // namespace engine
