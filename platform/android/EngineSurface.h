#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/system/UrlOpener.h"

namespace engine {
class AssetSource;
class Renderer;
}  // namespace engine

namespace android {

class AndroidGLView;

// The engine's side of the host's GL view: the surface, its frames, touches, the back key and the activity's
// pause and resume. Only the GL thread (the one that created the surface) touches the engine: a call from any
// other thread is queued and runs on the GL thread at its next call, in the order the calls came.
class EngineSurface {
public:
    // What the activity hands over before the game starts.
    struct Settings {
        // The application package's assets; null where the shipped assets are a folder.
        std::shared_ptr<const engine::AssetSource> assets;
        std::string writablePath;
        std::string languageCode;
        std::string countryCode;
        // Opens links through the host; empty keeps the engine's own way.
        engine::UrlOpener::HostOpener openUrl;
        // Where log lines go; empty keeps stderr.
        engine::LogSink log;
    };
    using RendererFactory = std::function<std::unique_ptr<engine::Renderer>()>;
    // Seconds since the frame before; the first frame gets one sixtieth.
    using FrameClock = std::function<float()>;

    static EngineSurface& getInstance();
    // Forgets the surface and whatever is queued; the engine's own state is the caller's to reset.
    static void destroyInstance();

    // How the renderer is made when the first surface exists; the GL ES 2 renderer until replaced.
    void setRendererFactory(RendererFactory factory) { _rendererFactory = std::move(factory); }
    void setFrameClock(FrameClock clock) { _frameClock = std::move(clock); }

    void init(Settings settings);
    // The first surface starts the game (frame size in pixels); a later one is a recreated context, whose textures
    // and programs are made again.
    void surfaceCreated(int width, int height);
    void surfaceChanged(int width, int height);
    // One frame; false once the game has ended, when the host should finish its activity.
    bool drawFrame();
    // A finger at a frame pixel from the surface's top-left corner.
    void touchBegan(int id, float x, float y);
    void touchMoved(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    void touchCancelled(int id, float x, float y);
    void backKey();
    // What the frame shows where the game draws nothing: the host's background, which the surface covers.
    void setBackgroundColor(float red, float green, float blue);
    // The activity goes to the background and comes back.
    void pause();
    void resume();

private:
    EngineSurface();

    // Runs now when called on the GL thread (after everything queued), else queues.
    void onGlThread(std::function<void()> task);
    void runQueued();
    void start(int width, int height);
    float elapsedSeconds();

    RendererFactory _rendererFactory;
    FrameClock _frameClock;
    // Guards the queue and which thread is the GL thread, which the UI thread reads too.
    std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
    std::optional<std::thread::id> _glThread;
    // Held by the director too; this keeps it for the process.
    AndroidGLView* _view = nullptr;
    std::optional<std::chrono::steady_clock::time_point> _lastFrame;
};

}  // namespace android
