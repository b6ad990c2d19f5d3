#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HeadlessEngine.h"
#include "LogCapture.h"
#include "PlayingMusic.h"
#include "TempDir.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/textures/TextureCache.h"

namespace scenestest {

// The headless engine on the screens' fixture files, a fresh saved-game folder and a recording audio backend.
class ScreenFixture : public ::testing::Test {
protected:
    explicit ScreenFixture(const std::string& assetRoot = BRIVO_FIXTURES) : assetRoot(assetRoot) {
        engine::FileUtils::getInstance()->setAssetRootPath(assetRoot);
        engine::FileUtils::getInstance()->setWritablePath(writable.path().string() + "/");
        auto owned = std::make_unique<engine::HeadlessAudioBackend>();
        audio = owned.get();
        engine::AudioEngine::setBackend(std::move(owned));
    }
    ~ScreenFixture() override {
        engine::TextureCache::destroyInstance();
        engine::AudioEngine::end();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    // Steps frames until the texture cache has handed over every load asked for, as many rounds as loads chain.
    void finishTextureLoads(int rounds = 16) {
        for (int i = 0; i < rounds; ++i) {
            engine::TextureCache::getInstance().waitUntilDecoded();
            headless.frames(1);
        }
    }

    // The music playing, relative to the asset root; "" when none.
    std::string music() const {
        const std::string path = testsupport::playingMusic(*audio);
        return path.rfind(assetRoot + "/", 0) == 0 ? path.substr(assetRoot.size() + 1) : path;
    }

    const std::string assetRoot;
    testsupport::TempDir writable;
    testsupport::HeadlessEngine headless;
    testsupport::LogCapture log;
    engine::HeadlessAudioBackend* audio = nullptr;
};

}  // namespace scenestest
