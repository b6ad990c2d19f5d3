// brivo-play: the game's desktop runner. It launches the game as a phone would; until the first loader
// scene exists the launch ends after choosing the language, and a scene file is shown for preview.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "HostProfile.h"
#include "LaunchReport.h"
#include "ScenePreview.h"
#include "bridge/Callbacks.h"
#include "desktop/DesktopGLView.h"
#include "desktop/DesktopRunner.h"
#include "desktop/RunnerOptions.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "shell/GameApp.h"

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
    // Until the game's own screens run here, the sample scene shows what the runner draws.
    if (options->scenePath.empty()) {
        options->assetsDir = BRIVO_SAMPLE_ASSETS;
        options->scenePath = "preview/sample.xml";
    }
    if (!options->assetsDir.empty()) engine::FileUtils::getInstance()->setAssetRootPath(options->assetsDir);
    std::string scene = sceneName(*options);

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

    GameApp* game = startGameApp();
    game->initGLContextAttrs();
    desktop::DesktopRunner runner(*options);
    int code = runner.run([&scene, game](desktop::DesktopGLView& view) {
        if (!game->applicationDidFinishLaunching()) return false;
        std::fputs(describeLaunch().c_str(), stdout);
        ScenePreview* preview = ScenePreview::create(scene);
        if (!preview) return false;
        view.setReloadHandler([preview] { preview->reload(); });
        engine::Director::getInstance()->runWithScene(preview);
        return true;
    });
    Callbacks::setHostChannel(nullptr);
    return code;
}
