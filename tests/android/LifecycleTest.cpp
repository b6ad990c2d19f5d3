// The game on the engine's phone side, driven through a real JVM by a plain Java stand-in for the application and
// its GL view, drawn with GL ES 2 into an offscreen EGL context current on the calling thread, and compared frame
// for frame with what the desktop runner draws for the same steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommandRun.h"
#include "TempDir.h"
#include "TestJavaVm.h"
#include "TestOutput.h"
#include "android/EngineSurface.h"
#include "desktop/FrameCapture.h"
#include "desktop/OffscreenContext.h"
#include "engine/app/Application.h"
#include "engine/base/RandomEngine.h"
#include "engine/device/Device.h"
#include "engine/director/Director.h"
#include "engine/files/FileIo.h"
#include "engine/files/FileUtils.h"
#include "engine/images/Image.h"
#include "engine/nodes/Scene.h"
#include "engine/textures/TextureCache.h"
#include "engine/view/GLView.h"

namespace {

constexpr int WIDTH = 1080;
constexpr int HEIGHT = 2340;
constexpr float FRAME_SECONDS = 1.0f / 60;
constexpr std::uint32_t SEED = 20270104;
// The built-in pack's button on home, in design points.
constexpr float PACK_X = 182;
constexpr float PACK_Y = 180;

// The same steps for the desktop runner: its frames are 1/60 s, inputs arrive before the frame they are listed
// in, and a screenshot is the frame after everything above it.
const char* const DESKTOP_SCRIPT =
    "wait 4\n"
    "screenshot home.png\n"
    "tap 182 180\n"
    "wait 6\n"
    "screenshot levels.png\n"
    "key back\n"
    "wait 4\n"
    "background 0\n"
    "wait 2\n"
    "screenshot back-home.png\n";

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Where two frames differ: how many pixels, and the first one with both colours.
std::string differences(const desktop::FrameCapture& phone, const engine::Image& desktop) {
    if (phone.getWidth() != desktop.getWidth() || phone.getHeight() != desktop.getHeight()) {
        return "sizes differ: " + std::to_string(phone.getWidth()) + "x" + std::to_string(phone.getHeight()) + " and " +
               std::to_string(desktop.getWidth()) + "x" + std::to_string(desktop.getHeight());
    }
    auto describe = [](const uint8_t* pixel) {
        return std::to_string(pixel[0]) + "," + std::to_string(pixel[1]) + "," + std::to_string(pixel[2]) + "," +
               std::to_string(pixel[3]);
    };
    const uint8_t* a = phone.getPixels().data();
    const uint8_t* b = desktop.getPixels().data();
    size_t differing = 0;
    std::string first;
    for (size_t i = 0; i < phone.getPixels().size(); i += 4) {
        if (std::equal(a + i, a + i + 4, b + i)) continue;
        if (differing++ == 0) {
            const size_t pixel = i / 4;
            first = " (first at " + std::to_string(pixel % phone.getWidth()) + "," +
                    std::to_string(pixel / phone.getWidth()) + ": phone " + describe(a + i) + ", desktop " +
                    describe(b + i) + ")";
        }
    }
    return differing == 0 ? "" : std::to_string(differing) + " pixels differ" + first;
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(shots);
        std::filesystem::create_directories(shots);
        std::string error;
        context = desktop::OffscreenContext::create(WIDTH, HEIGHT, error);
        ASSERT_NE(context, nullptr) << error;
        env = TestJavaVm::start(BRIVO_LIFECYCLE_CLASSES);
        ASSERT_NE(env, nullptr);
        ASSERT_EQ(env->PushLocalFrame(64), JNI_OK);
        driverClass = env->FindClass("com/tavorin/brivolibrary/testing/LifecycleDriver");
        ASSERT_NE(driverClass, nullptr) << TestJavaVm::takeException(env);

        // What the application package would hold, and the desktop runner's fixed steps: a frame takes 1/60 s and
        // waits for the pictures being decoded, and the random draws are seeded as its --seed does.
        engine::FileUtils::getInstance()->setAssetRootPath(BRIVO_ASSETS);
        engine::RandomEngine::seed(SEED);
        android::EngineSurface::getInstance().setFrameClock([] {
            engine::TextureCache::getInstance().waitUntilDecoded();
            return FRAME_SECONDS;
        });
    }

    void TearDown() override {
        if (driver) {
            jmethodID stop = driverMethod("stop", "()V");
            if (stop) env->CallVoidMethod(driver, stop);
        }
        EXPECT_EQ(TestJavaVm::takeException(env), "");
        EXPECT_EQ(TestJavaVm::messages(), "");
        if (env) env->PopLocalFrame(nullptr);
        android::EngineSurface::destroyInstance();
        engine::Director::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::Device::setLocaleOverride("");
    }

    jmethodID method(const char* name, const char* signature) {
        return TestJavaVm::staticMethod(env, driverClass, name, signature);
    }

