/*
 * Runs one quiz question as a scene: it loads the question, builds the typed or multiple-choice
 * answer area and the presentation, judges the answer, and moves on to the next question, the
 * level list or the end screen. Controls reach it through get_callback_by_description, which wraps
 * each effect in a check of the flags popupOpen, answerLocked and leaving. An answer goes through
 * recordRight or recordWrong to a delayed resetScene, which opens a fresh scene for the same
 * level. Level and auto-play mode are static, so they carry over from one scene to the next.
 */
#include "quiz/screens/PlayScene.h"

#include <stdexcept>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/RandomEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/files/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/storage/UserDefault.h"
#include "kit/Audio.h"
#include "kit/Conversions.h"
#include "kit/ResolutionSuffix.h"
#include "kit/ScreenScene.h"
#include "kit/TextMenuItem.h"
#include "progress/CreditPrices.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"
#include "quiz/AnswerText.h"
#include "quiz/HelpPopup.h"
#include "quiz/KeyboardKeys.h"
#include "quiz/ValuesFile.h"
#include "shell/Language.h"
#include "ui/KeyReleases.h"
#include "ui/Navigation.h"
#include "ui/PointingHand.h"
#include "ui/ScreenNodes.h"

// Written by createScene before the scene is built and read again by resetScene to reopen the same
// level in the same mode.
int PlayScene::_level = 1;
bool PlayScene::_autoPlayMode = false;

namespace {

constexpr const char* IMAGE_HOLDER = "iconTypeImageHolder";
constexpr const char* TEXT_HOLDER = "iconTypeTextHolder";
constexpr const char* AUDIO_HOLDER = "iconTypeAudioHolder";
constexpr const char* TYPING_HOLDER = "answerTypeTypingHolder";
constexpr const char* SELECT_HOLDER = "answerTypeSelectHolder";
// The last part is the name makeKeyboard gives the menu it creates, so the path leads nowhere
// until that has run.
constexpr const char* KEYBOARD_PATH = "answerTypeTypingHolder/keyboardHolder/keyboard";
constexpr const char* HELP_POPUP = "popupHelp";
constexpr const char* SKIP_POPUP = "popupSkip";
constexpr const char* VIDEO_POPUP = "popupRewardedVideo";
constexpr const char* KEY_PRESS = "keyPress";
constexpr const char* CREDITS_FONT = "my assets/fonts/bebasneue.fnt";
constexpr const char* ANSWER_FONT = "my assets/fonts/courier.fnt";
constexpr const char* REWARD_TEXT = "+5";
// Between the bottom of the balance and the top of its floating reward, in the balance label's points.
constexpr float REWARD_GAP = 6;
constexpr float REWARD_Z = 2;
constexpr uint8_t DIMMED = 60;
// Seconds after init. Typed letters start at 2.0 and follow at 2.1, 2.2 and so on; for a Q_AUDIO
// question the sound starts at 2.0 and the letters at 3.0.
constexpr float AUTO_PLAY_START = 2.0f;
constexpr float AUTO_PLAY_AUDIO_START = 3.0f;
constexpr float AUTO_PLAY_LETTER_STEP = 0.1f;
constexpr float AUTO_PLAY_OPTION_SCALE = 1.2f;

bool isPictureType(const std::string& mediaType) {
    return mediaType == "Q_JPG" || mediaType == "Q_PNG" || mediaType == "Q_CPNG" || mediaType == "Q_FPNG";
}

void playKeyPress() {
    kit::Audio::playFx(KEY_PRESS);
}

void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

void setItemEnabled(engine::Node* node, bool enabled) {
    // A null node or one that is no menu item is passed over, so callers can hand in the result of
    // a lookup directly.
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) item->setEnabled(enabled);
}

}  // namespace

// The observers are keyed by this object's id, which the destructor uses to take them out again.
// They capture this, so an entry that outlived the scene would call into a destroyed object.
PlayScene::PlayScene() {
    const int id = getObjectId();
    Callbacks::getInstance()->rewardedVideoObserver.add(
        id, [this](Callbacks::REWARDED_VIDEO_STEP step) { rewardedVideoStepListener(step); });
    Callbacks::getInstance()->levelAudioObserver.add(id, [this] { playLevelAudioCallback(); });
}

// Also runs when createScene gives up on a scene whose init failed. The observers were added in
// the constructor, not in init, so there is something to remove in that case too.
PlayScene::~PlayScene() {
    const int id = getObjectId();
    Callbacks::getInstance()->rewardedVideoObserver.remove(id);
    Callbacks::getInstance()->levelAudioObserver.remove(id);
    Callbacks::stopLevelAudio();
}

// The statics are set first because init depends on them: loadQuestion reads _level, and
// makeKeyboard and robotInit read _autoPlayMode. Returns null when init reports failure, and
// passes on whatever init throws.
engine::Scene* PlayScene::createScene(int level, bool autoPlay) {
    _level = level;
    _autoPlayMode = autoPlay;
    auto* scene = new PlayScene();
    bool initialised = false;
    try {
        initialised = scene->init();
    } catch (...) {
        // The scene is not yet in the autorelease pool here, so the reference from new has to be
        // given back by hand before the exception travels on.
        scene->release();
        throw;
    }
    if (!initialised) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return kit::ScreenScene::create(scene);
}

