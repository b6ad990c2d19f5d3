#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "RecordingHostChannel.h"
#include "ScreenFixture.h"
#include "app/GameNavigation.h"
#include "bridge/Callbacks.h"
#include "engine/base/WallClock.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "kit/Macros.h"
#include "kit/NodeExt.h"
#include "kit/TextResolver.h"
#include "scenes/HomeScene.h"
#include "shell/Language.h"

namespace scenestest {

// The game's screens on the fixture files: a recording host, texts through the language tables, and helpers to
// press buttons, send keys and follow the running scene.
class GameScreens : public ScreenFixture {
protected:
    explicit GameScreens(const std::string& assetRoot = BRIVO_FIXTURES) : ScreenFixture(assetRoot) {
        GameNavigation::install();
        Callbacks::setHostChannel(&host);
        kit::setTextResolver([](const std::string& text) { return Language::getInstance()->string(text); });
        kit::Macros::set("sheetLetter", "B");
    }
    ~GameScreens() override {
        Callbacks::setHostChannel(nullptr);
        engine::WallClock::setSource({});
    }

    template <class T = engine::Scene>
    T* running() const {
        return dynamic_cast<T*>(engine::Director::getInstance()->getRunningScene());
    }

    // Runs a screen that `make` builds once the engine runs, as the game replaces scenes.
    template <class Screen>
    Screen* startScreen(Screen* (*make)()) {
        headless.start();
        Screen* screen = make();
        EXPECT_NE(screen, nullptr);
        engine::Director::getInstance()->replaceScene(screen);
        headless.frames(1);
        return screen;
    }

    static void press(engine::Node* item) {
        auto* button = dynamic_cast<engine::MenuItem*>(item);
        ASSERT_NE(button, nullptr) << (item ? item->getName() + " is not a button" : std::string("no such node"));
        button->activate();
    }
    template <class Screen>
    static void press(Screen* screen, const std::string& path) {
        press(screen->getChildByPath(path));
    }

    static void sendKey(engine::EventKeyboard::KeyCode key) {
        engine::EventKeyboard released(key, false);
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&released);
    }

    int hostCalls(const std::string& call) const {
        return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), call));
    }

    // Loads what is asked and lets the transitions end: enough for the first loader to open its next screen.
    void settle(float seconds = 3) {
        for (float passed = 0; passed < seconds; passed += 0.1f) {
            finishTextureLoads(1);
            headless.advance(0.1f);
        }
    }

    RecordingHostChannel host;
};

}  // namespace scenestest
