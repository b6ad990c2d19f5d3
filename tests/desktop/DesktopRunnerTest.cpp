#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "desktop/DesktopRunner.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"

namespace {

std::string mappedFiles() {
    std::ifstream maps("/proc/self/maps");
    return std::string(std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>());
}

}  // namespace

// A start offscreen must not pay for loading the window and sound libraries it never uses.
TEST(DesktopRunner, AnOffscreenRunDrawsWithoutLoadingSdlOrItsMixer) {
    std::string error;
    std::optional<desktop::RunnerOptions> options =
        desktop::RunnerOptions::parse({"--offscreen", "--frame", "64x48", "--seconds", "0.05"}, error);
    ASSERT_TRUE(options) << error;
    int launches = 0;
    desktop::DesktopRunner runner(*options);
    int code = runner.run([&launches](desktop::DesktopGLView&) {
        ++launches;
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        return true;
    });
    engine::Director::destroyInstance();

    EXPECT_EQ(code, 0);
    EXPECT_EQ(launches, 1);
    const std::string maps = mappedFiles();
    EXPECT_EQ(maps.find("libSDL2"), std::string::npos) << "SDL2 or its mixer is loaded";
}
