#pragma once

#include <memory>
#include <string>

#include "engine/events/EventKeyboard.h"
#include "engine/nodes/Scene.h"
#include "kit/NodeExt.h"
#include "ui/ScreenNodes.h"

// The credit store: the player's credits and up to three products priced by the host; a press asks the host to
// buy that product, and the new balance shows once the host has stored it. Leads back home.
class StoreScene : public engine::Scene, public kit::NodeExt {
public:
    static constexpr const char* SCREEN_FILE = "my assets/scenes/StoreScreen.xml";
    static constexpr int PRODUCT_COUNT = 3;

    static StoreScene* createScene();

    bool init() override;
    void onEnter() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key);
    // Watches the stored credits for a purchase the host delivered.
    void update(float dt) override;
    // One product reported by the host; an index the store has no item for is ignored.
    void addProductCallback(int index, const std::string& text, const std::string& price);
    bool loadXmlEntity(const std::string& name, const pugi::xml_node& element) override;
    kit::MenuCallback get_callback_by_description(const std::string& name) override;

    bool isLeaving() const { return leaving; }

private:
    StoreScene();
    ~StoreScene() override;
    void goHome();
    // Shows a balance the host stored; a raise plays "coins" and the file's event "onCreditsAdded".
    void showStoredCredits();

    bool leaving = false;
    int shownCredits = 0;
    ScreenNodes nodes;
};
