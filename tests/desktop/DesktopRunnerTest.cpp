#include <gtest/gtest.h>
#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <string>

#include "TempDir.h"
#include "desktop/DesktopRunner.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"

namespace {

std::string mappedFiles() {
    std::ifstream maps("/proc/self/maps");
    return std::string(std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>());
}

}  // namespace

// The offscreen context is made on a thread of its own while the game launches, then drawn with on the main
// thread; and a start offscreen does not pay for loading the window and sound libraries it never uses.
TEST(DesktopRunner, AnOffscreenRunDrawsWhatItLaunchedWithoutLoadingSdlOrItsMixer) {
    testsupport::TempDir dir;
    const std::string shot = (dir.path() / "frame.png").string();
    std::string error;
    std::optional<desktop::RunnerOptions> options = desktop::RunnerOptions::parse(
        {"--offscreen", "--frame", "64x48", "--seconds", "0.05", "--screenshot", shot}, error);
    ASSERT_TRUE(options) << error;
    int launches = 0;
    desktop::DesktopRunner runner(*options);
    int code = runner.run([&launches](desktop::DesktopGLView&) {
        ++launches;
        engine::Director::getInstance()->setClearColor({1, 0.5f, 0, 1});
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        return true;
    });
    engine::Director::destroyInstance();

    EXPECT_EQ(code, 0);
    EXPECT_EQ(launches, 1);
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << shot;
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    const unsigned char* middle = pixels + (24 * 64 + 32) * 4;
    EXPECT_EQ(middle[0], 255);
    EXPECT_NEAR(middle[1], 128, 1);
    EXPECT_EQ(middle[2], 0);
    stbi_image_free(pixels);
    EXPECT_EQ(mappedFiles().find("libSDL2"), std::string::npos) << "SDL2 or its mixer is loaded";
}
