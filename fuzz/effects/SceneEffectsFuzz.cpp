// An effects element of any bytes, declared on a node holding a picture and a label: every declaration is
// read, attached at once or later, and drawn for a frame without a crash or a leak.
#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "effects/EffectLabel.h"
#include "effects/EffectSprite.h"
#include "effects/SceneEffects.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/Texture2D.h"
#include "engine/view/HeadlessGLView.h"

namespace {

void setUp() {
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance()->setAssetRootPath(BRIVO_SAMPLE_ASSETS);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::HeadlessGLView::create("fuzz", {960, 640}));
    director->runWithScene(engine::Scene::create());
    director->mainLoop(1.0f / 60);
    SceneEffects::install();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (setUp(), true);
    (void)ready;
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;

    engine::Director* director = engine::Director::getInstance();
    engine::Node* holder = engine::Node::create();
    director->getRunningScene()->addChild(holder);
    EffectSprite* button = EffectSprite::create();
    button->setName("button");
    button->setTexture(engine::Texture2D::createWithRgba(4, 4, std::vector<uint8_t>(64, 255)));
    holder->addChild(button);
    EffectLabel* title = EffectLabel::create("preview/fonts/sans-lowres.fnt", "AB C");
    title->setName("title");
    holder->addChild(title);

    for (pugi::xml_node effects : document.children("effects")) SceneEffects::load(holder, effects, "fuzz.xml:1");
    SceneEffects::applyAllLoadedEffects(holder);
    director->mainLoop(1.0f / 60);
    holder->removeFromParent();
    director->mainLoop(1.0f / 60);
    return 0;
}
