/*
 * Gives effect tests a headless engine of their own, a way to write small pictures into its asset
 * folder and a typed read of an effect's shader uniforms. The constructor adds the search paths
 * once the members are up. The destructor empties the kit's effects hooks and node makers and
 * destroys the engine's shared caches, so that the next test starts with new ones.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "GameFolders.h"
#include "HeadlessEngine.h"
#include "ImageFiles.h"
#include "LogCapture.h"
#include "engine/files/FileUtils.h"
#include "engine/renderer/ProgramCache.h"
#include "engine/renderer/ProgramState.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "kit/EffectsHooks.h"

namespace effectstest {

// The headless engine over a fresh asset folder, with the shipped shaders and this suite's fixtures found
// through the search paths.
class EffectsFixture : public ::testing::Test {
protected:
    EffectsFixture() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath(BRIVO_FIXTURES);
        files->addSearchPath(BRIVO_SAMPLE_ASSETS);
    }
    ~EffectsFixture() override {
        // This body runs before the members are destroyed, so the caches go while the headless
        // engine still stands.
        kit::setEffectsHooks({}, {});
        kit::setEffectsNodeMakers({}, {});
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::ProgramCache::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    // A picture file of one colour under the asset folder, by its relative path.
    std::string writePicture(const std::string& path, int width, int height, uint32_t rgba) const {
        std::filesystem::path full = folders.assets() / path;
        std::filesystem::create_directories(full.parent_path());
        EXPECT_TRUE(testsupport::writePng(full.string(), width, height, testsupport::solidPixels(width, height, rgba)));
        return path;
    }

    // Declared first, so the folder is there before the engine starts and goes after it.
    testsupport::GameFolders folders;
    testsupport::HeadlessEngine headless;
    testsupport::LogCapture log;
};

// A null state, an unset name or a value of another type adds a test failure and gives T{}, so the
// calling test runs on instead of std::get throwing.
template <class T>
T uniform(const engine::ProgramState* state, const std::string& name) {
    const engine::UniformValue* value = state ? state->getUniform(name) : nullptr;
    EXPECT_NE(value, nullptr) << name << " is not set";
    if (value == nullptr || !std::holds_alternative<T>(*value)) {
        ADD_FAILURE() << name << " holds another type";
        return T{};
    }
    return std::get<T>(*value);
}

}  // namespace effectstest
