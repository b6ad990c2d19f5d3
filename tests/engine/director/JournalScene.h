/*
 * Lets director tests read back the order of lifecycle steps. Each override writes its line before
 * passing on to Scene, so a scene's line stands ahead of any that the base call sets off in its
 * children. The journal belongs to the caller and must outlive the scene, because the destructor
 * writes to it too.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/nodes/Scene.h"

// A scene that notes its lifecycle calls ("label enter", "label exit", ...) in a shared journal.
struct JournalScene : engine::Scene {
    // Returns an autoreleased scene: it must be handed to the director, a parent or retain()
    // before the pool is next drained.
    static JournalScene* create(std::vector<std::string>* journal, const std::string& label) {
        auto* scene = new JournalScene();
        scene->journal = journal;
        scene->label = label;
        scene->init();
        scene->autorelease();
        return scene;
    }
    ~JournalScene() override { note("destroyed"); }
    void onEnter() override {
        note("enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("entered");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("leaving");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Scene::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Scene::cleanup();
    }
    void note(const std::string& what) { journal->push_back(label + " " + what); }

    // note() uses this without a null check, so scenes are to be made through create().
    std::vector<std::string>* journal = nullptr;
    std::string label;
};
