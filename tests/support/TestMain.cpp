#include <gtest/gtest.h>

#include "engine/assets/AssetsManager.h"
#include "engine/assets/HttpDownloader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/WallClock.h"
#include "engine/device/Device.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/label/BMFontCache.h"
#include "engine/renderer/ProgramCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/storage/UserDefault.h"
#include "engine/system/UrlOpener.h"
#include "engine/textures/TextureCache.h"
#include "kit/EffectsHooks.h"
#include "kit/ProcessInstances.h"
#include "kit/ResolutionSuffix.h"
#include "kit/TextResolver.h"

namespace {

// What a case leaves in the process goes after it, so every case starts as the first of a new process would and
// a binary passes run whole, in any order, as it does one case per process. The game's single instances and
// kept screens go first, as their nodes still reach the director and the caches from their destructors.
class ProcessStateReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        kit::endProcessInstances();
        kit::setEffectsHooks({}, {});
        kit::setEffectsNodeMakers({}, {});
        kit::setResolutionSuffix("");
        kit::setTextResolver({});
        engine::Director::destroyInstance();
        engine::AudioEngine::end();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::BMFontCache::destroyInstance();
        engine::ProgramCache::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::Device::setLocaleOverride("");
        engine::WallClock::setSource({});
        engine::HttpDownloader::setStallSeconds(0);
        engine::AssetsManager::setLimits({});
        engine::UrlOpener::waitForLaunchers();
        engine::UrlOpener::setHostOpener({});
        engine::UrlOpener::setNoLauncherHandler({});
        engine::UrlOpener::setLauncher("xdg-open");
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset());
    return RUN_ALL_TESTS();
}
