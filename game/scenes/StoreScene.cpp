/*
 * Shows the player's credits and the products the host offers, and passes purchases on to the
 * host. Prices arrive through productsObserver into addProductCallback(), whereas a new balance
 * arrives through storage, which update() compares with shownCredits. The observer is registered
 * in the constructor, before init() asks for the products, so an immediate answer finds its
 * receiver.
 */
#include "scenes/StoreScene.h"

#include "bridge/Callbacks.h"
#include "engine/base/Create.h"
#include "engine/storage/UserDefault.h"
#include "kit/Audio.h"
#include "progress/Session.h"
#include "ui/KeyReleases.h"
#include "ui/Navigation.h"
#include "ui/ScreenBackground.h"

StoreScene* StoreScene::createScene() {
    auto* scene = new StoreScene();
    return engine::autoreleaseIfInitialised(scene, scene->init());
}

StoreScene::StoreScene() : nodes(*this, SCREEN_FILE) {
    Callbacks::getInstance()->productsObserver.add(
        getObjectId(), [this](const int& index, const std::string& text, const std::string& price) {
            addProductCallback(index, text, price);
        });
}

StoreScene::~StoreScene() {
    // The registered callback holds a pointer to this scene, so it must not outlive it.
    Callbacks::getInstance()->productsObserver.remove(getObjectId());
}

bool StoreScene::init() {
    if (!Scene::init() || !NodeExt::init()) return false;
    setName("StoreScene");
    load(SCREEN_FILE);
    runEvent("onEnter");

    listenToKeyReleases(this, [this](engine::EventKeyboard::KeyCode key, engine::Event*) { onKeyReleased(key); });

    Callbacks::getAllProducts();
    // Gives update() its starting value; without it the opening balance would look like freshly
    // added credits.
    shownCredits = Session::getInstance()->credits;
    nodes.setLabelText("userCredits", std::to_string(shownCredits));
    // The host reports a purchase by storing the new "credits"; the store shows them as they arrive.
    scheduleUpdate();
    applyAllLoadedEffects();
    return true;
}

void StoreScene::update(float) {
    showStoredCredits();
}

// Compares the stored balance with the one on screen and does nothing while they match. Going from
// 100 to 150 updates the session and the label, then plays the sound and the event; going from 100
// to 80 stops after the label.
void StoreScene::showStoredCredits() {
    Session* session = Session::getInstance();
    int stored = engine::UserDefault::getInstance()->getIntegerForKey(session->creditsKey, session->defaultCredits);
    if (stored == shownCredits) return;
    bool added = stored > shownCredits;
    shownCredits = stored;
    session->credits = stored;
    nodes.setLabelText("userCredits", std::to_string(stored));
    if (!added) return;
    kit::Audio::playFx("coins");
    runEvent("onCreditsAdded");
}

void StoreScene::onEnter() {
    Scene::onEnter();
    leaving = false;
}

void StoreScene::onKeyReleased(engine::EventKeyboard::KeyCode key) {
    if (key == engine::EventKeyboard::KeyCode::KEY_BACK) goHome();
}

void StoreScene::goHome() {
    // A second press during the fade would otherwise ask for the home screen again; onEnter()
    // lifts the block.
    if (leaving) return;
    leaving = true;
    navigation().showHome(1.0f);
}

// Accepts indexes 0 to 2. Index 1 reveals "menuLoja/item1" and writes the price to both its normal
// and selected look, so it stays readable while pressed.
void StoreScene::addProductCallback(int index, const std::string&, const std::string& price) {
    if (index < 0 || index >= PRODUCT_COUNT) return;
    std::string item = "menuLoja/item" + std::to_string(index);
    nodes.setVisible(item, true);
    nodes.setLabelText(item + "/normal/price", price);
    nodes.setLabelText(item + "/selected/price", price);
}

bool StoreScene::loadXmlEntity(const std::string& name, const pugi::xml_node& element) {
    if (name != "params") return NodeExt::loadXmlEntity(name, element);
    applyScreenParams(this, element);
    return true;
}

// Matches "back" and "buyItem0" to "buyItem2"; other names get an empty callback. The index is
// captured by value, so each button keeps its own product.
kit::MenuCallback StoreScene::get_callback_by_description(const std::string& name) {
    if (name == "back") {
        return [this](engine::Ref*) {
            kit::Audio::playFx("keyPress");
            goHome();
        };
    }
    for (int index = 0; index < PRODUCT_COUNT; ++index) {
        if (name != "buyItem" + std::to_string(index)) continue;
        return [index](engine::Ref*) {
            kit::Audio::playFx("keyPress");
            Callbacks::buyProduct(index);
        };
    }
    return {};
}