// Turns the runtime errors of start-up, such as a missing question or an unsupported answer type,
// into a log line and false. The current scene is replaced only after the new one is fully built,
// so on failure the player stays where they are. Exceptions that are not runtime errors pass
// through.
bool PlayScene::openLevel(int level, bool autoPlay) {
    engine::Scene* scene = nullptr;
    try {
        scene = createScene(level, autoPlay);
    } catch (const std::runtime_error& error) {
        engine::log("play scene of level %d cannot start: %s", level, error.what());
        return false;
    }
    if (!scene) return false;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(FADE_DURATION, scene));
    return true;
}

// The order matters. The question comes first, since the scene file's log text names it; the nodes
// must be loaded before credits and labels are written to them. makeAnswerArea has to precede the
// tutorial, which needs typedAnswer and the keys, and robotInit, which needs the typing letters or
// the correct option's name.
bool PlayScene::init() {
    if (!Layer::init() || !NodeExt::init()) return false;
    setName("PlayScene");
    setBackgroundColours();
    leaving = false;
    popupOpen = false;
    answerLocked = false;
    tutorialSkip = 0;
    listenToKeyReleases(
        this, [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyReleased(key, event); });
    loadQuestion();
    loadSceneFile();
    displayUserCredits(Session::getInstance()->credits);
    std::string typingLetters;
    makeAnswerArea(typingLetters);
    makePresentation();
    showLabels();
    if (!Session::getInstance()->isFirstRun) checkRewardedVideo();
    if (Session::getInstance()->isFirstRun && typedAnswer) setUpTutorial();
    robotInit(typingLetters);
    applyAllLoadedEffects();
    return true;
}

// Clears the flag the store button sets before it navigates away, so the controls respond again
// when this scene is entered once more.
void PlayScene::onEnter() {
    leaving = false;
    Layer::onEnter();
}

std::string PlayScene::packPath(const std::string& relative) const {
    return ValuesFile::packFolder(Session::getInstance()->currentPack) + "/" + relative;
}

void PlayScene::setBackgroundColours() {
    PackConfig* config = PackConfig::getInstance();
    Callbacks::changeBgColor1(kit::strToColor3B(config->bgColor_play_1));
    Callbacks::changeBgColor2(kit::strToColor3B(config->bgColor_play_2));
}

void PlayScene::loadQuestion() {
    Session* session = Session::getInstance();
    // Levels count from 1 and lines from 0. On level 3 with 4 questions answered this is 2 *
    // ICONS_PER_LEVEL + 4, the first unanswered line of that level if questions are answered in
    // order.
    questionIndex = (_level - 1) * ICONS_PER_LEVEL + session->getAnsweredInLevel(session->currentPack, _level);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    Language* language = Language::getInstance();
    const std::string path = ValuesFile::path(ValuesFile::packFolder(session->currentPack), language->getLanguageCode(),
                                              language->getCountryCode(),
                                              [files](const std::string& file) { return files->isFileExist(file); });
    std::optional<IconInfo> icon = ValuesFile::readQuestion(files->getStringFromFile(path), questionIndex);
    if (!icon) {
        engine::log("%s: no question on line %d", path.c_str(), questionIndex + 1);
        throw std::runtime_error(ValuesFile::NO_QUESTION_ERROR);
    }
    question = *icon;
}

void PlayScene::loadSceneFile() {
    const std::string file = packPath("scenes/PlayScreen.xml");
    // A missing node is logged with the question that needed it.
    nodes = std::make_unique<ScreenNodes>(*this, file + " (question " + std::to_string(question.id) + ", line " +
                                                     std::to_string(questionIndex + 1) + ")");
    load(file);
    runEvent("onEnter");
}

// Fills typingLetters for a written answer and leaves it untouched otherwise. The two
// picture-choice types abort the start with an exception, while an unknown type is only logged:
// the scene opens without typedAnswer, and letterHitCallback and the tutorial set-up then do
// nothing.
void PlayScene::makeAnswerArea(std::string& typingLetters) {
    const std::string& type = question.answerType;
    if (type == "Q_SELECT_5IMG" || type == "Q_SELECT_FIMG") throw std::runtime_error(NOT_SUPPORTED_TYPE_ERROR);
    if (type == "Q_SELECT_4") {
        makeSelectOptions(4);
    } else if (type == "Q_SELECT_5") {
        makeSelectOptions(5);
    } else if (type == "Q_WRITE") {
        typingLetters = makeKeyboard();
    } else {
        engine::log("question %d (line %d): answer type '%s' has no answer area; it can only be skipped", question.id,
                    questionIndex + 1, type.c_str());
    }
}

