// One drawn frame offscreen at 1080 x 1920 through the GL renderer (Mesa's llvmpipe on a machine
// without a GPU): 500 sprites from one sheet texture moving and turning, and 20 bitmap-font labels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "desktop/DesktopGLView.h"
#include "desktop/OffscreenContext.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "fontmaker/BitmapFontMaker.h"
#include "fontmaker/CharacterSet.h"
#include "gles2/GlRenderer.h"
#include "support/BenchFolder.h"

namespace {

constexpr int SPRITE_COUNT = 500;
constexpr int LABEL_COUNT = 20;
// Each mainLoop call advances the actions by this fixed step, however long the previous frame took
// to draw.
constexpr float FRAME = 1.0f / 60;

// A 64 x 64 sheet of four coloured 32 x 32 pictures; each sprite shows one of them.
engine::Texture2D* makeSheet() {
    std::vector<uint8_t> pixels(64 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &pixels[(y * 64 + x) * 4];
            // Numbers the pictures row by row: pixel (40, 10) gives 0 * 2 + 1 = 1, so its red is
            // 230 and its green 90.
            int quadrant = (y / 32) * 2 + x / 32;
            p[0] = quadrant & 1 ? 230 : 40;
            p[1] = quadrant & 2 ? 200 : 90;
            p[2] = 120;
            // Opaque within a circle around the picture's centre: pixel (16, 16) gives 0 and alpha
            // 255, the corner (0, 0) gives 512 and alpha 0.
            p[3] = (x % 32 - 16) * (x % 32 - 16) + (y % 32 - 16) * (y % 32 - 16) < 256 ? 255 : 0;
        }
    }
    return engine::Texture2D::createWithRgba(64, 64, std::move(pixels));
}

// The reason for a failure stays in the local `error`, so the caller has to supply its own
// message.
bool makeFont(const std::filesystem::path& folder) {
    std::string error;
    auto rasterizer = tools::GlyphRasterizer::open("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24, error);
    if (!rasterizer) return false;
    tools::BitmapFontMaker::Options options;
    options.pageFileName = "bench.png";
    auto font = tools::BitmapFontMaker::make(*rasterizer, *tools::CharacterSet::named("latin1"), options, error);
    // The picture must be saved under the name given as pageFileName above.
    if (!font || !font->atlas.savePng((folder / "bench.png").string(), error)) return false;
    std::ofstream(folder / "bench.fnt") << font->fnt;
    return true;
}

engine::Scene* buildScene(engine::Texture2D* sheet) {
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < SPRITE_COUNT; ++i) {
        int quadrant = i % 4;
        auto* sprite = engine::Sprite::createWithTexture(
            sheet, engine::Rect(static_cast<float>(quadrant % 2) * 32, static_cast<float>(quadrant / 2) * 32, 32, 32));
        // Rows of 25: the last sprite, 499, lands in column 24 of row 19, at (456, 808), still
        // inside the 480 x 853 design size.
        sprite->setPosition(static_cast<float>(i % 25) * 19, static_cast<float>(i / 25) * 42 + 10);
        sprite->setScale(0.5f);
        scene->addChild(sprite);
        // Durations run from 0.4 s to about 1.4 s, so the sprites fall out of step; the reversed
        // move brings each one back to its start.
        auto* move = engine::MoveBy::create(0.4f + 0.002f * static_cast<float>(i), {12, 6});
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(move, move->reverse())));
        sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90)));
    }
    for (int i = 0; i < LABEL_COUNT; ++i) {
        auto* label = engine::Label::createWithBMFont("bench.fnt", "Pergunta " + std::to_string(i + 1) + " ÁÉÇ");
        // Two columns of ten: the last label, 19, stands at (360, 760).
        label->setPosition(120 + static_cast<float>(i % 2) * 240, 40 + static_cast<float>(i / 2) * 80);
        scene->addChild(label);
    }
    return scene;
}

void offscreenFrameOf500SpritesAnd20Labels(benchmark::State& state) {
    // Declared first and so destroyed last: the asset root points into this folder until the
    // director is gone.
    const benchsupport::BenchFolder scratch;
    const std::filesystem::path folder = scratch.path();
    std::string error;
    auto context = desktop::OffscreenContext::create(1080, 1920, error);
    if (!context || !makeFont(folder)) {
        state.SkipWithError(error.empty() ? "cannot make the bench font" : error.c_str());
        return;
    }
    // Has to come before buildScene, whose labels ask for "bench.fnt" without a folder.
    engine::FileUtils::getInstance()->setAssetRootPath(folder.string());
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(std::make_unique<gles2::GlRenderer>());
    auto* view = desktop::DesktopGLView::createWithContext(std::move(context), "bench");
    director->setOpenGLView(view);
    view->setDesignResolutionSize(480, 853, engine::ResolutionPolicy::NO_BORDER);
    director->runWithScene(buildScene(makeSheet()));
    // One frame before the timed loop keeps work that only the first frame does out of the result.
    director->mainLoop(FRAME);
    auto& renderer = static_cast<gles2::GlRenderer&>(*director->getRenderer());

    for (auto _ : state) {
        // Presenting waits for the frame to be drawn, so the time is the whole frame's.
        director->mainLoop(FRAME);
    }
    // kIsRate divides the frame count by the elapsed time: 120 frames in 2 s give 60.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.getDrawCallCount();
    state.counters["sprites"] = SPRITE_COUNT;
    state.counters["labels"] = LABEL_COUNT;
    // Comes after the counters, because `renderer` refers to an object the director holds.
    engine::Director::destroyInstance();
}

}  // namespace

// Wall time, because drawing threads such as llvmpipe's do not show in the main thread's CPU time.
BENCHMARK(offscreenFrameOf500SpritesAnd20Labels)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
