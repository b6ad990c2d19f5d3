// One drawn frame offscreen at 960 x 640 through the GL renderer (Mesa's llvmpipe on a machine without a
// GPU): a screen with 3 buttons lit by point lights and a 20-letter label with a per-letter glow, beside
// the same screen without its effects. Uses the shipped preview pictures, font and shaders.
#include <benchmark/benchmark.h>

#include "desktop/DesktopGLView.h"
#include "desktop/OffscreenContext.h"
#include "effects/EffectLabel.h"
#include "effects/EffectSprite.h"
#include "effects/LightEffect.h"
#include "effects/SimpleEffect.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/ProgramCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "gles2/GlRenderer.h"

namespace {

// Times the director running and drawing one frame of a scene, with or without lights and a letter
// shader. Both benchmarks go through offscreenFrame, which sets up the context, asset root,
// renderer, view and scene, draws one frame untimed and then times the frames that follow. The
// scene comes from buildScreen, whose flag decides whether the effects are attached. The director
// and the caches are singletons shared between runs, so a completed run destroys them before the
// next one sets up again.
constexpr float FRAME = 1.0f / 60;
constexpr int LIT_SPRITES = 3;

// The light goes 100 units right in 1.5 s and returns by the reversed move, so each 3 s round (180
// steps of FRAME) ends at x = -50 where it began and the sweep does not drift.
LightEffect* movingLight() {
    LightEffect* light = LightEffect::create();
    light->setNormalMap("preview/button-midres_n.png");
    light->setPosition(-50, 0, 20);
    light->setLightCutoffRadius(110);
    light->setBrightness(1.1f);
    light->setAmbientLightColor(engine::Color3B(112, 112, 112));
    auto* move = engine::MoveBy::create(1.5f, {100, 0});
    light->runAction(engine::RepeatForever::create(engine::Sequence::create(move, move->reverse())));
    return light;
}

engine::Scene* buildScreen(bool withEffects) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(3, 52, 203, 255)));
    for (int i = 0; i < LIT_SPRITES; ++i) {
        // The holder gives button and light a common origin at x = 120, 240 or 360. The light is
        // the button's sibling, so the 1.5 scale does not stretch its path.
        engine::Node* holder = engine::Node::create();
        holder->setPosition(120 + 120 * static_cast<float>(i), 150);
        scene->addChild(holder);
        EffectSprite* button = EffectSprite::createWithFilename("preview/button-midres.png");
        button->setScale(1.5f);
        holder->addChild(button);
        if (withEffects) {
            LightEffect* light = movingLight();
            holder->addChild(light);
            button->addEffect(light, 0);
        }
    }
    // A to T is 20 letters; the effect_letters counter repeats that number by hand, so change both
    // together.
    EffectLabel* title = EffectLabel::create("preview/fonts/sans-midres.fnt", "ABCDEFGHIJKLMNOPQRST");
    title->setPosition(240, 260);
    scene->addChild(title);
    if (withEffects) title->addEffect(SimpleEffect::create("my assets/shaders/letterwave.frag"), 0);
    return scene;
}

void offscreenFrame(benchmark::State& state, bool withEffects) {
    std::string error;
    auto context = desktop::OffscreenContext::create(960, 640, error);
    if (!context) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::FileUtils::getInstance()->setAssetRootPath(BRIVO_SAMPLE_ASSETS);
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(std::make_unique<gles2::GlRenderer>());
    auto* view = desktop::DesktopGLView::createWithContext(std::move(context), "bench");
    director->setOpenGLView(view);
    // 480 x 320 has the same 3:2 shape as the 960 x 640 surface, so the scale is 2 and NO_BORDER
    // crops nothing.
    view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::NO_BORDER);
    director->setContentScaleFactor(2.13f);
    director->runWithScene(buildScreen(withEffects));
    // This frame stays outside the timed loop, so work done only on the scene's first frame is not
    // counted.
    director->mainLoop(FRAME);
    auto& renderer = static_cast<gles2::GlRenderer&>(*director->getRenderer());

    for (auto _ : state) {
        // Presenting waits for the frame to be drawn, so the time is the whole frame's.
        director->mainLoop(FRAME);
    }
    // Read before destroyInstance, because the renderer reference points into the director.
    state.counters["draw_calls"] = renderer.getDrawCallCount();
    state.counters["lit_sprites"] = withEffects ? LIT_SPRITES : 0;
    state.counters["effect_letters"] = withEffects ? 20 : 0;
    engine::Director::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::ProgramCache::destroyInstance();
}

void screenWithEffects(benchmark::State& state) {
    offscreenFrame(state, true);
}

void screenWithoutEffects(benchmark::State& state) {
    offscreenFrame(state, false);
}

}  // namespace

BENCHMARK(screenWithoutEffects)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(screenWithEffects)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