void PlayScene::makePresentation() {
    const std::string& type = question.mediaType;
    if (isPictureType(type)) {
        makeQuestionTypeImage();
    } else if (type == "Q_TEXT") {
        makeQuestionTypeText();
    } else if (type == "Q_AUDIO" || type == "Q_IAUDIO") {
        makeQuestionTypeAudio();
    } else {
        engine::log("question %d (line %d): presentation '%s' shows nothing", question.id, questionIndex + 1,
                    type.c_str());
    }
}

void PlayScene::showLabels() {
    Session* session = Session::getInstance();
    if (auto* description = nodes->find<engine::Label>("description")) description->setString(question.description);
    if (auto* total = dynamic_cast<engine::Label*>(getChildByPath("answeredTotal"))) {
        const int answered = session->getIconsTotalForPack(session->currentPack).first;
        // Shows the number of the current question in the pack, not the number answered: 7
        // answered gives "8". A negative count is shown as "1".
        total->setString(kit::intToStr(answered < 0 ? 1 : answered + 1));
    }
    if (auto* score = dynamic_cast<engine::Label*>(getChildByPath("userScore")))
        score->setString(kit::intToStr(session->score));
}

// A stored flag that a video is ready shows the button at once through the same listener the
// callback uses; otherwise the platform side is asked to check.
void PlayScene::checkRewardedVideo() {
    if (engine::UserDefault::getInstance()->getBoolForKey("hasRewardedVideo", false)) {
        rewardedVideoStepListener(Callbacks::REWARDED_VIDEO_STEP::VIDEO_AVAILABLE);
    } else {
        Callbacks::checkForRewardedVideo();
    }
}

// Presentations.

void PlayScene::makeQuestionTypeImage() {
    setShown(nodes->find(IMAGE_HOLDER), true);
    auto* icon = nodes->find<engine::Sprite>(std::string(IMAGE_HOLDER) + "/icon");
    if (!icon) return;
    const bool jpg = question.mediaType == "Q_JPG";
    const std::string file =
        packPath(std::string(jpg ? "jpg" : "png") + "/" + std::to_string(question.id) + (jpg ? ".jpg" : ".png"));
    if (!icon->setTexture(file)) {
        engine::log("question %d (line %d): picture %s is missing or unreadable", question.id, questionIndex + 1,
                    file.c_str());
    }
    const std::string& suffix = kit::getResolutionSuffix();
    const float tierScale = suffix == "-lowres" ? 0.25f : suffix == "-midres" ? 0.5f : 1.0f;
    // Multiplies the scale from the scene file instead of replacing it, since the picture's path
    // carries no resolution suffix and the same file serves every tier. A file scale of 0.8
    // becomes 0.4 on "-midres" and 0.2 on "-lowres".
    icon->setScale(icon->getScaleX() * tierScale, icon->getScaleY() * tierScale);
}

void PlayScene::makeQuestionTypeText() {
    setShown(nodes->find(TEXT_HOLDER), true);
    if (auto* icon = nodes->find<engine::Label>(std::string(TEXT_HOLDER) + "/icon")) {
        icon->setString(question.questionText);
    }
}

void PlayScene::makeQuestionTypeAudio() {
    setShown(nodes->find(AUDIO_HOLDER), true);
}

void PlayScene::playLevelAudioCallback() {
    // Probed with getChildByPath first because the observer can fire for a question whose scene
    // has no audio holder, and nodes->find would log that as a missing node. The lines below undo
    // the switch made by the playLevelAudio control.
    if (!getChildByPath(AUDIO_HOLDER)) return;
    const std::string holder = std::string(AUDIO_HOLDER) + "/";
    setShown(nodes->find(holder + "player"), true);
    setShown(nodes->find(holder + "playerStopped"), true);
    setShown(nodes->find(holder + "playerPlaying"), false);
}

// Typed answers.

engine::Label* PlayScene::answerLabel() const {
    return nodes->find<engine::Label>(std::string(TYPING_HOLDER) + "/answer");
}

engine::Menu* PlayScene::keyboard() const {
    return nodes->find<engine::Menu>(KEYBOARD_PATH);
}

