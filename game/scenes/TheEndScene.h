#pragma once

#include <string>

#include "engine/nodes/Scene.h"
#include "kit/NodeExt.h"

// Shown when every question of a pack is answered; its one way leads home through the first loader.
class TheEndScene : public engine::Scene, public kit::NodeExt {
public:
    static constexpr const char* SCREEN_FILE = "my assets/scenes/TheEndScreen.xml";

    static TheEndScene* createScene() { return create(); }
    static TheEndScene* create();

    bool init() override;
    kit::MenuCallback get_callback_by_description(const std::string& name) override;

private:
    TheEndScene() = default;

    bool leaving = false;
};
