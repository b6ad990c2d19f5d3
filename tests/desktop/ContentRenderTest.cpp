// Content made by the content tools, drawn by the engine's nodes through the GL renderer.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "OffscreenEngine.h"
#include "PixelProbe.h"
#include "TempDir.h"
#include "common/RgbaImage.h"
#include "engine/files/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "fontmaker/BitmapFontMaker.h"
#include "fontmaker/CharacterSet.h"
#include "sheetpacker/SheetPacker.h"
#include "sheetpacker/SheetPlist.h"

using testsupport::OffscreenEngine;
using testsupport::pixelIs;
using testsupport::Rgb;

namespace {

void paint(tools::RgbaImage& image, int x, int y, int w, int h, Rgb colour) {
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            uint8_t* p = image.pixelAt(column, row);
            p[0] = uint8_t(colour.r);
            p[1] = uint8_t(colour.g);
            p[2] = uint8_t(colour.b);
            p[3] = 255;
        }
    }
}

// Runs of lit pixels along one row of the frame between two columns.
int inkRuns(const desktop::FrameCapture& frame, int y, int fromX, int toX) {
    int runs = 0;
    bool inside = false;
    for (int x = fromX; x < toX; ++x) {
        bool lit = frame.pixelAt(x, y)[0] > 128;
        if (lit && !inside) ++runs;
        inside = lit;
    }
    return runs;
}

class ContentRenderTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setAssetRootPath(assets.path().string()); }
    void TearDown() override { engine::FileUtils::destroyInstance(); }

    std::string error;
    testsupport::TempDir assets;
    OffscreenEngine engine{{960, 640}, {480, 320}};
    static int px(float x) { return static_cast<int>(x * 2); }
    static int py(float y) { return static_cast<int>(640 - y * 2); }
};

}  // namespace

TEST_F(ContentRenderTest, PictureDecodedOnTheWorkerIsUploadedAndDrawnOnTheMainThread) {
    tools::RgbaImage picture(6, 6);
    paint(picture, 0, 0, 6, 3, {255, 0, 0});
    paint(picture, 0, 3, 6, 3, {0, 0, 255});
    ASSERT_TRUE(picture.savePng((assets.path() / "flag.png").string(), error)) << error;
    engine::Sprite* sprite = nullptr;
    engine::TextureCache::getInstance().addImageAsync("flag.png", [&](engine::Texture2D* texture) {
        ASSERT_TRUE(texture);
        sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition({240, 160});
        sprite->setScale(10);
        engine.scene().addChild(sprite);
    });
    engine::TextureCache::getInstance().waitUntilDecoded();
    // The completion arrives in a later frame, on the main thread.
    for (int frame = 0; frame < 5 && !sprite; ++frame) engine.draw();
    ASSERT_TRUE(sprite);
    desktop::FrameCapture frame = engine.draw();
    EXPECT_TRUE(pixelIs(frame, px(240), py(175), {255, 0, 0}));
    EXPECT_TRUE(pixelIs(frame, px(240), py(145), {0, 0, 255}));
}

TEST_F(ContentRenderTest, RotatedSheetFrameDrawsUpright) {
    // 8 x 12: a white then red top band, green middle, blue bottom. Tall, so the packer turns it.
    tools::RgbaImage picture(8, 12);
    paint(picture, 0, 0, 4, 4, {255, 255, 255});
    paint(picture, 4, 0, 4, 4, {255, 0, 0});
    paint(picture, 0, 4, 8, 4, {0, 255, 0});
    paint(picture, 0, 8, 8, 4, {0, 0, 255});
    tools::SheetPacker::Options options;
    options.allowRotation = true;
    tools::SheetPacker packer(options);
    std::string error;
    ASSERT_TRUE(packer.add("tall.png", picture, error));
    // A wide neighbour, so the turned frame does not sit at the sheet's origin.
    tools::RgbaImage wide(10, 2);
    paint(wide, 0, 0, 10, 2, {255, 255, 0});
    ASSERT_TRUE(packer.add("wide.png", wide, error));
    std::optional<tools::SheetPacker::Sheet> sheet = packer.pack(error);
    ASSERT_TRUE(sheet) << error;
    ASSERT_TRUE(sheet->frames[0].rotated);
    ASSERT_TRUE(sheet->image.savePng((assets.path() / "sheet.png").string(), error)) << error;
    assets.write("sheet.plist", tools::SheetPlist::render(*sheet, "sheet.png"));
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist"));

    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("tall.png");
    ASSERT_TRUE(sprite);
    sprite->setPosition({240, 160});
    sprite->setScale(10);
    engine.scene().addChild(sprite);
    desktop::FrameCapture frame = engine.draw();
    // 80 x 120 points around (240, 160): the top band spans y 190..220.
    EXPECT_TRUE(pixelIs(frame, px(220), py(205), {255, 255, 255}));
    EXPECT_TRUE(pixelIs(frame, px(260), py(205), {255, 0, 0}));
    EXPECT_TRUE(pixelIs(frame, px(240), py(160), {0, 255, 0}));
    EXPECT_TRUE(pixelIs(frame, px(220), py(115), {0, 0, 255}));
    EXPECT_TRUE(pixelIs(frame, px(240), py(225), {0, 0, 0}));
    EXPECT_TRUE(pixelIs(frame, px(285), py(160), {0, 0, 0}));
}

TEST_F(ContentRenderTest, LabelDrawsItsLettersFromAMadeFont) {
    std::unique_ptr<tools::GlyphRasterizer> rasterizer =
        tools::GlyphRasterizer::open("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 40, error);
    ASSERT_TRUE(rasterizer) << error;
    tools::BitmapFontMaker::Options options;
    options.pageFileName = "sans.png";
    std::optional<tools::BitmapFontMaker::Font> font =
        tools::BitmapFontMaker::make(*rasterizer, *tools::CharacterSet::named("latin1"), options, error);
    ASSERT_TRUE(font) << error;
    ASSERT_TRUE(font->atlas.savePng((assets.path() / "sans.png").string(), error)) << error;
    assets.write("sans.fnt", font->fnt);

    engine::Label* label = engine::Label::createWithBMFont("sans.fnt", "HI É");
    ASSERT_TRUE(label->hasFont());
    label->setPosition({240, 160});
    engine.scene().addChild(label);
    desktop::FrameCapture frame = engine.draw();
    engine::Rect box = label->getBoundingBox();
    int left = px(box.getMinX());
    int right = px(box.getMaxX());
    // The rows the H covers, found in the first third of the label.
    int top = -1, bottom = -1;
    for (int y = py(box.getMaxY()); y < py(box.getMinY()); ++y) {
        if (testsupport::litPixels(frame, left, y, (right - left) / 3, 1, 128) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    ASSERT_GT(bottom - top, 20);
    // Low across the capitals: two strokes of H, one of I, the stem of É.
    EXPECT_EQ(inkRuns(frame, top + (bottom - top) * 4 / 5, left, right), 4);
    // Above the capitals only É's accent shows, in the label's last third.
    int aboveTop = py(box.getMaxY());
    int third = (right - left) / 3;
    EXPECT_EQ(testsupport::litPixels(frame, left, aboveTop, 2 * third, top - aboveTop, 128), 0);
    EXPECT_GT(testsupport::litPixels(frame, left + 2 * third, aboveTop, third, top - aboveTop, 128), 20);
    // Nothing is drawn outside the label's box.
    EXPECT_EQ(testsupport::litPixels(frame, 0, 0, left - 1, 640), 0);
    EXPECT_EQ(testsupport::litPixels(frame, right + 1, 0, 960 - right - 1, 640), 0);
}
