/*
 * Sets up the engine's process-wide singletons for screen benchmarks: log sink, file roots, view,
 * scale, then language and text lookup. A static flag makes later calls return at once, so the
 * assets folder of the first call stays in force.
 */
#include "support/HeadlessScreens.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/view/HeadlessGLView.h"
#include "kit/ResolutionSuffix.h"
#include "kit/TextResolver.h"
#include "shell/GameApp.h"
#include "shell/Language.h"

namespace benchsupport {

void startHeadlessScreens(const std::string& assets) {
    static bool started = false;
    if (started) return;
    started = true;
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRootPath(assets);
    std::filesystem::path saves = std::filesystem::temp_directory_path() / "brivo_screen_bench";
    // Emptied before it becomes the writable path, so nothing saved by an earlier run carries
    // over.
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    files->setWritablePath(saves.string());
    auto* view = engine::HeadlessGLView::create("bench", {960, 640});
    // Frame and design size are both 3:2, so the scale is 2 on each axis (960 / 480, 640 / 320)
    // and NO_BORDER crops nothing.
    view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::NO_BORDER);
    engine::Director::getInstance()->setOpenGLView(view);
    engine::Director::getInstance()->setContentScaleFactor(2.13f);
    kit::setResolutionSuffix("-midres");
    Language* language = Language::getInstance();
    kit::setTextResolver([language](const std::string& text) { return language->string(text); });
    GameApp::setLanguage(language->getLanguageCode(), language->getCountryCode());
}

}  // namespace benchsupport
