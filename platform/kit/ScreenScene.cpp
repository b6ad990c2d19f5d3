#include "kit/ScreenScene.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/LayerColor.h"

namespace kit {

namespace {
const engine::Color4B SHADOW_COLOUR{0, 0, 0, 150};
}  // namespace

ScreenScene* ScreenScene::create(engine::Node* mainLayer) {
    auto* scene = new ScreenScene();
    if (!scene->initWithMainLayer(mainLayer)) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool ScreenScene::initWithMainLayer(engine::Node* mainLayer) {
    if (!mainLayer || !init()) return false;
    _mainLayer = mainLayer;
    addChild(_mainLayer, 0);
    // The scene goes by its screen's name, so whoever follows the running scene sees which screen it is.
    setName(mainLayer->getName());

    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    _shadow = engine::LayerColor::create(SHADOW_COLOUR, visible.width, visible.height);
    _shadow->setPosition(director->getVisibleOrigin());
    _shadow->setVisible(false);
    addChild(_shadow, 1);

    // Touches that no popup takes end here; the dispatcher skips the listener while the shadow is hidden.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, _shadow);
    return true;
}

void ScreenScene::pushPopup(engine::Node* popup) {
    if (!popup) return;
    forgetDetachedPopups();
    auto held = std::find_if(_popups.begin(), _popups.end(), [popup](const auto& p) { return p.get() == popup; });
    if (held != _popups.end()) {
        _popups.erase(held);
    } else {
        popup->removeFromParent();
        addChild(popup);
    }
    _popups.emplace_back(popup);
    placeShadow();
}

void ScreenScene::popPopup() {
    forgetDetachedPopups();
    if (_popups.empty()) return;
    IntrusivePtr<engine::Node> top = _popups.back();
    _popups.pop_back();
    top->removeFromParent();
    placeShadow();
}

void ScreenScene::removeChild(engine::Node* child, bool cleanup) {
    auto held = std::find_if(_popups.begin(), _popups.end(), [child](const auto& p) { return p.get() == child; });
    if (held == _popups.end()) {
        engine::Scene::removeChild(child, cleanup);
        return;
    }
    // Alive until the frame ends: the popup may be removing itself from one of its own callbacks.
    child->retain();
    child->autorelease();
    _popups.erase(held);
    engine::Scene::removeChild(child, cleanup);
    placeShadow();
}

engine::Node* ScreenScene::getTopPopup() const {
    for (auto popup = _popups.rbegin(); popup != _popups.rend(); ++popup) {
        if ((*popup)->getParent() == this) return popup->get();
    }
    return nullptr;
}

void ScreenScene::forgetDetachedPopups() {
    _popups.erase(
        std::remove_if(_popups.begin(), _popups.end(), [this](const auto& p) { return p->getParent() != this; }),
        _popups.end());
}

void ScreenScene::placeShadow() {
    // Popups stand at even z orders above the main layer; the shadow sits just below the top one.
    for (std::size_t i = 0; i < _popups.size(); ++i) reorderChild(_popups[i].get(), static_cast<int>(2 * i + 2));
    _shadow->setVisible(!_popups.empty());
    reorderChild(_shadow, _popups.empty() ? 1 : static_cast<int>(2 * _popups.size() - 1));
}

}  // namespace kit
