/*
 * Sets up the engine's process-wide singletons for screens built without a window: file paths
 * first, then the view and its scaling, then texts, language and navigation. A static flag makes
 * later calls return at once, whatever folder they name, so the first caller's assets stay in use.
 */
#include "support/HeadlessScreens.h"

#include "app/GameNavigation.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/view/HeadlessGLView.h"
#include "kit/ResolutionSuffix.h"
#include "kit/TextResolver.h"
#include "shell/GameLanguage.h"
#include "shell/Language.h"
#include "support/BenchFolder.h"

namespace benchsupport {

void startHeadlessScreens(const std::string& assets) {
    static bool started = false;
    if (started) return;
    started = true;
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRootPath(assets);
    // A folder of this run's own, removed with the process: two runs at once keep apart.
    static const BenchFolder saves;
    files->setWritablePath(saves.path());
    auto* view = engine::HeadlessGLView::create("bench", {960, 640});
    // 960 / 480 and 640 / 320 are both 2, so the design fills the frame with nothing cropped.
    view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::NO_BORDER);
    engine::Director::getInstance()->setOpenGLView(view);
    engine::Director::getInstance()->setContentScaleFactor(2.13f);
    kit::setResolutionSuffix("-midres");
    Language* language = Language::getInstance();
    // The pointer is captured by value because the resolver is called after this function has
    // returned.
    kit::setTextResolver([language](const std::string& text) { return language->string(text); });
    GameLanguage::setLanguage(language->getLanguageCode(), language->getCountryCode());
    GameNavigation::install();
}

}  // namespace benchsupport