// Shows the typing area, creates typedAnswer and keyboardKeys, and adds the key menu to its
// holder. Returns the letters auto-play has to press, even when the key pictures are missing and
// no menu is built.
std::string PlayScene::makeKeyboard() {
    setShown(nodes->find(TYPING_HOLDER), true);
    typedAnswer.emplace(question.answer, _autoPlayMode);
    if (engine::Label* label = answerLabel()) {
        label->setBMFontFilePath(kit::withResolutionSuffix(ANSWER_FONT));
        const std::string text = typedAnswer->text();
        label->setString(text);
        // The length is counted in bytes of the label's text, with each hidden position as one
        // "_". A text of 17 bytes sits at y 90 and one of 18 at y 104.
        label->setPosition(238, text.size() >= 18 ? 104 : 90);
        label->setDimensions(120, 66);
        label->setScale(1.2f);
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setLineHeight(18.5f);
    }

    const KeyboardKeys& keys = keyboardKeys.emplace(question.answer, engine::RandomEngine::intInRange);
    if (!keys.carriesEveryLetter()) {
        engine::log("question %d (line %d): answer '%s' has more letters than a keyboard of %d keys can spell",
                    question.id, questionIndex + 1, question.answer.c_str(), KeyboardKeys::MOST_KEYS);
    }
    const std::string sheet = packPath("images/playScreen/keyboard" + kit::getResolutionSuffix() + ".plist");
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    engine::SpriteFrame* cedilla =
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName(std::string(AnswerText::CEDILLA_KEY) + ".png");
    if (!cedilla) {
        engine::log("%s: the keyboard sheet has no frame %s.png; question %d (line %d) cannot be typed", sheet.c_str(),
                    AnswerText::CEDILLA_KEY, question.id, questionIndex + 1);
        return keys.getTypingLetters();
    }
    // The cedilla key's frame sets the grid for every key, with a gap of 2. A frame 40 wide gives
    // a step of 42, so column 3 starts at x 126.
    const float keyWidth = cedilla->getOriginalSize().width + 2;
    const float keyHeight = cedilla->getOriginalSize().height + 2;

    auto* menu = engine::Menu::create();
    menu->setName("keyboard");
    for (int i = 0; i < keys.size(); ++i) {
        const std::string text = keys.keyText(i);
        engine::Sprite* image = engine::Sprite::createWithSpriteFrameName(text + ".png");
        auto* key = image ? engine::MenuItemSprite::create(image, nullptr, nullptr,
                                                           [this](engine::Ref* sender) { letterHitCallback(sender); })
                          : nullptr;
        if (!key) {
            engine::log("%s: no key frame %s.png for question %d (line %d)", sheet.c_str(), text.c_str(), question.id,
                        questionIndex + 1);
            // Skipping leaves a hole in the grid: tag and position come from i, so the remaining
            // keys keep their places and their match with keyboardKeys.
            continue;
        }
        // The name is what the key types. letterHitCallback passes it to fill, and both the
        // tutorial and the physical keyboard find the key by it.
        key->setName(text);
        // The first run dims the keys it does not point at: the key's picture must take the key's opacity.
        key->setCascadeOpacityEnabled(true);
        key->setTag(keys.tag(i));
        key->setAnchorPoint({0, 0});
        key->setPosition(keys.column(i) * keyWidth, keys.row(i) * keyHeight);
        menu->addChild(key);
    }
    engine::Director* director = engine::Director::getInstance();
    menu->setPosition(keys.leftEdge(director->getVisibleSize().width, director->getVisibleOrigin().x, keyWidth),
                      director->getVisibleOrigin().y + KeyboardKeys::BOTTOM_MARGIN);
    if (engine::Node* holder = nodes->find(std::string(TYPING_HOLDER) + "/keyboardHolder")) holder->addChild(menu);
    return keys.getTypingLetters();
}

// Types one key: fills the first empty place, hides the key, records it for backspace, redraws the
// label and lets checkAnswer judge a full one. It does not test whether the key is visible, which
// auto-play relies on when it presses the same key twice for a repeated letter.
void PlayScene::letterHitCallback(engine::Ref* sender) {
    auto* key = dynamic_cast<engine::MenuItem*>(sender);
    if (blocked() || !key || !typedAnswer) return;
    playKeyPress();
    // A key that fills nothing (a label with no hidden place) must not submit it.
    if (!typedAnswer->fill(key->getName())) return;
    key->setVisible(false);
    typedKeys.emplace_back(key);
    if (engine::Label* label = answerLabel()) label->setString(typedAnswer->text());
    checkAnswer(typedAnswer->text());
    // Read after checkAnswer because a right answer ends the first run, and then the hand must not
    // move on. The number of typed keys is also the number of the next letter, as letters count
    // from 0.
    if (Session::getInstance()->isFirstRun) {
        key->removeFromParent();
        positionateTutoriaHandOnLetter(static_cast<int>(typedKeys.size()));
    }
}

void PlayScene::hitBackspace() {
    if (blocked() || typedKeys.empty() || !typedAnswer) return;
    // The label and typedKeys shrink together: the last letter typed is cleared and the last key
    // pressed comes back. Both grow by one in letterHitCallback, so they stay in step.
    typedAnswer->removeLast();
    if (engine::Label* label = answerLabel()) label->setString(typedAnswer->text());
    typedKeys.back()->setVisible(true);
    typedKeys.pop_back();
}

void PlayScene::checkAnswer(const std::string& text) {
    // Called after every key, so most calls end here: "C_T" still holds a hidden mark and is not
    // judged. Judging starts with the key that fills the last place.
    if (blocked() || text.find(TypedAnswer::HIDDEN) != std::string::npos) return;
    // Set before the outcome runs, so keys and backspace are ignored during the delay until
    // resetScene.
    answerLocked = true;
    // The answer is typed: the first run's hand has no key left to show.
    if (tutorialHand) tutorialHand->setVisible(false);
    Callbacks::stopLevelAudio();
    runEvent("onTypingAnswer");
    showInterstitial();
    if (AnswerText::comparableText(text) == question.answer) {
        recordRight();
    } else {
        recordWrong();
    }
}

