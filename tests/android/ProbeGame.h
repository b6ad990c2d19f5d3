/*
 * Records what the engine delivers to an application, as a list of strings that tests compare
 * whole or by the last entry. The engine calls the context, launch and lifecycle hooks, and the
 * launch builds a scene whose listeners add touches and keys to the same list. One shared list is
 * what makes the relative order of launch, input and lifecycle steps visible. The listeners
 * capture the game by pointer, so it must outlive the director and the scene.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/HeadlessRenderer.h"
#include "engine/renderer/Renderer.h"
#include "engine/view/GLView.h"

namespace testsupport {

// A small game for the phone side's tests: its launch lays out 480 points wide and runs a scene that writes down
// every touch, key and lifecycle step it sees, in order.
struct ProbeGame : engine::Application {
    void initGLContextAttrs() override { steps.push_back("context attributes"); }
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        engine::Size frame = director->getOpenGLView()->getFrameSize();
        steps.push_back("launch " + std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        // The height follows the frame's own proportions, so both axes scale alike and NO_BORDER
        // has nothing to crop. A 1080 x 2340 frame gives 480 * 2340 / 1080 = 1040 points.
        director->getOpenGLView()->setDesignResolutionSize(480, 480 * frame.height / frame.width,
                                                           engine::ResolutionPolicy::NO_BORDER);
        engine::Scene* scene = engine::Scene::create();
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            record("began", touch);
            // Returning true claims the touch; without it the moved, ended and cancelled handlers
            // would not be called for it.
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { record("moved", touch); };
        touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { record("ended", touch); };
        touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { record("cancelled", touch); };
        engine::EventDispatcher* dispatcher = director->getEventDispatcher();
        dispatcher->addEventListenerWithSceneGraphPriority(touches, scene);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event*) {
            // Other keys leave no step, so a test sees just the back key.
            if (key == engine::EventKeyboard::KeyCode::KEY_BACK) steps.push_back("back");
        };
        dispatcher->addEventListenerWithSceneGraphPriority(keys, scene);
        // This listener is registered by event name and not tied to the scene, unlike the touch
        // and key listeners.
        dispatcher->addCustomEventListener(engine::Renderer::EVENT_RENDERER_RECREATED,
                                           [this](engine::EventCustom*) { steps.push_back("renderer recreated"); });
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        steps.push_back("background");
        // Stopping the animation is what keeps later frames from being drawn, and the foreground
        // hook has to start it again.
        engine::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        steps.push_back("foreground");
        engine::Director::getInstance()->startAnimation();
    }

    // Touches in design points, rounded.
    void record(const char* phase, engine::Touch* touch) {
        // Adding 0.5 before the cut to int rounds to the nearest point for coordinates from zero
        // up: 239.6 becomes 240 and 240.4 stays 240. The scaling from pixels may leave small
        // fractions, which would otherwise make the expected texts unstable.
        steps.push_back(std::string(phase) + " " + std::to_string(touch->getId()) + " at " +
                        std::to_string(int(touch->getLocation().x + 0.5f)) + "," +
                        std::to_string(int(touch->getLocation().y + 0.5f)));
    }

    std::vector<std::string> steps;
};

}  // namespace testsupport
