/*
 * Builds the scrollable list of a pack's levels from that pack's own XML files and decides what a
 * press on a level does. init() prepares sound, colours and keys, then calls loadXML(), which
 * fills the sizes and flags through loadXmlEntity(); buildList() depends on them and so runs after
 * the load. Session supplies the current pack and its answered counts, PackConfig the number of
 * icons. A screen file without a "list" node is loaded again later, and unusable counts replace
 * the screen with an error message. The leaving flag links chooseLevel() and onEnter(), so the
 * play scene is not opened twice.
 */
#include "scenes/LevelsScene.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/sprites/Sprite.h"
#include "engine/system/UrlOpener.h"
#include "kit/Audio.h"
#include "kit/Conversions.h"
#include "kit/ResolutionSuffix.h"
#include "kit/SceneLoader.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"
#include "quiz/ValuesFile.h"
#include "scenes/LevelsMenu.h"
#include "shell/Language.h"
#include "ui/KeyReleases.h"
#include "ui/Navigation.h"
#include "ui/PointingHand.h"
#include "ui/ScreenNodes.h"

namespace {

constexpr const char* KEY_PRESS = "keyPress";
constexpr const char* NOTICE_FONT = "my assets/fonts/bebasneue.fnt";
// The '#' marks make Language::string() replace the text between them with its translation.
constexpr const char* ERROR_MESSAGE_KEY = "#pack cannot be opened#";
constexpr float ITEM_X = 190;
constexpr uint8_t DIMMED = 60;

}  // namespace

LevelsScene::LevelsScene() = default;
LevelsScene::~LevelsScene() = default;

LevelsScene* LevelsScene::create() {
    auto* scene = new LevelsScene();
    return engine::autoreleaseIfInitialised(scene, scene->init());
}

// Levels 1 to 8 take their threshold from the table and later ones from the formula: level 4 needs
// 75 answers, level 8 needs 300 and level 9 needs 50 * 9 - 75 = 375. The result is compared with
// the answers of the whole pack, not with those of the level before. Levels below 1 need none.
int LevelsScene::threshold(int level) {
    static constexpr int FIRST_LEVELS[] = {0, 0, 50, 75, 100, 150, 225, 300};
    if (level < 1) return 0;
    if (level <= static_cast<int>(std::size(FIRST_LEVELS))) return FIRST_LEVELS[level - 1];
    return ICONS_PER_LEVEL * level - 75;
}

bool LevelsScene::init() {
    if (!Scene::init() || !NodeExt::init()) return false;
    setName("LevelsScene");
    loadAttempts = 0;
    // Silences what an earlier screen left playing; onEnter() starts the pack's own theme
    // afterwards.
    kit::Audio::stopAll();
    initBackground();
    listenToKeyReleases(
        this, [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyReleased(key, event); });
    loadXML();
    return true;
}

std::string LevelsScene::packPath(const std::string& relative) const {
    return ValuesFile::packFolder(Session::getInstance()->currentPack) + "/" + relative;
}

void LevelsScene::initBackground() {
    PackConfig* config = PackConfig::getInstance();
    Callbacks::changeBgColor1(kit::strToColor3B(config->bgColor_levels_1));
    Callbacks::changeBgColor2(kit::strToColor3B(config->bgColor_levels_2));
    Callbacks::showBanner(config->mopubBanner, config->mopubBannerTablet);
}

void LevelsScene::loadXML() {
    const std::string file = packPath("scenes/LevelsScreen/screen.xml");
    // Made before the load because both failure paths, retryOrGoHome() and
    // showConstructionError(), take the file name for their log line from it.
    nodes = std::make_unique<ScreenNodes>(*this, file);
    // A retry starts from an empty screen, so nothing of a failed load stays twice.
    removeAllChildren();
    load(file);
    if (!getChildByName("list")) {
        retryOrGoHome();
        return;
    }
    buildList();
}

