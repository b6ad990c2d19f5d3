/*
 * Drives the loading layer in a headless engine and checks its bar, its completion callback, the
 * sheets it registers and how long it is kept alive. A test puts a layer on a scene and calls
 * loadCurrentTexture; textures are then decoded, handed over while frames run, and the callback
 * fires once the queue is through. The fixture counts those callbacks and notes the bar's width at
 * that moment.
 */
#include <vector>

#include "ScreenFixture.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "kit/ImageManager.h"
#include "ui/LoaderLayer.h"

namespace {

const std::string IMAGES = "my assets/images/";

class LoaderLayerTest : public scenestest::ScreenFixture {
protected:
    LoaderLayerTest() : ScreenFixture(SCREEN_FIXTURES) {}

    LoaderLayer* startLayer(const std::vector<std::string>& files) {
        engine::Scene* scene = headless.start();
        // The callback goes through layerHandle because the local pointer has no value yet while
        // create runs. The handle must therefore be set before loading starts.
        LoaderLayer* layer = LoaderLayer::create(files, [this] {
            ++completions;
            widthAtCompletion = layerHandle->getBarFill()->getContentSize().width;
        });
        layerHandle = layer;
        scene->addChild(layer);
        return layer;
    }

    // Width of the fill after each texture arrives.
    std::vector<float> widthsWhileLoading(LoaderLayer* layer) {
        std::vector<float> widths;
        uint32_t seen = 0;
        // The limit of 64 frames makes a load that never completes fail the comparison instead of
        // hanging the test.
        for (int frame = 0; frame < 64 && completions == 0; ++frame) {
            // Waiting for the decoder before each frame keeps the recorded widths independent of
            // how fast pictures decode.
            engine::TextureCache::getInstance().waitUntilDecoded();
            headless.frames(1);
            // A width is noted only when the queue has moved, so frames without a new texture
            // leave no duplicates.
            if (layer->getQueuePosition() != seen) {
                seen = layer->getQueuePosition();
                widths.push_back(layer->getBarFill()->getContentSize().width);
            }
        }
        return widths;
    }

    // A plain pointer that does not keep the layer alive; it is good only while something else,
    // such as the scene, holds the layer.
    LoaderLayer* layerHandle = nullptr;
    int completions = 0;
    // Negative, so it cannot be mistaken for a measured width when no completion came.
    float widthAtCompletion = -1;
};

}  // namespace

TEST_F(LoaderLayerTest, TheBarRunsOneEntryAheadAndCompletesBeforeTheLastWidth) {
    LoaderLayer* layer =
        startLayer({IMAGES + "logo.png", IMAGES + "ilustra-1.png", IMAGES + "ilustra-2.png", IMAGES + "ilustra-3.png"});
    EXPECT_FLOAT_EQ(layer->getBarFill()->getContentSize().width, 1);
    layer->loadCurrentTexture();

    // Four entries share 150, so a step is 37.5. The bar shows one step more than has arrived: 2 x
    // 37.5 = 75 after the first texture and 5 x 37.5 = 187.5 after the last.
    EXPECT_EQ(widthsWhileLoading(layer), (std::vector<float>{75, 112.5f, 150, 187.5f}));
    EXPECT_EQ(completions, 1);
    // The callback runs before the last step is drawn, so it still sees the 150 of the third
    // texture.
    EXPECT_FLOAT_EQ(widthAtCompletion, 150);

    finishTextureLoads();
    EXPECT_EQ(completions, 1);
}

