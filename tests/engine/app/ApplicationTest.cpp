/*
 * Exercises the application object's start-up: the order of its hooks, the exit code of run, the
 * single current instance, the locale lookup and the start hook. A probe subclass records the hook
 * calls and returns whatever launch result the test gave it. The locale override and the start
 * hook are set through static calls and outlive the probe, so the tests that set them reset them
 * before ending.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/app/Application.h"
#include "engine/device/Device.h"
#include "engine/view/GLView.h"

namespace {

struct ProbeApp : engine::Application {
    explicit ProbeApp(bool launches) : launches(launches) {}
    void initGLContextAttrs() override {
        calls.push_back("attrs");
        engine::GLContextAttrs attrs;
        attrs.depthBits = 16;
        engine::GLView::setGLContextAttrs(attrs);
    }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return launches;
    }
    bool launches;
    std::vector<std::string> calls;
};

}  // namespace

TEST(Application, RunSetsContextAttributesThenLaunches) {
    ProbeApp app(true);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launch"}));
    EXPECT_EQ(engine::GLView::getGLContextAttrs().depthBits, 16);

    // A launch that returns false turns into exit code 1; true gave 0 above.
    ProbeApp failing(false);
    EXPECT_EQ(failing.run(), 1);
}

TEST(Application, TheNewestLiveApplicationIsTheInstance) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    auto* first = new ProbeApp(true);
    EXPECT_EQ(engine::Application::getInstance(), first);
    {
        ProbeApp second(true);
        EXPECT_EQ(engine::Application::getInstance(), &second);
    }
    // With the second gone the instance is null, not the first again, although the first is still
    // alive.
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    delete first;
}

TEST(Application, LanguageAndCountryComeFromTheDeviceLocale) {
    engine::Device::setLocaleOverride("pt_BR.UTF-8");
    ProbeApp app(true);
    EXPECT_EQ(app.getCurrentLanguageCode(), "pt");
    EXPECT_EQ(app.getCurrentCountryCode(), "BR");
    engine::Device::setLocaleOverride("");
}

TEST(Application, StartMakesTheApplicationThroughTheHookTheGameSet) {
    testsupport::LogCapture log;
    EXPECT_EQ(engine::Application::start(), nullptr);
    EXPECT_TRUE(log.contains("nothing to start"));

    ProbeApp app(true);
    int made = 0;
    engine::Application::setStartHook([&]() -> engine::Application* {
        ++made;
        return &app;
    });
    EXPECT_EQ(engine::Application::start(), &app);
    EXPECT_EQ(made, 1);
    // The hook captures locals by reference, so it must be cleared before they go out of scope.
    engine::Application::setStartHook({});
    EXPECT_EQ(engine::Application::start(), nullptr);
}