// Counts failed loads across the scheduled calls of loadXML(). With MOST_LOAD_ATTEMPTS at 7, the
// first six failures raise the counter from 0 to 6 and each schedule another load; the seventh
// gives up, about 3 seconds after the first.
void LevelsScene::retryOrGoHome() {
    if (loadAttempts >= MOST_LOAD_ATTEMPTS - 1) {
        engine::log("%s: no node 'list' after %d loads; going home", nodes->getScreenFile().c_str(),
                    MOST_LOAD_ATTEMPTS);
        Session::getInstance()->initializeNewPackWithCurrent();
        goHome();
        return;
    }
    ++loadAttempts;
    scheduleOnce([this](float) { loadXML(); }, RETRY_DELAY, "loadXML");
}

void LevelsScene::buildList() {
    Session* session = Session::getInstance();
    const int iconTotal = PackConfig::getInstance()->levelsCount;
    // Past this check levels is at least 1, which the division at the end of initLevelItems()
    // relies on.
    if (iconTotal < ICONS_PER_LEVEL) {
        showConstructionError(TOO_FEW_ICONS_ERROR);
        return;
    }
    // Rounds up so that a partly filled last level is listed too: 120 icons give (120 + 49) / 50 =
    // 3 levels.
    const int levels = (iconTotal + iconsPerLevel - 1) / iconsPerLevel;
    // A pack never opened reads as -1 and lists as nothing answered; only a stored negative count is an error.
    const int stored = session->getIconsTotalForPack(session->currentPack).first;
    if (stored < -1) {
        showConstructionError(NEGATIVE_ANSWERED_ERROR);
        return;
    }
    const int answered = std::max(0, stored);
    LevelsMenu* list = initScrollView(levels);
    initLevelItems(iconTotal, levels, answered, list);
    // Has to follow initLevelItems(), which enables level 2 even without answers because its
    // threshold is 0.
    if (session->isFirstRun) dimForFirstRun(list);
    applyAllLoadedEffects();
    runEvent("onEnter");
}

// The inner height covers the levels and one margin, for example 3 * 100 + 20 = 320 for three
// items of height 100. Room for a promo item is added later by initLevelItems().
LevelsMenu* LevelsScene::initScrollView(int levels) {
    LevelsMenu* list = LevelsMenu::create({static_cast<float>(scrollWidth), static_cast<float>(scrollHeight)},
                                          static_cast<float>(levels * itemHeight + listMargin));
    if (engine::Node* holder = getChildByName("list")) holder->addChild(list);
    kit::SceneLoader loader(this);
    if (engine::Node* background = loader.loadNode(packPath("scenes/LevelsScreen/listBg.xml"))) {
        list->addChild(background);
    }
    return list;
}

