// The game's screens (first loader, home, store, end, the main pack's levels and play screens, the word
// challenge's loader) on the shipped content with one of their files (a scene file or a resource list)
// replaced by any bytes, stepped and tapped at random: nothing may crash or leave a sanitizer report, and
// the back key still leaves the home, store and levels screens (popups first, if open).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "HeadlessEngine.h"
#include "app/GameNavigation.h"
#include "effects/SceneEffects.h"
#include "engine/base/Log.h"
#include "engine/device/Device.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/UserDefault.h"
#include "engine/system/UrlOpener.h"
#include "engine/textures/TextureCache.h"
#include "engine/view/HeadlessGLView.h"
#include "kit/TextResolver.h"
#include "lexilink/screens/LoaderDailyChallengeScene.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"
#include "quiz/screens/PlayScene.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelsScene.h"
#include "scenes/LoaderScene.h"
#include "scenes/StoreScene.h"
#include "scenes/TheEndScene.h"
#include "shell/Language.h"

namespace {

enum class Screen { LOADER, HOME, STORE, END, LEVELS, PLAY, CHALLENGE };

struct Target {
    const char* file;
    Screen screen;
};

// The file each input replaces, chosen by its first byte.
const Target TARGETS[] = {
    {LoaderScene::RESOURCES_FILE, Screen::LOADER},
    {"homes/common.xml", Screen::HOME},
    {"homes/en/screen.xml", Screen::HOME},
    {StoreScene::SCREEN_FILE, Screen::STORE},
    {TheEndScene::SCREEN_FILE, Screen::END},
    {"packs/main/scenes/LevelsScreen/screen.xml", Screen::LEVELS},
    {"packs/main/scenes/LevelsScreen/item.xml", Screen::LEVELS},
    {"packs/main/scenes/PlayScreen.xml", Screen::PLAY},
    {"dailyChallenges/lexiLink/resources.xml", Screen::CHALLENGE},
};

// Never destroyed, so the removal at exit can still read it.
const std::string& writable() {
    static const std::string* path = [] {
        std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "brivo-screens-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(writable(), ignored);
        });
        return new std::string(pattern + "/");
    }();
    return *path;
}

// What the game's launch sets up, once: the shipped content under a writable folder that shadows it.
void prepare() {
    engine::setLogSink([](const std::string&) {});
    engine::Device::setLocaleOverride("en_US");
    engine::UrlOpener::setLauncher("true");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRootPath(BRIVO_SOURCE_ROOT "/assets");
    files->setWritablePath(writable());
    files->setSearchPaths({writable()});
    kit::setTextResolver([](const std::string& text) { return Language::getInstance()->string(text); });
    SceneEffects::install();
    GameNavigation::install();
    engine::UserDefault::getInstance()->setBoolForKey("userIsMigrated", true);
    Session::getInstance()->currentPack = "main";
    PackConfig::getInstance()->loadWithCurrentPack();
}

class Player {
public:
    explicit Player(std::unique_ptr<testsupport::HeadlessEngine>& engine) : _engine(engine) {}

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Decodes finish before each frame, so an input plays the same way every time.
            engine::TextureCache::getInstance().waitUntilDecoded();
            _engine->frames(1);
        }
    }

    void tap(uint8_t x, uint8_t y) {
        const int ids[] = {1};
        float xs[] = {static_cast<float>(x) * 960 / 256};
        float ys[] = {static_cast<float>(y) * 640 / 256};
        _engine->view().handleTouchesBegin(1, ids, xs, ys);
        frames(1);
        _engine->view().handleTouchesEnd(1, ids, xs, ys);
    }

    static void back() {
        engine::EventKeyboard released(engine::EventKeyboard::KeyCode::KEY_BACK, false);
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&released);
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    // The back key leaves a home or store screen within three presses (each may first close a popup).
    void checkTheWayBack() {
        engine::Scene* screen = running();
        if (!dynamic_cast<HomeScene*>(screen) && !dynamic_cast<StoreScene*>(screen) &&
            !dynamic_cast<LevelsScene*>(screen)) {
            return;
        }
        for (int press = 0; press < 3; ++press) {
            back();
            frames(90);
            if (engine::Director::getInstance()->isEnding() || running() != screen) return;
        }
        std::fprintf(stderr, "the back key no longer leaves the screen\n");
        std::abort();
    }

private:
    std::unique_ptr<testsupport::HeadlessEngine>& _engine;
};

void start(Screen screen) {
    switch (screen) {
        case Screen::LOADER:
            LoaderScene::show(LoaderScene::FORWARD_HOME);
            break;
        case Screen::HOME:
            engine::Director::getInstance()->replaceScene(HomeScene::createScene());
            break;
        case Screen::STORE:
            engine::Director::getInstance()->replaceScene(StoreScene::createScene());
            break;
        case Screen::END:
            engine::Director::getInstance()->replaceScene(TheEndScene::createScene());
            break;
        case Screen::LEVELS:
            engine::Director::getInstance()->replaceScene(LevelsScene::createScene());
            break;
        case Screen::PLAY:
            engine::Director::getInstance()->replaceScene(PlayScene::createScene(1, false));
            break;
        case Screen::CHALLENGE:
            engine::Director::getInstance()->replaceScene(lexiLink::LoaderDailyChallengeScene::getInstance());
            break;
    }
}

}  // namespace

// Bytes: the file to replace, the number of taps, three bytes a tap (x, y, frames after it), then the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool prepared = (prepare(), true);
    (void)prepared;
    if (size < 2) return 0;
    const Target& target = TARGETS[data[0] % (sizeof TARGETS / sizeof TARGETS[0])];
    const std::size_t taps = data[1] % 16;
    const std::size_t header = 2 + 3 * taps;
    if (size < header) return 0;

    std::error_code ignored;
    for (const Target& earlier : TARGETS)
        std::filesystem::remove(std::filesystem::path(writable()) / earlier.file, ignored);
    std::filesystem::path file = std::filesystem::path(writable()) / target.file;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + header), static_cast<std::streamsize>(size - header));

    // One director per input, as the game has one for its whole run.
    auto engine = std::make_unique<testsupport::HeadlessEngine>();
    Player player(engine);
    engine->start();
    start(target.screen);
    player.frames(2);
    for (std::size_t i = 0; i < taps; ++i) {
        const uint8_t* tap = data + 2 + 3 * i;
        player.tap(tap[0], tap[1]);
        player.frames(1 + tap[2] % 30);
        if (engine::Director::getInstance()->isEnding()) break;
    }
    if (!engine::Director::getInstance()->isEnding()) player.checkTheWayBack();
    // Pictures still being loaded arrive while the director exists, as they always do in the game: after an
    // empty scene took the screens off, so no loader starts another.
    if (!engine::Director::getInstance()->isEnding())
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
    player.frames(4);
    engine.reset();
    engine::TextureCache::destroyInstance();
    return 0;
}