// Leaves one way forward on a first run: keys, menu and backspace are dimmed and disabled, then
// the first letter's key is lit. Needs the keyboard from makeKeyboard and the credits of a scene
// already loaded.
void PlayScene::setUpTutorial() {
    tutorialHand = PointingHand::add(this);
    if (engine::Menu* keys = keyboard()) {
        for (engine::Node* key : keys->getChildren()) {
            key->setOpacity(DIMMED);
            setItemEnabled(key, false);
        }
    }
    if (auto* menu = nodes->find<engine::Menu>("menu")) {
        // A running action could go on changing the menu's opacity after it is dimmed below.
        menu->stopAllActions();
        menu->setEnabled(false);
        menu->setOpacity(DIMMED);
    }
    if (engine::Node* backspace = nodes->find(std::string(TYPING_HOLDER) + "/menu/backspace")) {
        setItemEnabled(backspace, false);
        backspace->setOpacity(DIMMED);
    }
    tutorialLetters.emplace(question.answer);
    positionateTutoriaHandOnLetter(0);
}

// Lights and enables the key for letter n and moves the hand to it. In "UP TO", n = 2 falls on the
// space, so tutorialSkip becomes 1 and the hand goes to T. With no letter left, or no such key,
// nothing changes on screen.
void PlayScene::positionateTutoriaHandOnLetter(int n) {
    if (!Session::getInstance()->isFirstRun || !tutorialHand || !tutorialLetters) return;
    std::optional<std::string> letter = tutorialLetters->keyForLetter(n);
    tutorialSkip = tutorialLetters->tutorialSkip;
    if (!letter) return;
    engine::Node* key = getChildByPath(std::string(KEYBOARD_PATH) + "/" + *letter);
    if (!key) return;
    key->setOpacity(255);
    setItemEnabled(key, true);
    PointingHand::pointAt(tutorialHand, key);
}

// Multiple choice.

void PlayScene::makeSelectOptions(int count) {
    setShown(nodes->find(SELECT_HOLDER), true);
    const SelectOptions options(question, count, engine::RandomEngine::intInRange);
    // The last slot is filled only when the options have a fifth one, so the loop stops one short
    // otherwise and that slot's node is not looked up.
    const int filled = options.hasFifthSlot() ? SelectOptions::SLOTS : SelectOptions::SLOTS - 1;
    for (int slot = 1; slot <= filled; ++slot) {
        auto* item = nodes->find<kit::TextMenuItem>(std::string(SELECT_HOLDER) + "/" + SelectOptions::slotName(slot));
        if (item) item->setText(Language::getInstance()->string(options.textInSlot(slot)));
    }
    // Kept for two later uses: checkSelectedOption compares the tapped option's name with it, and
    // robotInit cuts the slot number out of it.
    correctOptionName = options.getCorrectOptionName();
    runEvent(options.layoutEvent());
}

void PlayScene::checkSelectedOption(const std::string& name) {
    if (blocked()) return;
    Callbacks::stopLevelAudio();
    showInterstitial();
    answerLocked = true;
    if (name == correctOptionName) {
        recordRight();
    } else {
        recordWrong();
    }
}

// The count is saved before showRight schedules resetScene, which reads the pack's total to decide
// where to go next.
void PlayScene::recordRight() {
    // The answer and the end of a first run's tutorial land together or not at all.
    engine::UserDefault::getInstance()->writeGroup([this] {
        Session::getInstance()->rightAnswer(_level);
        showRight();
    });
}

void PlayScene::recordWrong() {
    Session::getInstance()->wrongAnswer();
    showWrong();
}

void PlayScene::showInterstitial() {
    PackConfig* config = PackConfig::getInstance();
    Callbacks::tryToShowInterstitial(config->mopubInterstitial, config->mopubInterstitialTablet);
}

// Credits, hints, skip and rewarded video.

void PlayScene::displayUserCredits(int credits) {
    if (auto* label = dynamic_cast<engine::Label*>(getChildByPath("userCredits")))
        label->setString(kit::intToStr(credits));
    const std::string popupText = HelpPopup::popupCreditsText(credits);
    if (auto* label = nodes->find<engine::Label>(std::string(HELP_POPUP) + "/userCredits")) {
        label->setString(popupText);
    }
    // The skip popup may be absent from a scene file, so it is probed quietly before nodes->find
    // is used. In the loop below, hints after the first are looked up the same quiet way.
    const bool hasSkip = getChildByPath(SKIP_POPUP) != nullptr;
    if (hasSkip) {
        if (auto* label = nodes->find<engine::Label>(std::string(SKIP_POPUP) + "/userCredits")) {
            label->setString(popupText);
        }
    }
    const std::string hintMenu = std::string(HELP_POPUP) + "/menu/";
    for (int hint = 1; hint <= CreditPrices::HINT_COUNT; ++hint) {
        if (CreditPrices::canBuyHint(hint, credits)) continue;
        const std::string path = hintMenu + HelpPopup::hintButtonName(hint);
        setItemEnabled(hint == 1 ? nodes->find(path) : getChildByPath(path), false);
    }
    if (hasSkip && !CreditPrices::canSkip(credits)) {
        setItemEnabled(nodes->find(std::string(SKIP_POPUP) + "/menu/btnSkipConfirmation"), false);
    }
}