// Places the items from the top down, with y measured from the bottom. With three levels,
// itemHeight 100, a margin of 20 and no promo level, y starts at 370 and is lowered before each
// use, giving 270, 170 and 70. A promo level lifts them all by 120 to leave room below.
void LevelsScene::initLevelItems(int iconTotal, int levels, int answered, LevelsMenu* list) {
    Session* session = Session::getInstance();
    const int promoSlot = promoLevel ? itemHeight + listMargin : 0;
    int y = itemHeight * levels + itemHeight / 2 + listMargin + promoSlot;
    int remaining = iconTotal;
    int completed = 0;
    for (int n = 1; n <= levels; ++n) {
        engine::MenuItem* item = buildItem(n);
        y -= itemHeight;
        // y has already moved on, so a level without an item leaves a gap, and the later levels
        // keep their places and icon counts.
        if (!item) {
            remaining -= iconsPerLevel;
            continue;
        }
        list->addChild(item);
        // Individual items keep the position they were loaded with; the computed one is for the
        // shared item.xml.
        if (!individual) item->setPosition(ITEM_X, static_cast<float>(y));
        const bool unlocked = answered >= threshold(n);
        item->setEnabled(unlocked);
        if (!unlocked) {
            if (engine::Node* locker = item->getChildByName("locker")) locker->setVisible(true);
        }
        Language* language = Language::getInstance();
        if (auto* title = dynamic_cast<engine::Label*>(item->getChildByName("title"))) {
            title->setString(language->string("#level# " + kit::intToStr(n)));
        }
        if (auto* progress = dynamic_cast<engine::Label*>(item->getChildByName("progress"))) {
            if (unlocked) {
                const int done = session->getAnsweredInLevel(session->currentPack, n);
                if (done == iconsPerLevel) ++completed;
                // remaining counts the icons from this level on, so a short last level shows its
                // real size: with 120 icons the third level shows "/ 20".
                progress->setString(kit::intToStr(done) + " / " + kit::intToStr(std::min(remaining, iconsPerLevel)));
            } else {
                // The shortfall is counted over the whole pack: with 60 answers, level 4 shows 75
                // - 60 = 15.
                progress->setString(language->string(kit::intToStr(threshold(n) - answered) + " #to unlock#"));
            }
        }
        remaining -= iconsPerLevel;
    }
    if (promoLevel) {
        kit::SceneLoader loader(this);
        if (auto* promo = dynamic_cast<engine::MenuItem*>(loader.loadNode(packPath("scenes/LevelsScreen/promo.xml")))) {
            // The callback carries its own copy of the link and does not reach back into the
            // scene.
            const std::string link = promoLink;
            promo->setCallback([link](engine::Ref*) {
                kit::Audio::playFx(KEY_PRESS);
                engine::UrlOpener::openUrl(link);
            });
            if (!individual) promo->setPosition(ITEM_X, static_cast<float>(y - itemHeight));
            list->addChild(promo);
            const engine::Size& content = list->getInnerContainerSize();
            // Grows the inner height by the same amount as promoSlot, which the level positions
            // already include.
            list->setInnerContainerSize({content.width, content.height + itemHeight + listMargin});
        }
    }
    // Moves the list on by the share of completed levels: one of three gives about 33 percent.
    list->scrollToPercentVertical(100.0f * completed / levels, SCROLL_DURATION, true);
}

// Loads "item3.xml" for level 3 when the pack is individual and the shared "item.xml" otherwise,
// and ties a press to chooseLevel(). Returns null when the file yields no menu item;
// initLevelItems() then skips that level.
engine::MenuItem* LevelsScene::buildItem(int level) {
    const std::string file = packPath(individual ? "scenes/LevelsScreen/item" + kit::intToStr(level) + ".xml"
                                                 : "scenes/LevelsScreen/item.xml");
    kit::SceneLoader loader(this);
    engine::Node* node = loader.loadNode(file);
    auto* item = dynamic_cast<engine::MenuItem*>(node);
    if (!item) {
        engine::log("%s: level %d has no menu item to show", file.c_str(), level);
        return nullptr;
    }
    item->setCallback([this, level](engine::Ref* sender) { chooseLevel(sender, level); });
    return item;
}

// Walks the children in the order in which initLevelItems() added the levels, so the first menu
// item met is the lowest level that was built. The promo item is a menu item as well and is dimmed
// with the rest.
void LevelsScene::dimForFirstRun(LevelsMenu* list) {
    list->setScrollBarEnabled(false);
    const auto& children = list->getInnerContainer()->getChildren();
    engine::MenuItem* firstLevel = nullptr;
    for (engine::Node* child : children) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (!item) continue;
        // Only level 1 stays open to the hand's first player.
        if (!firstLevel) {
            firstLevel = item;
            continue;
        }
        item->setEnabled(false);
        item->setOpacity(DIMMED);
    }
    PointingHand::pointAt(PointingHand::add(this), firstLevel);
    if (auto* menu = dynamic_cast<engine::Menu*>(getChildByPath("menu"))) {
        menu->setEnabled(false);
        menu->setOpacity(DIMMED);
    }
}

// The threshold is not checked here: initLevelItems() closes locked levels by disabling their
// items. A level with iconsPerLevel answers shows the notice and stays in this scene.
void LevelsScene::chooseLevel(engine::Ref* sender, int level) {
    Session* session = Session::getInstance();
    if (session->getAnsweredInLevel(session->currentPack, level) == iconsPerLevel) {
        kit::Audio::playFx(KEY_PRESS);
        if (auto* item = dynamic_cast<engine::Node*>(sender)) showFinishedNotice(item);
        return;
    }
    if (!leaving) {
        // Set before the call so that a further press does not open the play scene again, and
        // taken back when it could not be opened, so the player can retry.
        leaving = true;
        if (!navigation().showPlay(level)) leaving = false;
    }
    kit::Audio::stopBG();
    kit::Audio::playFx(KEY_PRESS);
}