    void start() {
        jstring path = env->NewStringUTF((phoneSaves.path().string() + "/").c_str());
        jmethodID starting =
            method("start", "(Ljava/lang/String;II)Lcom/tavorin/brivolibrary/testing/LifecycleDriver;");
        driver = starting ? env->CallStaticObjectMethod(driverClass, starting, path, WIDTH, HEIGHT) : nullptr;
        ASSERT_EQ(TestJavaVm::takeException(env), "");
        ASSERT_NE(driver, nullptr);
    }

    jmethodID driverMethod(const char* name, const char* signature) {
        jmethodID id = env->GetMethodID(driverClass, name, signature);
        EXPECT_NE(id, nullptr) << name << signature;
        return id;
    }
    // The driver's steps answer whether the game still runs.
    bool running(jboolean answer, const char* step) {
        EXPECT_EQ(TestJavaVm::takeException(env), "") << step;
        return answer == JNI_TRUE;
    }
    bool step(const char* name) {
        jmethodID id = driverMethod(name, "()Z");
        return id && running(env->CallBooleanMethod(driver, id), name);
    }
    bool drawSeconds(float seconds) {
        jmethodID id = driverMethod("drawFrames", "(I)Z");
        return id &&
               running(env->CallBooleanMethod(driver, id, static_cast<jint>(std::lround(seconds * 60))), "drawFrames");
    }
    bool tap(engine::Vec2 designPoint) {
        engine::Vec2 pixel = engine::Director::getInstance()->getOpenGLView()->convertDesignToFrame(designPoint);
        jmethodID id = driverMethod("tap", "(FF)Z");
        return id && running(env->CallBooleanMethod(driver, id, pixel.x, pixel.y), "tap");
    }
    void showSurfaceAgain() {
        jmethodID id = driverMethod("showSurface", "(II)V");
        if (id) env->CallVoidMethod(driver, id, WIDTH, HEIGHT);
        EXPECT_EQ(TestJavaVm::takeException(env), "");
    }

    std::string runningScene() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? scene->getName() : "";
    }

    // The frame just drawn, kept beside the desktop's for a look, and how it differs from the desktop's.
    std::string compareWithDesktop(const std::string& name) {
        desktop::FrameCapture frame = desktop::FrameCapture::read(WIDTH, HEIGHT);
        std::string error;
        EXPECT_TRUE(frame.savePng((shots / ("phone-" + name)).string(), error)) << error;
        std::optional<std::string> bytes = engine::readRegularFile((shots / name).string(), error);
        if (!bytes) return "no desktop frame " + name + ": " + error;
        std::optional<engine::Image> desktopFrame =
            engine::Image::decode(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), error);
        if (!desktopFrame) return "desktop frame " + name + ": " + error;
        return differences(frame, *desktopFrame);
    }

    void playOnTheDesktop() {
        testsupport::TempDir scriptDir;
        std::filesystem::path script = scriptDir.write("lifecycle.txt", DESKTOP_SCRIPT);
        testsupport::CommandResult run = testsupport::runCommand(
            "env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 '" BRIVO_PLAY "' --offscreen --frame " +
            std::to_string(WIDTH) + "x" + std::to_string(HEIGHT) + " --seed " + std::to_string(SEED) + " --writable " +
            quoted(desktopSaves.path()) + " --assets " + quoted(BRIVO_ASSETS) + " --script " + quoted(script) +
            " --output " + quoted(shots));
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    const std::filesystem::path shots = testsupport::testOutput(BRIVO_LIFECYCLE_SHOTS);
    testsupport::TempDir phoneSaves;
    testsupport::TempDir desktopSaves;
    std::unique_ptr<desktop::OffscreenContext> context;
    JNIEnv* env = nullptr;
    jclass driverClass = nullptr;
    jobject driver = nullptr;
};

}  // namespace

TEST_F(Lifecycle, TheViewsCallsPlayTheGameAsTheDesktopDrawsIt) {
    ASSERT_NO_FATAL_FAILURE(playOnTheDesktop());
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NE(engine::Application::getInstance(), nullptr) << "the library's load hook gave the engine no game";

    ASSERT_TRUE(drawSeconds(4));
    EXPECT_EQ(runningScene(), "HomeScene");
    EXPECT_EQ(compareWithDesktop("home.png"), "");

    ASSERT_TRUE(tap({PACK_X, PACK_Y}));
    ASSERT_TRUE(drawSeconds(6));
    EXPECT_EQ(runningScene(), "LevelsScene");
    EXPECT_EQ(compareWithDesktop("levels.png"), "");

    ASSERT_TRUE(step("back"));
    ASSERT_TRUE(drawSeconds(4));
    EXPECT_EQ(runningScene(), "HomeScene");
    ASSERT_TRUE(step("pauseAndResume"));
    ASSERT_TRUE(drawSeconds(1));
    // The surface is lost with its context, as when the phone turns the screen off, and a new one is made.
    std::string error;
    ASSERT_TRUE(context->recreate(error)) << error;
    showSurfaceAgain();
    ASSERT_TRUE(drawSeconds(1));
    EXPECT_EQ(compareWithDesktop("back-home.png"), "");
}