void PlayScene::updateUserCredits(int credits) {
    Session::getInstance()->setCredits(credits);
    displayUserCredits(credits);
}

// Shows the bought text and hides the hint buttons, so one opening of the popup gives one hint.
// hideHint reverses this the next time showHelp opens it.
void PlayScene::showHint(const std::string& text) {
    if (auto* hint = nodes->find<engine::Label>(std::string(HELP_POPUP) + "/hint")) {
        hint->setString(text);
        hint->setVisible(true);
    }
    const std::string hintMenu = std::string(HELP_POPUP) + "/menu/";
    for (int hint = 1; hint <= CreditPrices::HINT_COUNT; ++hint) {
        const std::string path = hintMenu + HelpPopup::hintButtonName(hint);
        setShown(hint == 1 ? nodes->find(path) : getChildByPath(path), false);
    }
}

void PlayScene::hideHint() {
    setShown(nodes->find(std::string(HELP_POPUP) + "/hint"), false);
    const std::string hintMenu = std::string(HELP_POPUP) + "/menu/";
    for (int hint = 1; hint <= CreditPrices::HINT_COUNT; ++hint) {
        const std::string path = hintMenu + HelpPopup::hintButtonName(hint);
        setShown(hint == 1 ? nodes->find(path) : getChildByPath(path), true);
    }
}

void PlayScene::rewardedVideoStepListener(Callbacks::REWARDED_VIDEO_STEP step) {
    switch (step) {
        case Callbacks::REWARDED_VIDEO_STEP::VIDEO_AVAILABLE:
            runEvent("onShowRewardedVideoButton");
            return;
        case Callbacks::REWARDED_VIDEO_STEP::VIDEO_COMPLETED:
            // The balance is taken from the session as it stands; nothing is added here, and the
            // floating "+5" is only a picture of the reward.
            updateUserCredits(Session::getInstance()->credits);
            kit::Audio::playFx("coins");
            showFloatingCredits();
            break;
        case Callbacks::REWARDED_VIDEO_STEP::VIDEO_SKIPPED:
            break;
        default:
            return;
    }
    // Reached after a completed or a skipped video. Closing the popup by hand here frees the
    // controls that stay blocked while popupOpen is set.
    popupOpen = false;
    setShown(nodes->find("menuRewardedVideo/buttonRewardedVideo"), false);
    setShown(nodes->find(VIDEO_POPUP), false);
}

void PlayScene::showFloatingCredits() {
    engine::Node* credits = dynamic_cast<engine::Label*>(getChildByPath("userCredits"));
    if (!credits) return;
    engine::Label* reward = engine::Label::createWithBMFont(kit::withResolutionSuffix(CREDITS_FONT), REWARD_TEXT,
                                                            engine::TextHAlignment::LEFT);
    reward->setColor(engine::Color3B(255, 255, 0));
    reward->setAnchorPoint({0.5f, 0.5f});
    reward->setScale(2);
    // Under the balance, rising towards it: above it the top of the screen cuts it off, on it it hides the number.
    const engine::Size& size = credits->getContentSize();
    // The label is anchored at its centre and doubled in size, so half its drawn height equals its
    // content height. With a height of 10 the centre lies at -16 and the top edge at -6, which is
    // REWARD_GAP below the balance.
    reward->setPosition(size.width / 2, -REWARD_GAP - reward->getContentSize().height);
    // Over what lies below the header (the description) while it floats, not hidden behind it.
    reward->setGlobalZOrder(REWARD_Z);
    credits->addChild(reward);
    // The wait of 0.8 and the fade of 0.2 add up to the 1.0 second of the rise, so the label
    // vanishes as it stops and then removes itself.
    reward->runAction(
        engine::Spawn::create(engine::MoveBy::create(1.0f, {0, 5}),
                              engine::Sequence::create(engine::DelayTime::create(0.8f), engine::FadeOut::create(0.2f),
                                                       engine::RemoveSelf::create())));
}

void PlayScene::setPopupShown(const std::string& popup, bool shown) {
    setShown(nodes->find(popup), shown);
    popupOpen = shown;
}

void PlayScene::showHelp() {
    playKeyPress();
    hideHint();
    setPopupShown(HELP_POPUP, true);
}

void PlayScene::buyHint(int hint) {
    playKeyPress();
    // The session is charged by useHint, so the balance is drawn again only after that call.
    showHint(HelpPopup::hintText(question, hint));
    Session::getInstance()->useHint(hint);
    displayUserCredits(Session::getInstance()->credits);
}

// Records the skip before resetScene(true), which counts the pack's answered questions to tell
// whether this was the last one.
void PlayScene::skip() {
    playKeyPress();
    Session::getInstance()->skip(_level);
    displayUserCredits(Session::getInstance()->credits);
    showInterstitial();
    resetScene(true);
}

