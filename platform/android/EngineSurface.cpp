/*
 * Passes the host's calls to the engine on a single thread. Host calls wrap their work in a task
 * for onGlThread, which runs it at once on the GL thread and otherwise queues it under a mutex.
 * Until surfaceCreated names that thread everything waits, so the settings given to init are
 * applied just before the first surface starts the game. After that drawFrame steps the director
 * with a capped time, and _view tells the tasks whether the game side exists yet.
 */
#include "android/EngineSurface.h"

#include <algorithm>

#include "android/AndroidGLView.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/device/Device.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "gles2/GlRenderer.h"

namespace android {

namespace {

// Used when there is no earlier frame to measure from: at the start and after a resume.
constexpr float FIRST_FRAME_SECONDS = 1.0f / 60;
// A frame after a stall (a debugger, a slow surface) must not make the game jump ahead.
constexpr float LONGEST_FRAME_SECONDS = 0.1f;

std::unique_ptr<EngineSurface>& instanceSlot() {
    static std::unique_ptr<EngineSurface> instance;
    return instance;
}

}  // namespace

EngineSurface& EngineSurface::getInstance() {
    std::unique_ptr<EngineSurface>& slot = instanceSlot();
    if (!slot) slot.reset(new EngineSurface());
    return *slot;
}

// _view is a plain pointer with a reference taken in start(), so that reference is given back here
// before the object goes.
void EngineSurface::destroyInstance() {
    std::unique_ptr<EngineSurface>& slot = instanceSlot();
    if (slot && slot->_view) slot->_view->release();
    slot.reset();
}

EngineSurface::EngineSurface()
    : _rendererFactory([] { return std::make_unique<gles2::GlRenderer>(); }),
      _frameClock([this] { return elapsedSeconds(); }) {}

// The lock covers just the thread check and the push. It is released before tasks run, because a
// task may call onGlThread again and a std::mutex must not be locked twice by one thread.
void EngineSurface::onGlThread(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_glThread || *_glThread != std::this_thread::get_id()) {
            _queue.push_back(std::move(task));
            return;
        }
    }
    runQueued();
    task();
}

void EngineSurface::runQueued() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        tasks.swap(_queue);
    }
    for (std::function<void()>& task : tasks) task();
}

void EngineSurface::init(Settings settings) {
    onGlThread([settings = std::move(settings)] {
        if (settings.log) engine::setLogSink(settings.log);
        if (settings.openUrl) engine::UrlOpener::setHostOpener(settings.openUrl);
        engine::FileUtils::setAssetSource(settings.assets);
        if (!settings.writablePath.empty()) engine::FileUtils::getInstance()->setWritablePath(settings.writablePath);
        // "pt" with "BR" gives pt_BR; "pt" without a country stays pt.
        std::string locale = settings.languageCode;
        if (!settings.countryCode.empty()) locale += "_" + settings.countryCode;
        engine::Device::setLocaleOverride(locale);
    });
}

void EngineSurface::surfaceCreated(int width, int height) {
    {
        // Must come before onGlThread, which would otherwise queue the first surface instead of
        // starting the game. It is set at each call, so a surface made on a new thread moves the
        // engine's work there.
        std::lock_guard<std::mutex> lock(_mutex);
        _glThread = std::this_thread::get_id();
    }
    onGlThread([this, width, height] {
        if (!_view) {
            start(width, height);
            return;
        }
        // The old context is gone with everything made in it.
        _view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) renderer->contextRecreated();
    });
}

// Renderer and view are in the director before the application launches, so the game can already
// use both while it starts. The extra retain keeps the autoreleased view for _view until
// destroyInstance.
void EngineSurface::start(int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(_rendererFactory());
    _view = AndroidGLView::create("brivo", width, height);
    _view->retain();
    director->setOpenGLView(_view);
    engine::Application* application = engine::Application::getInstance();
    if (!application) application = engine::Application::start();
    if (!application) return;
    application->initGLContextAttrs();
    if (!application->applicationDidFinishLaunching()) engine::log("EngineSurface: the game did not start");
}

void EngineSurface::surfaceChanged(int width, int height) {
    onGlThread([this, width, height] {
        if (_view) _view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    });
}

// Uses the steady clock, which calendar changes do not move. 16 ms since the last frame gives
// 0.016; a 3 s stall gives 0.1.
float EngineSurface::elapsedSeconds() {
    auto now = std::chrono::steady_clock::now();
    float seconds = _lastFrame ? std::chrono::duration<float>(now - *_lastFrame).count() : FIRST_FRAME_SECONDS;
    _lastFrame = now;
    return std::min(seconds, LONGEST_FRAME_SECONDS);
}

// The end is tested twice: before the frame, so an ended game is not stepped again, and after it,
// so the frame in which the game ends already reports false. Without a view the answer is false
// too.
bool EngineSurface::drawFrame() {
    bool running = false;
    onGlThread([this, &running] {
        if (!_view || _view->windowShouldClose()) return;
        engine::Director::getInstance()->mainLoop(_frameClock());
        running = !_view->windowShouldClose();
    });
    return running;
}

void EngineSurface::touchBegan(int id, float x, float y) {
    onGlThread([this, id, x, y] {
        if (_view) _view->handleTouchesBegin(1, &id, &x, &y);
    });
}

void EngineSurface::touchMoved(int id, float x, float y) {
    onGlThread([this, id, x, y] {
        if (_view) _view->handleTouchesMove(1, &id, &x, &y);
    });
}

void EngineSurface::touchEnded(int id, float x, float y) {
    onGlThread([this, id, x, y] {
        if (_view) _view->handleTouchesEnd(1, &id, &x, &y);
    });
}

void EngineSurface::touchCancelled(int id, float x, float y) {
    onGlThread([this, id, x, y] {
        if (_view) _view->handleTouchesCancel(1, &id, &x, &y);
    });
}

void EngineSurface::backKey() {
    onGlThread([this] {
        if (_view) _view->handleKeyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
    });
}

void EngineSurface::setBackgroundColor(float red, float green, float blue) {
    onGlThread([red, green, blue] { engine::Director::getInstance()->setClearColor({red, green, blue, 1}); });
}

void EngineSurface::pause() {
    onGlThread([this] {
        engine::Application* application = engine::Application::getInstance();
        if (_view && application) application->enterBackground();
    });
}

void EngineSurface::resume() {
    onGlThread([this] {
        engine::Application* application = engine::Application::getInstance();
        // The pause lasted however long it did; the game goes on from where it stopped.
        _lastFrame.reset();
        if (_view && application) application->enterForeground();
    });
}

}  // namespace android
