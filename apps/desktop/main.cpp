// brivo-play: the game's desktop runner. It launches the game as a phone would and plays it from its first
// loader; with --scene it shows one scene file for preview instead.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "HostProfile.h"
#include "LaunchReport.h"
#include "ScenePreview.h"
#include "app/GameApp.h"
#include "bridge/Callbacks.h"
#include "desktop/DesktopGLView.h"
#include "desktop/DesktopRunner.h"
#include "desktop/RunnerOptions.h"
#include "engine/base/RandomEngine.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "quiz/screens/PlayScene.h"

namespace {

// Where the scene file is found: a path on disk outside the asset folder adds its own folder to the lookup.
std::string sceneName(const desktop::RunnerOptions& options) {
    namespace fs = std::filesystem;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    bool absolute = fs::path(options.scenePath).is_absolute();
    if (!absolute && files->isFileExist(options.scenePath)) return options.scenePath;
    std::error_code ignored;
    if (!fs::is_regular_file(options.scenePath, ignored)) return options.scenePath;
    fs::path onDisk = fs::absolute(options.scenePath, ignored);
    files->addSearchPath(onDisk.parent_path().string());
    return onDisk.filename().string();
}

// The saved game lives in its own folder, made when missing; a fresh folder is a first start.
bool useWritableFolder(const desktop::RunnerOptions& options, std::string& error) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!options.writableDir.empty()) files->setWritablePath(options.writableDir);
    std::error_code failure;
    std::filesystem::create_directories(files->getWritablePath(), failure);
    if (failure || !std::filesystem::is_directory(files->getWritablePath())) {
        error = "cannot use the saved-game folder " + files->getWritablePath() + ": " +
                (failure ? failure.message() : "is not a folder");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<desktop::RunnerOptions> options =
        desktop::RunnerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "brivo-play: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(desktop::RunnerOptions::usage(), stdout);
        return 0;
    }
    if (options->assetsDir.empty()) options->assetsDir = BRIVO_SAMPLE_ASSETS;
    engine::FileUtils::getInstance()->setAssetRootPath(options->assetsDir);
    if (!useWritableFolder(*options, error)) {
        std::fprintf(stderr, "brivo-play: %s\n", error.c_str());
        return 2;
    }
    std::string scene = options->scenePath.empty() ? std::string() : sceneName(*options);

    HostProfile profile;
    if (!options->hostProfilePath.empty()) {
        std::optional<HostProfile> loaded = HostProfile::load(options->hostProfilePath, error);
        if (!loaded) {
            std::fprintf(stderr, "brivo-play: %s\n", error.c_str());
            return 2;
        }
        profile = *loaded;
    }
    // Every request of the game gets its answer here, as the phone's host would give it.
    DesktopHost host(profile, options->skipVideos);
    Callbacks::setHostChannel(&host);

    PlayScene::_autoPlayMode = options->autoPlay;
    if (options->seed) engine::RandomEngine::seed(*options->seed);
    GameApp* game = startGameApp();
    game->initGLContextAttrs();
    desktop::DesktopRunner runner(*options);
    int code = runner.run([&scene, game](desktop::DesktopGLView& view) {
        // Launch runs the first loader; a preview takes its place before it ever shows.
        if (!game->applicationDidFinishLaunching()) return false;
        std::fputs(describeLaunch().c_str(), stdout);
        if (scene.empty()) return true;
        // The first loader already gave the host its colour; a preview shows over the runner's own black.
        engine::Director::getInstance()->setClearColor({0, 0, 0, 1});
        ScenePreview* preview = ScenePreview::create(scene);
        if (!preview) return false;
        view.setReloadHandler([preview] { preview->reload(); });
        engine::Director::getInstance()->replaceScene(preview);
        return true;
    });
    Callbacks::setHostChannel(nullptr);
    return code;
}