// Outcomes and leaving.

void PlayScene::showRight() {
    Session* session = Session::getInstance();
    kit::Audio::playFx(packPath("audios/congrats"));
    if (session->isFirstRun) session->setIsFirstRun(false);
    runEvent("onRight");
    setShown(getChildByPath("popupRight"), true);
    // The outcome stays on screen for OUTCOME_DELAY before the scene changes; answerLocked, set
    // before recordRight, holds the answer controls back meanwhile.
    runAction(engine::Sequence::create(engine::DelayTime::create(OUTCOME_DELAY),
                                       engine::CallFunc::create([this] { resetScene(true); })));
}

void PlayScene::showWrong() {
    kit::Audio::playFx(packPath("audios/wrong"));
    setShown(getChildByPath("popupWrong"), true);
    runEvent("onWrong");
    runAction(engine::Sequence::create(engine::DelayTime::create(OUTCOME_DELAY),
                                       engine::CallFunc::create([this] { resetScene(false); })));
}

// Chooses the next screen: the end screen when the pack is finished, the level list after the last
// question of a level, otherwise the same level again. The flag answered is false after a wrong
// answer, which therefore cannot finish a pack. The leaving check lets only the first of several
// pending calls act.
void PlayScene::resetScene(bool answered) {
    if (leaving) return;
    Session* session = Session::getInstance();
    if (answered) {
        const int packAnswered = session->getIconsTotalForPack(session->currentPack).first;
        if (packAnswered == PackConfig::getInstance()->levelsCount) {
            leaving = true;
            navigation().showEnd(FADE_DURATION);
            return;
        }
    }
    // Compares the place within the level with the last one. If ICONS_PER_LEVEL were 10, index 19
    // on level 2 would give 19 - 10 = 9 and lead to the level list, while index 18 would reopen
    // the level.
    if (questionIndex - (_level - 1) * ICONS_PER_LEVEL == ICONS_PER_LEVEL - 1) {
        leaveForLevels();
        return;
    }
    leaving = true;
    // The new scene works out its question from the session again, so no index is passed. If it
    // cannot start, this scene stays and its controls must respond again.
    if (!openLevel(_level, _autoPlayMode)) leaving = false;
}

void PlayScene::leaveForLevels() {
    leaving = true;
    navigation().showLevels(FADE_DURATION);
}

void PlayScene::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*) {
    // The device's back key checks only leaving, so unlike the on-screen back button it also works
    // with a popup open or an answer settled.
    if (key == engine::EventKeyboard::KeyCode::KEY_BACK) {
        if (!leaving) leaveForLevels();
        return;
    }
    // A physical keyboard presses the on-screen keys, so typing obeys every rule a tap does.
    if (key == engine::EventKeyboard::KeyCode::KEY_BACKSPACE) {
        if (kit::MenuCallback backspace = get_callback_by_description("backspace")) backspace(this);
        return;
    }
    if (engine::MenuItem* typed = pressableKeyFor(engine::EventKeyboard::typedCharacter(key))) typed->activate();
}

engine::MenuItem* PlayScene::pressableKeyFor(const std::string& character) const {
    engine::Menu* keys = getChildByPath(KEYBOARD_PATH) ? keyboard() : nullptr;
    if (!keys || character.empty()) return nullptr;
    for (engine::Node* child : keys->getChildren()) {
        auto* key = dynamic_cast<engine::MenuItem*>(child);
        // Hidden keys are passed over because they are already typed. With two A keys, the first
        // press hides one and the second press finds the other. The enabled test keeps a first run
        // to the key the hand points at.
        if (key && key->getName() == character && key->isVisible() && key->isEnabled()) return key;
    }
    return nullptr;
}

