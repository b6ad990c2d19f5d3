// brivo-play: the game's desktop runner; for now a viewer of scene files in a window or offscreen.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ScenePreview.h"
#include "desktop/DesktopGLView.h"
#include "desktop/DesktopRunner.h"
#include "desktop/RunnerOptions.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "kit/ResolutionSuffix.h"
#include "shell/ResolutionTier.h"

namespace {

// Where the scene file is found: a path on disk outside the asset folder adds its own folder to the lookup.
std::string sceneName(const desktop::RunnerOptions& options) {
    namespace fs = std::filesystem;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (files->isFileExist(options.scenePath)) return options.scenePath;
    std::error_code ignored;
    if (!fs::is_regular_file(options.scenePath, ignored)) return options.scenePath;
    fs::path onDisk = fs::absolute(options.scenePath, ignored);
    files->addSearchPath(onDisk.parent_path().string());
    return onDisk.filename().string();
}

// The design resolution and image tier the game itself picks for this frame.
void fitDesignToFrame(desktop::DesktopGLView& view) {
    const engine::Size& frame = view.getFrameSize();
    engine::Size design = ResolutionTier::designSizeForFrame(frame);
    view.setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::NO_BORDER);
    ResolutionTier tier = ResolutionTier::forFrameWidth(frame.width);
    kit::setResolutionSuffix(tier.suffix);
    engine::Director::getInstance()->setContentScaleFactor(tier.contentScale);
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

    desktop::DesktopRunner runner(*options);
    return runner.run([&scene](desktop::DesktopGLView& view) {
        fitDesignToFrame(view);
        ScenePreview* preview = ScenePreview::create(scene);
        if (!preview) return false;
        view.setReloadHandler([preview] { preview->reload(); });
        engine::Director::getInstance()->runWithScene(preview);
        return true;
    });
}
