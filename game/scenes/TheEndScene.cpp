/*
 * Shows the closing screen with its own two background colours and offers one action, "cb_back",
 * which goes home through the loader.
 */
#include "scenes/TheEndScene.h"

#include "bridge/Callbacks.h"
#include "engine/base/Create.h"
#include "kit/Conversions.h"
#include "ui/Navigation.h"

TheEndScene* TheEndScene::create() {
    auto* scene = new TheEndScene();
    return engine::autoreleaseIfInitialised(scene, scene->init());
}

bool TheEndScene::init() {
    if (!Scene::init() || !NodeExt::init()) return false;
    setName("TheEndScene");
    Callbacks::changeBgColor1(kit::strToColor3B("c3282f"));
    Callbacks::changeBgColor2(kit::strToColor3B("0b4fe8"));
    load(SCREEN_FILE);
    return true;
}

// Other names get an empty callback. The leaving flag is not cleared again, so one instance leads
// home once.
kit::MenuCallback TheEndScene::get_callback_by_description(const std::string& name) {
    if (name != "cb_back") return {};
    return [this](engine::Ref*) {
        // A second press would start the first loader's visit over while it is already showing.
        if (leaving) return;
        leaving = true;
        navigation().showHomeThroughLoader(0);
    };
}