void LevelsScene::showFinishedNotice(engine::Node* item) {
    engine::Label* notice = engine::Label::createWithBMFont(
        kit::withResolutionSuffix(NOTICE_FONT), Language::getInstance()->string("#level already finished#"));
    const engine::Size& size = item->getContentSize();
    notice->setName("finishedNotice");
    notice->setPosition(size.width / 2, size.height / 2 + 25);
    notice->setAnchorPoint({0.5f, 0.5f});
    notice->setGlobalZOrder(2);
    item->addChild(notice);
    // Both branches last one second, 0.8 + 0.2 against 1.0, so the label drifts upwards while it
    // waits and fades, then removes itself.
    notice->runAction(
        engine::Spawn::create(engine::Sequence::create(engine::DelayTime::create(0.8f), engine::FadeOut::create(0.2f),
                                                       engine::RemoveSelf::create()),
                              engine::MoveBy::create(1.0f, {0, 5})));
}

// The player sees one general, translated message, while the specific reason goes to the log and
// to errorText. The back button comes from a common file, not from the pack's folder.
void LevelsScene::showConstructionError(const std::string& text) {
    engine::log("%s: %s", nodes->getScreenFile().c_str(), text.c_str());
    errorText = text;
    removeAllChildren();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    engine::Label* message = engine::Label::createWithBMFont(kit::withResolutionSuffix(NOTICE_FONT),
                                                             Language::getInstance()->string(ERROR_MESSAGE_KEY),
                                                             engine::TextHAlignment::CENTER, visible.width * 0.8f);
    message->setName("status");
    message->setAnchorPoint({0.5f, 0.5f});
    message->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(message);
    kit::SceneLoader loader(this);
    if (auto* back = dynamic_cast<engine::MenuItem*>(loader.loadNode("my assets/common/btnSquareIconHighlited.xml"))) {
        back->setCallback(get_callback_by_description("back"));
        auto* menu = engine::Menu::createWithItems({back});
        menu->setName("menu");
        menu->setPosition(origin.x + visible.width / 2, origin.y + visible.height * 0.25f);
        addChild(menu);
    }
}

void LevelsScene::onEnter() {
    // Cleared on entry so that levels can be opened again when the player returns to this same
    // instance.
    leaving = false;
    Scene::onEnter();
    kit::Audio::playBG(packPath("audios/theme"));
}

void LevelsScene::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*) {
    if (key != engine::EventKeyboard::KeyCode::KEY_BACK) return;
    goHome();
}

// Takes "params" for the scene itself and leaves other tags to NodeExt. Unknown names are ignored,
// and a name left out keeps the field's earlier value.
bool LevelsScene::loadXmlEntity(const std::string& tag, const pugi::xml_node& element) {
    if (tag != "params") return NodeExt::loadXmlEntity(tag, element);
    for (pugi::xml_node param : element.children()) {
        const std::string name = param.attribute("name").value();
        const std::string value = param.attribute("value").value();
        if (name == "scrollW") {
            scrollWidth = kit::strToInt(value);
        } else if (name == "scrollH") {
            scrollHeight = kit::strToInt(value);
        } else if (name == "itemH") {
            itemHeight = kit::strToInt(value);
        } else if (name == "itemsXML") {
            individual = value == "individual";
        } else if (name == "promoLevel") {
            promoLevel = value == "true";
        } else if (name == "promoLinkAndroid") {
            promoLink = value;
        }
    }
    return true;
}

// Supplies the action known as "back", which showConstructionError() also gives to its button.
// Other names get a null callback.
kit::MenuCallback LevelsScene::get_callback_by_description(const std::string& text) {
    if (text == "back") {
        return [this](engine::Ref*) {
            kit::Audio::stopBG();
            kit::Audio::playFx(KEY_PRESS);
            goHome();
        };
    }
    return nullptr;
}

void LevelsScene::goHome() {
    navigation().showHomeThroughLoader(0);
}
