/*
 * Keeps one shared pointer to the latest constructed application and runs its launch: GL context
 * attributes first, then the launch callback, whose success becomes exit code 0 and failure 1.
 */
#include "engine/app/Application.h"

#include "engine/device/Device.h"

namespace engine {

namespace {
Application* current = nullptr;
}

Application::Application() {
    current = this;
}

Application::~Application() {
    // An older instance destroyed after a newer one was built leaves the newer one registered.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() {
    return current;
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