TEST_F(LoaderLayerTest, SitsAtTheBottomCentreWithItsBar) {
    LoaderLayer* layer = startLayer({});
    EXPECT_EQ(layer->getPosition(), engine::Vec2(240, 30));
    EXPECT_TRUE(layer->isCascadeOpacityEnabled());
    engine::Sprite* fill = layer->getBarFill();
    // Anchored at its left edge, the fill grows to the right as its width rises.
    EXPECT_EQ(fill->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(fill->getPosition(), engine::Vec2(-45.5f, -1.5f));
    EXPECT_EQ(fill->getLocalZOrder(), 1);
    EXPECT_NE(fill->getTexture(), nullptr);
    // front() is evaluated only when the check fails, and then the list has a line to show.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(LoaderLayerTest, AnEmptyQueueCompletesAtOnceAndOnlyOnce) {
    LoaderLayer* layer = startLayer({});
    layer->loadCurrentTexture();
    // With nothing to wait for, the callback runs inside the call, before any frame.
    EXPECT_EQ(completions, 1);
    layer->loadCurrentTexture();
    finishTextureLoads();
    EXPECT_EQ(completions, 1);
}

TEST_F(LoaderLayerTest, SheetsAreRegisteredUnderTheirNamesAndAMissingTextureStillCompletes) {
    LoaderLayer* layer = startLayer({});
    layer->addPlists({{IMAGES + "sheetA", "twice"},
                      {IMAGES + "sheetB", "twice"},
                      {IMAGES + "sheetB", ""},
                      {IMAGES + "missing", "absent"}});
    // Entries are queued as listed: sheetB counts twice and the missing sheet counts as well.
    EXPECT_EQ(layer->getQueueLength(), 4u);
    layer->loadCurrentTexture();
    finishTextureLoads();

    EXPECT_EQ(completions, 1);
    kit::ImageManager* images = kit::ImageManager::getInstance();
    // The first listed sheet of a name wins, each time its name comes up.
    EXPECT_NE(images->getSpriteFrame("twice::hand.png"), nullptr);
    EXPECT_EQ(images->getSpriteFrame("twice::other-bg.png"), nullptr);
    // A sheet handed in without a name is only preloaded.
    EXPECT_FALSE(images->isAtlasLoaded(""));
    EXPECT_NE(engine::TextureCache::getInstance().getTextureForKey(IMAGES + "sheetB.png"), nullptr);
    EXPECT_FALSE(images->isAtlasLoaded("absent"));
}

TEST_F(LoaderLayerTest, ALayerTakenOffTheScreenWhileLoadingNeverCallsBack) {
    LoaderLayer* layer = startLayer({IMAGES + "logo.png", IMAGES + "ilustra-1.png"});
    layer->loadCurrentTexture();
    layer->removeFromParent();
    // Lets the outstanding load finish after the removal. The layer is not touched from here on,
    // as it may be gone.
    finishTextureLoads();
    EXPECT_EQ(completions, 0);
}

TEST_F(LoaderLayerTest, TheOwnerMayRemoveTheLayerInsideTheCompletion) {
    engine::Scene* scene = headless.start();
    // Built here and not with startLayer, because this callback has to remove the layer itself.
    LoaderLayer* layer = LoaderLayer::create({IMAGES + "logo.png"}, [&] {
        ++completions;
        // Drops the scene's hold while the layer is still in the middle of completing. It sets its
        // last bar width after the callback, so it has to outlive this removal.
        scene->removeChildByTag(291);
    });
    scene->addChild(layer, 999, 291);
    layer->loadCurrentTexture();
    finishTextureLoads();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scene->getChildByTag(291), nullptr);
}

// The game's end tears the cache down with a picture still on its way: the request's hold on the layer goes too.
TEST_F(LoaderLayerTest, ALoadTheCacheDropsUnansweredLetsGoOfTheLayer) {
    LoaderLayer* layer = startLayer({IMAGES + "logo.png"});
    headless.frames(1);
    // Taken after a frame has run and compared only relatively, so the test does not depend on how
    // many others hold the layer.
    const auto heldBefore = layer->getReferenceCount();
    layer->loadCurrentTexture();
    EXPECT_EQ(layer->getReferenceCount(), heldBefore + 1);
    // Decoded, its answer on the way to the main thread, when the cache goes; the next two frames drop it.
    engine::TextureCache::getInstance().waitUntilDecoded();
    engine::TextureCache::destroyInstance();
    headless.frames(2);
    // The scene still holds the layer, so its count can be read after the request has let go.
    EXPECT_EQ(layer->getReferenceCount(), heldBefore);
    EXPECT_EQ(completions, 0);
}

TEST_F(LoaderLayerTest, TheImagesGroupIsLoadedReservedForTheNextLoaderAndReplacesASheetOfItsName) {
    kit::ImageManager* images = kit::ImageManager::getInstance();
    ASSERT_TRUE(images->loadAtlas(IMAGES + "sheetB.plist", "shared"));
    LoaderLayer* layer = startLayer({});
    // Each group pairs a name with its sheets, and only the group called images is queued, which
    // makes the length below 1.
    layer->addImageGroup({{"images", {{IMAGES + "sheetA", "shared"}}}, {"sounds", {{IMAGES + "sheetB", "sounds"}}}});
    // The earlier sheet of the name is gone before the new one arrives; other groups are not loaded.
    EXPECT_FALSE(images->isAtlasLoaded("shared"));
    EXPECT_EQ(layer->getQueueLength(), 1u);
    layer->loadCurrentTexture();
    finishTextureLoads();
    EXPECT_EQ(completions, 1);
    EXPECT_NE(images->getSpriteFrame("shared::hand.png"), nullptr);
    EXPECT_FALSE(images->isAtlasLoaded("sounds"));

    // A static call that needs no layer: the sheets of an image group are remembered beyond their
    // loader, so that they can be unloaded later.
    LoaderLayer::dropEarlierScreens();
    EXPECT_FALSE(images->isAtlasLoaded("shared"));
}
