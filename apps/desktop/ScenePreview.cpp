/*
 * Shows one scene file as a running scene. init loads the file and applies its effects, onEnter
 * then plays the event, and reload repeats all of these steps on the same object.
 */
#include "ScenePreview.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

ScenePreview* ScenePreview::create(const std::string& path) {
    auto* scene = new ScenePreview(path);
    if (!scene->init()) {
        // Nothing else owns the scene before autorelease, so a failed init deletes it here.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool ScenePreview::init() {
    if (!engine::Scene::init() || !kit::NodeExt::init() || !load(_path)) return false;
    applyAllLoadedEffects();
    return true;
}

void ScenePreview::onEnter() {
    engine::Scene::onEnter();
    runEvent("onEnter");
}

kit::MenuCallback ScenePreview::get_callback_by_description(const std::string& text) {
    // The text is captured by value, since a press comes long after this call has returned.
    return [text](engine::Ref*) {
        std::printf("brivo-play: callback %s\n", text.c_str());
        std::fflush(stdout);
    };
}

void ScenePreview::reload() {
    if (!engine::FileUtils::getInstance()->isFileExist(_path)) {
        engine::log("cannot reload [%s]: the file is gone", _path.c_str());
        return;
    }
    removeAllChildrenWithCleanup(true);
    // Emptied apart from the nodes, before load reads the events anew.
    getEvents() = kit::SceneEvents();
    // The effects the old file deferred went with its nodes.
    setUserObject(nullptr);
    if (load(_path)) {
        applyAllLoadedEffects();
        runEvent("onEnter");
    }
    std::printf("brivo-play: reloaded %s\n", _path.c_str());
    std::fflush(stdout);
}
