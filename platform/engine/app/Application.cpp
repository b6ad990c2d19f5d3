/*
 * Keeps track of the current application object and passes platform start, background and
 * foreground calls on to the game's virtual hooks.
 */
#include "engine/app/Application.h"

#include "engine/base/Log.h"
#include "engine/device/Device.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

namespace {
Application* current = nullptr;

// The hook is built on first use, so a static initialiser in another source file can set it
// whatever the initialisation order.
Application::StartHook& startHook() {
    static Application::StartHook hook;
    return hook;
}
}  // namespace

Application::Application() {
    current = this;
}

Application::~Application() {
    // Destroying an older application after a newer one was made leaves the newer one registered.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() {
    return current;
}

void Application::enterBackground() {
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    applicationWillEnterForeground();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_COME_TO_FOREGROUND);
}

void Application::setStartHook(StartHook hook) {
    startHook() = std::move(hook);
}

Application* Application::start() {
    // An empty std::function throws when called, so it is tested first; the second pair of
    // parentheses runs the hook.
    Application* application = startHook() ? startHook()() : nullptr;
    if (!application) log("Application: nothing to start: the game set no start hook, or it made no application");
    return application;
}

int Application::run() {
    initGLContextAttrs();
    return applicationDidFinishLaunching() ? 0 : 1;
}

std::string Application::getCurrentLanguageCode() const {
    return Device::getCurrentLanguageCode();
}

std::string Application::getCurrentCountryCode() const {
    return Device::getCurrentCountryCode();
}

}  // namespace engine
