/*
 * Loads two small sheets that share the frame name letter-bg.png and checks that the image manager
 * keeps them apart by an "atlas::frame" name. The shared frame is 4 wide in play.plist and 2 wide
 * in other.plist, so the width alone tells which sheet answered a lookup. Every case works on the
 * single ImageManager instance, loading atlases under a name first and then looking up, unloading
 * or reserving by that name.
 */
#include "KitFixture.h"
#include "engine/sprites/SpriteFrame.h"
#include "kit/ImageManager.h"

using kit::ImageManager;

namespace {

class ImageManagerTest : public kittest::KitFixture {
protected:
    // Bound after the KitFixture constructor has run, so the asset root already points at the
    // fixtures.
    ImageManager& images = *ImageManager::getInstance();
};

// Gives -1 for a frame that is not found, so a failed lookup shows as a wrong width instead of
// dereferencing null.
float frameWidth(const std::string& name) {
    engine::SpriteFrame* frame = ImageManager::getInstance()->getSpriteFrame(name);
    return frame ? frame->getRectInPixels().size.width : -1;
}

}  // namespace

TEST_F(ImageManagerTest, FramesOfSheetsAreNamedAfterTheirAtlas) {
    ASSERT_TRUE(images.loadAtlas("images/play.plist", "play-images"));
    ASSERT_TRUE(images.loadAtlas("images/other.plist", "other-images"));

    EXPECT_FLOAT_EQ(frameWidth("play-images::letter-bg.png"), 4);
    EXPECT_FLOAT_EQ(frameWidth("other-images::letter-bg.png"), 2);
    EXPECT_FLOAT_EQ(frameWidth("play-images::hand.png"), 4);
    // Only play.plist holds hand.png, so a prefixed lookup must not fall back to a frame of that
    // plain name from another atlas.
    EXPECT_EQ(images.getSpriteFrame("other-images::hand.png"), nullptr);
    EXPECT_EQ(images.getSpriteFrame("missing-images::hand.png"), nullptr);
    // Plain frame names stay as the frame cache has them.
    EXPECT_FLOAT_EQ(frameWidth("hand.png"), 4);
}

TEST_F(ImageManagerTest, UnloadingAnAtlasDropsOnlyItsFrames) {
    images.loadAtlas("images/play.plist", "play-images");
    images.loadAtlas("images/other.plist", "other-images");
    images.unloadAtlas("play-images");

    EXPECT_FALSE(images.isAtlasLoaded("play-images"));
    EXPECT_EQ(images.getSpriteFrame("play-images::letter-bg.png"), nullptr);
    // The plain name has to go too, which shows that the frames left the cache and not just the
    // atlas name.
    EXPECT_EQ(images.getSpriteFrame("hand.png"), nullptr);
    EXPECT_FLOAT_EQ(frameWidth("other-images::letter-bg.png"), 2);
    // Unloading a second time, or by a name that was never loaded, must leave the other atlas as
    // it is.
    images.unloadAtlas("play-images");
    images.unloadAtlas("never-loaded");
    EXPECT_TRUE(images.isAtlasLoaded("other-images"));
}

TEST_F(ImageManagerTest, ReservedAtlasesGoTogetherAndTheReservationEnds) {
    images.loadAtlas("images/play.plist", "play-images");
    images.loadAtlas("images/other.plist", "other-images");
    images.reserveAtlasForUnload("play-images");
    images.reserveAtlasForUnload("never-loaded");

    images.unloadAllReserved();
    EXPECT_FALSE(images.isAtlasLoaded("play-images"));
    EXPECT_TRUE(images.isAtlasLoaded("other-images"));

    // The first unloadAllReserved used up the reservation, so an atlas loaded again under the same
    // name survives the second call.
    images.loadAtlas("images/play.plist", "play-images");
    images.unloadAllReserved();
    EXPECT_TRUE(images.isAtlasLoaded("play-images"));
    EXPECT_FLOAT_EQ(frameWidth("play-images::letter-bg.png"), 4);
}

TEST_F(ImageManagerTest, LoadingANameAgainReplacesItsSheet) {
    images.loadAtlas("images/play.plist", "shared");
    images.loadAtlas("images/other.plist", "shared");
    EXPECT_FLOAT_EQ(frameWidth("shared::letter-bg.png"), 2);
    // The frames of the two sheets are not merged: what only the first one had is gone.
    EXPECT_EQ(images.getSpriteFrame("shared::hand.png"), nullptr);
}

TEST_F(ImageManagerTest, AMissingSheetLoadsNothing) {
    EXPECT_FALSE(images.loadAtlas("images/none.plist", "none-images"));
    EXPECT_FALSE(images.isAtlasLoaded("none-images"));
    EXPECT_FALSE(log.lines.empty());
}

TEST(ImageManager, SplitsAtlasAndFrameNames) {
    std::string atlas;
    std::string frame;
    EXPECT_TRUE(ImageManager::splitFrameName("btns-images::btn-back-normal.png", atlas, frame));
    EXPECT_EQ(atlas, "btns-images");
    EXPECT_EQ(frame, "btn-back-normal.png");
    // Without "::" a name is a plain path, even when it contains slashes.
    EXPECT_FALSE(ImageManager::splitFrameName("my assets/images/logo.png", atlas, frame));
}