// Maps a control's name to its action and returns an empty callback for a name it does not know,
// so callers must test the result. The checks run when the control is pressed, not when the
// callback is made. Names and numbers are captured by value, since text is gone by then.
kit::MenuCallback PlayScene::get_callback_by_description(const std::string& text) {
    // Guarded: ignored while a popup is open, the answer is settled or the scene is leaving.
    auto guarded = [this](std::function<void()> effect) {
        return [this, effect](engine::Ref*) {
            if (!blocked()) effect();
        };
    };
    // Popup controls only stop once the scene is leaving.
    auto whileStaying = [this](std::function<void()> effect) {
        return [this, effect](engine::Ref*) {
            if (!leaving) effect();
        };
    };

    if (text == "back") {
        return guarded([this] {
            playKeyPress();
            if (!leaving) leaveForLevels();
        });
    }
    if (text == "backspace") {
        return guarded([this] {
            playKeyPress();
            hitBackspace();
        });
    }
    for (int slot = 1; slot <= SelectOptions::SLOTS; ++slot) {
        if (text == SelectOptions::optionName(slot)) {
            return guarded([this, text] {
                playKeyPress();
                checkSelectedOption(text);
            });
        }
    }
    if (text == "playLevelAudio") {
        return guarded([this] {
            playKeyPress();
            Callbacks::playLevelAudio(Session::getInstance()->currentPack, question.id,
                                      question.mediaType == "Q_IAUDIO");
            const std::string holder = std::string(AUDIO_HOLDER) + "/";
            setShown(nodes->find(holder + "player"), false);
            setShown(nodes->find(holder + "playerStopped"), false);
            setShown(nodes->find(holder + "playerPlaying"), true);
            runEvent("onPlayLevelAudio");
        });
    }
    if (text == "cb_store") {
        return guarded([this] {
            playKeyPress();
            // Set before navigating so that further presses are ignored while the store loads;
            // onEnter clears it on return.
            leaving = true;
            pause();
            navigation().showStoreThroughLoader(0);
        });
    }
    if (text == "showHelp") return guarded([this] { showHelp(); });
    if (text == "hideHelp") {
        // Must not use the guarded wrapper: opening the popup set popupOpen, so a guarded close
        // would be ignored and the popup could not be dismissed.
        return whileStaying([this] {
            playKeyPress();
            setPopupShown(HELP_POPUP, false);
        });
    }
    for (int hint = 1; hint <= CreditPrices::HINT_COUNT; ++hint) {
        if (text == "showHint" + std::to_string(hint)) return whileStaying([this, hint] { buyHint(hint); });
    }
    if (text == "showSkip") {
        return guarded([this] {
            playKeyPress();
            setPopupShown(SKIP_POPUP, true);
        });
    }
    if (text == "hideSkip") {
        return whileStaying([this] {
            playKeyPress();
            setPopupShown(SKIP_POPUP, false);
        });
    }
    // The confirmation sits in the skip popup, so popupOpen is set when it is pressed and only
    // leaving may stop it.
    if (text == "skip") return whileStaying([this] { skip(); });
    if (text == "showRewardedVideoPopup") {
        return guarded([this] {
            popupOpen = true;
            playKeyPress();
            setShown(nodes->find(VIDEO_POPUP), true);
        });
    }
    if (text == "hideRewardedVideoPopup") {
        return whileStaying([this] {
            popupOpen = false;
            playKeyPress();
            setShown(nodes->find(VIDEO_POPUP), false);
        });
    }
    if (text == "playRewardedVideo") {
        return whileStaying([] {
            playKeyPress();
            Callbacks::playRewardedVideo();
        });
    }
    return nullptr;
}

// Auto-play.

engine::MenuItem* PlayScene::keyFor(const std::string& letter) const {
    engine::Menu* keys = getChildByPath(KEYBOARD_PATH) ? keyboard() : nullptr;
    const int index = keyboardKeys ? keyboardKeys->firstKeyFor(letter) : -1;
    if (!keys || index < 0) return nullptr;
    return dynamic_cast<engine::MenuItem*>(keys->getChildByTag(keyboardKeys->tag(index)));
}

// Schedules the whole auto-play run during init, as delayed actions on this scene; without
// auto-play it does nothing. Letters are pressed through letterHitCallback, so the last one leads
// to checkAnswer just as a tap would.
void PlayScene::robotInit(const std::string& letters) {
    if (!_autoPlayMode) return;
    float t = AUTO_PLAY_START;
    if (question.mediaType == "Q_AUDIO") {
        robotAction(AUTO_PLAY_START, "playLevelAudio");
        t = AUTO_PLAY_AUDIO_START;
    }
    if (question.answerType == "Q_SELECT_4") {
        // Leaves the slot number: "answerOption3" gives "3", and the node enlarged is "option3".
        // Relies on makeSelectOptions having set the name.
        const std::string slot = correctOptionName.substr(std::string("answerOption").size());
        if (engine::Node* option = nodes->find(std::string(SELECT_HOLDER) + "/option" + slot)) {
            option->setScale(AUTO_PLAY_OPTION_SCALE);
        }
        robotAction(AUTO_PLAY_START, correctOptionName);
    } else if (question.answerType == "Q_WRITE") {
        for (const std::string& letter : AnswerText::characters(letters)) {
            engine::MenuItem* key = keyFor(letter);
            // A letter without a key takes no time step, so the next one is pressed at the moment
            // this one would have been.
            if (!key) continue;
            // Keeps the key alive until its action fires, because on a first run a typed key is
            // removed from its parent.
            kit::IntrusivePtr<engine::MenuItem> held(key);
            runAction(engine::Sequence::create(engine::DelayTime::create(t), engine::CallFunc::create([this, held] {
                                                   letterHitCallback(held.get());
                                               })));
            t += AUTO_PLAY_LETTER_STEP;
        }
    }
}

void PlayScene::robotAction(float delay, const std::string& text) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this, text] { robotActionCallback(text); })));
}

// Goes through the same callbacks as a tap, so an automatic press is dropped when the scene is
// blocked. An unknown name does nothing.
void PlayScene::robotActionCallback(const std::string& text) {
    if (kit::MenuCallback callback = get_callback_by_description(text)) callback(this);
}
