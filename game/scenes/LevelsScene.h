#pragma once

#include <memory>
#include <string>

#include "engine/events/EventKeyboard.h"
#include "engine/nodes/Scene.h"
#include "kit/NodeExt.h"

namespace engine {
class Event;
class MenuItem;
}  // namespace engine

class LevelsMenu;
class ScreenNodes;

// The list of the current pack's levels: unlocked levels open the play scene, locked ones tell how many more
// answers they need, a finished level shows a short notice, and an optional promo item opens a link.
class LevelsScene : public engine::Scene, public kit::NodeExt {
public:
    static constexpr const char* TOO_FEW_ICONS_ERROR = "qtdTotalLevelIcons can't be less than 50";
    static constexpr const char* NEGATIVE_ANSWERED_ERROR = "qtdTotalLevelIcons can't be less than 0";
    static constexpr int ICONS_PER_LEVEL = 50;
    static constexpr int LIST_MARGIN = 20;
    // Loads of a screen file without a list, 0.5 s apart, before the scene gives up and goes home.
    static constexpr int MOST_LOAD_ATTEMPTS = 7;
    static constexpr float RETRY_DELAY = 0.5f;
    static constexpr float SCROLL_DURATION = 1.5f;

    static LevelsScene* create();
    static LevelsScene* createScene() { return create(); }

    // Total answered icons of the pack that unlock a level (from 1).
    static int threshold(int level);

    bool init() override;
    void onEnter() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);
    bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override;
    kit::MenuCallback get_callback_by_description(const std::string& text) override;

    void initBackground();
    void loadXML();
    LevelsMenu* initScrollView(int levels);
    void initLevelItems(int iconTotal, int levels, int answered, LevelsMenu* list);
    engine::MenuItem* buildItem(int level);
    void chooseLevel(engine::Ref* sender, int level);

    int getScrollWidth() const { return scrollWidth; }
    int getScrollHeight() const { return scrollHeight; }
    int getItemHeight() const { return itemHeight; }
    bool isIndividual() const { return individual; }
    bool hasPromoLevel() const { return promoLevel; }
    const std::string& getPromoLink() const { return promoLink; }
    int getLoadAttempts() const { return loadAttempts; }
    bool isLeaving() const { return leaving; }
    // The message shown instead of the list when the pack cannot be listed; empty otherwise.
    const std::string& getErrorText() const { return errorText; }

protected:
    LevelsScene();
    ~LevelsScene() override;

private:
    void buildList();
    void retryOrGoHome();
    void dimForFirstRun(LevelsMenu* list);
    void showFinishedNotice(engine::Node* item);
    void showConstructionError(const std::string& text);
    void goHome();
    std::string packPath(const std::string& relative) const;

    int scrollWidth = 0;
    int scrollHeight = 0;
    int itemHeight = 0;
    bool individual = false;
    bool promoLevel = false;
    std::string promoLink;
    int iconsPerLevel = ICONS_PER_LEVEL;
    int listMargin = LIST_MARGIN;
    int loadAttempts = 0;
    bool leaving = false;
    std::string errorText;
    std::unique_ptr<ScreenNodes> nodes;
};
