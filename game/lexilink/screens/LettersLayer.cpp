/*
 * Runs the letter wheel: builds the ring, chains letters as a finger passes over them and submits
 * the spelled word when it lifts. `selection` holds the chain in the order touched; the answer
 * text, its bar and the connector lines are drawn from it. Letters keep their index in
 * `letterLayers` and `_holders` through every shuffle, since only their angles change. In tutorial
 * mode a chain of timed steps calls the same touch handlers with a simulated touch while a hand
 * moves over the letters.
 */
#include "lexilink/screens/LettersLayer.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/draw/DrawNode.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/label/Label.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Utf8.h"
#include "kit/Conversions.h"
#include "kit/ImageManager.h"
#include "kit/NodeExt.h"
#include "lexilink/screens/ChallengeAssets.h"
#include "lexilink/screens/LetterLayer.h"
#include "lexilink/screens/PlayController.h"
#include "lexilink/screens/TouchHandlers.h"
#include "ui/ScreenNodes.h"

namespace lexiLink {

namespace {
const engine::Vec2 RING_POSITION(238, 90);
const engine::Color4F ANSWER_BAR_COLOR(0.95f, 0.4f, 0.19f, 1.0f);
constexpr float ANSWER_BAR_RADIUS = 10;
constexpr float ANSWER_BAR_Y = 9;
constexpr float SHUFFLE_SECONDS = 0.5f;
constexpr float HOLDER_SCALE_SECONDS = 0.2f;
constexpr float HAND_FADE_IN_SECONDS = 0.2f;
constexpr float HAND_FADE_OUT_SECONDS = 0.1f;
// Above the global order of 1 that the letters' labels use, so the hand covers them.
constexpr float HAND_Z = 3;
constexpr int TUTORIAL_ACTION_TAG = 0x7475;
}  // namespace

LettersLayer::LettersLayer(const std::vector<std::u32string>& words) : _words(words), _ring(words) {}

LettersLayer* LettersLayer::create(const std::vector<std::u32string>& words) {
    auto* layer = new LettersLayer(words);
    return engine::autoreleaseIfInitialised(layer, layer->initLetters());
}

bool LettersLayer::initLetters() {
    if (!Layer::init()) return false;
    // The ring scales (the scene file's zoom) about its centre, its origin.
    setContentSize({0, 0});
    setName("letters");
    setPosition(RING_POSITION);
    const int count = _ring.size();
    for (int letter = 0; letter < count; ++letter) {
        engine::Node* holder = engine::Node::create();
        holder->setName("holder-" + kit::intToStr(letter));
        // The holder turns about the ring's centre and carries the letter at RADIUS along its own
        // x axis, which puts the letter in its slot.
        holder->setRotation(_ring.slotAngle(letter));
        LetterLayer* letterLayer = LetterLayer::create(_ring.shownLetter(letter), count);
        if (letterLayer == nullptr) return false;
        letterLayer->setPosition(LetterRing::RADIUS, 0);
        // Undoes the holder's turn so the letter stands upright: a slot at 90 gives the letter
        // 270, together a full circle.
        letterLayer->setRotation(360 - _ring.slotAngle(letter));
        holder->addChild(letterLayer);
        addChild(holder);
        _holders.push_back(holder);
        letterLayers.push_back(letterLayer);
    }
    // The level opens with an animated shuffle.
    shuffle();
    registerTouchHandlers(this);
    initTutorial();
    PlayController::getInstance()->revealCurrentWords();
    return true;
}

// Reads the new order as slot to letter: with {2, 0, 1}, letter 2 moves to slot 0, letter 0 to
// slot 1 and letter 1 to slot 2. Holder and letter turn for the same time in opposite senses,
// which leaves the letters upright.
void LettersLayer::shuffle() {
    _ring.shuffle(shuffleEngine.draw());
    const std::vector<int>& order = _ring.slotOrder();
    for (std::size_t slot = 0; slot < order.size(); ++slot) {
        const float angle = _ring.slotAngle(static_cast<int>(slot));
        const auto letter = static_cast<std::size_t>(order[slot]);
        _holders[letter]->runAction(engine::RotateTo::create(SHUFFLE_SECONDS, angle));
        letterLayers[letter]->runAction(engine::RotateTo::create(SHUFFLE_SECONDS, 360 - angle));
    }
}

engine::Label* LettersLayer::answerLabel() {
    // The parent is known only once this layer has been added to the screen, so the lookup waits
    // for the first use. Without a fitting parent nothing is stored, and the next call tries
    // again.
    if (!_screenNodes) {
        auto* screen = dynamic_cast<kit::NodeExt*>(getParent());
        if (screen == nullptr) return nullptr;
        _screenNodes = std::make_unique<ScreenNodes>(*screen, ChallengeAssets::PLAY_SCENE);
    }
    return _screenNodes->find<engine::Label>("answer");
}

void LettersLayer::onEnter() {
    Layer::onEnter();
    // The bar is made on entering rather than in initLetters, because the answer label is reached
    // through the parent. The flag keeps a later entry from adding a second bar.
    if (!firstEnter) return;
    firstEnter = false;
    answerHighlight = engine::DrawNode::create(2);
    answerHighlight->setName("answerHighlight");
    answerHighlight->setVisible(true);
    if (engine::Label* label = answerLabel()) label->addChild(answerHighlight, -1);
}

std::string LettersLayer::selectionText() const {
    std::string text;
    for (LetterLayer* letter : selection) text += letter->getLetter();
    return text;
}

// Gives the chain as positions in letterLayers, the numbering in which the tutorial guide names
// its letters.
std::vector<int> LettersLayer::selectionIndices() const {
    std::vector<int> indices;
    for (LetterLayer* letter : selection) {
        indices.push_back(
            static_cast<int>(std::find(letterLayers.begin(), letterLayers.end(), letter) - letterLayers.begin()));
    }
    return indices;
}

void LettersLayer::updateAnswerLayer() {
    engine::Label* label = answerLabel();
    if (label == nullptr) return;
    // The text is set before the width is read, so the bar fits the new text: a width of 40 gives
    // a segment from 0 to 43, widened by the radius.
    label->setString(selectionText());
    if (answerHighlight == nullptr) return;
    answerHighlight->clear();
    // The bar has just been cleared, so an empty chain shows none.
    if (selection.empty()) return;
    const float width = label->getContentSize().width;
    answerHighlight->drawSegment({0, ANSWER_BAR_Y}, {width + 3, ANSWER_BAR_Y}, ANSWER_BAR_RADIUS, ANSWER_BAR_COLOR);
}

void LettersLayer::clearSelection() {
    for (LetterLayer* letter : selection) letter->unhighlight();
    selection.clear();
}

// Scaling a holder also moves its letter outward, since the letter sits at RADIUS inside it: at
// 1.2 it is 1.2 times as large and as far from the centre. Rings with few letters keep their size.
void LettersLayer::scaleHolders(float scale) {
    if (_ring.size() < LetterRing::GROWING_RING_LETTERS) return;
    for (engine::Node* holder : _holders) holder->runAction(engine::ScaleTo::create(HOLDER_SCALE_SECONDS, scale));
}

// Where touch squares overlap, the letter with the lower index wins.
LetterLayer* LettersLayer::letterUnder(engine::Touch* touch, bool skipSelected) const {
    for (LetterLayer* letter : letterLayers) {
        if (skipSelected && std::find(selection.begin(), selection.end(), letter) != selection.end()) continue;
        if (letter->isTouchOnMe(touch)) return letter;
    }
    return nullptr;
}

bool LettersLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    PlayController* controller = PlayController::getInstance();
    if (controller->areUserActionsBlocked()) return false;
    if (_tutorial) {
        // Any finger other than the simulated one interrupts the tutorial, until a touch ends or
        // is cancelled.
        if (touch->getId() != TutorialGuide::TOUCH_ID) _tutorial->setUserInterrupted(true);
        clearSelection();
        updateAnswerLayer();
        if (hand != nullptr) hand->runAction(engine::FadeOut::create(HAND_FADE_OUT_SECONDS));
    }
    LetterLayer* letter = letterUnder(touch, false);
    // The touch is accepted even beside the letters; while no chain is open, its moves do nothing.
    if (letter == nullptr) return true;
    // A second finger starts a new chain: the letters of the one it replaces go dark.
    clearSelection();
    selection = {letter};
    letter->highlight(true);
    updateAnswerLayer();
    controller->zoomInLetters();
    scaleHolders(LetterRing::GROWN_SCALE);
    return true;
}

void LettersLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (selection.empty()) return;
    // Letters already chained are skipped, so each can be used once per word.
    LetterLayer* letter = letterUnder(touch, true);
    if (letter == nullptr) return;
    // Must come before the push: back() is still the previous letter, whose line now ends at the
    // new one.
    selection.back()->connectTo(letter);
    selection.push_back(letter);
    updateAnswerLayer();
    // Compared after the push. In a ring of 5 the fifth letter gets `false`, since no letter is
    // left to draw a line to.
    letter->highlight(selection.size() < letterLayers.size());
}

void LettersLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    PlayController* controller = PlayController::getInstance();
    if (controller->areUserActionsBlocked()) {
        updateAnswerLayer();
        return;
    }
    if (_tutorial) _tutorial->setUserInterrupted(false);
    if (selection.empty()) return;
    // Taken while the chain is still whole, as it is emptied further down.
    const std::string answer = selectionText();
    for (LetterLayer* letter : selection) letter->unhighlight();
    scaleHolders(1);
    // The simulated finger only demonstrates: its chain lights up and is cleared like a real one,
    // but its word is not submitted.
    if (touch->getId() != TutorialGuide::TOUCH_ID) {
        std::u32string word;
        engine::utf8ToUtf32(answer, word);
        // During the tutorial the guide decides which words reach the controller, and it learns
        // the result of those that do.
        if (!_tutorial || _tutorial->acceptsAnswer(word)) {
            const int result = controller->onTryAnswer(word, false);
            if (_tutorial) _tutorial->onAnswerResult(result);
        }
    }
    selection.clear();
    updateAnswerLayer();
    controller->zoomOutLetters();
}

void LettersLayer::onTouchCancelled(engine::Touch*, engine::Event*) {
    if (_tutorial) _tutorial->setUserInterrupted(false);
}

void LettersLayer::initTutorial() {
    if (!PlayController::getInstance()->isTutorialMode()) return;
    _tutorial = std::make_unique<TutorialGuide>(_words);
    _simulatedTouch = kit::IntrusivePtr<engine::Touch>(engine::Touch::create(TutorialGuide::TOUCH_ID, {0, 0}, {0, 0}));
    // One event serves every simulated call; the handlers of this layer do not read it.
    _simulatedEvent = std::make_unique<engine::EventTouch>(engine::EventTouch::EventCode::BEGAN, _simulatedTouch.get());
    hand = kit::ImageManager::getInstance()->createSprite(ChallengeAssets::HAND);
    // An empty sprite takes the missing one's place, so the tutorial steps can move and fade the
    // hand without a null check.
    if (hand == nullptr) {
        engine::log("challenge tutorial: no frame [%s]; the hand moves unseen", ChallengeAssets::HAND);
        hand = engine::Sprite::create();
    }
    // The image hangs from its top left corner, which is the point placed on the letter.
    hand->setAnchorPoint({0, 1});
    hand->setGlobalZOrder(HAND_Z);
    hand->setOpacity(0);
    addChild(hand);
    scheduleTutorialStep(TutorialGuide::START_DELAY);
}

// Runs a single step after the delay; tutorialStep then schedules the next one, so each step can
// choose its own pause.
void LettersLayer::scheduleTutorialStep(float delay) {
    auto* step = engine::Sequence::create(engine::DelayTime::create(delay),
                                          engine::CallFunc::create([this] { tutorialStep(); }));
    step->setTag(TUTORIAL_ACTION_TAG);
    runAction(step);
}

// The hand is a child of this layer and the letters sit inside turned holders, so the position
// goes through world space.
engine::Vec2 LettersLayer::handPositionOf(LetterLayer* letter) const {
    return convertToNodeSpace(letter->convertToWorldSpace({0, 0}));
}

void LettersLayer::placeSimulatedTouch(LetterLayer* letter, bool fresh) {
    const engine::Vec2 world = letter->convertToWorldSpace({0, 0});
    // The view location is given from the top of the design height, as raw touch points come.
    const engine::Vec2 view(world.x, engine::Director::getInstance()->getWinSize().height - world.y);
    if (fresh) {
        // A new touch, so the finger starts on this letter.
        _simulatedTouch = kit::IntrusivePtr<engine::Touch>(engine::Touch::create(TutorialGuide::TOUCH_ID, world, view));
    } else {
        _simulatedTouch->moveTo(world, view);
    }
}

void LettersLayer::tutorialStep() {
    if (!_tutorial || !_simulatedTouch) return;
    const TutorialGuide::Step step =
        _tutorial->step(_ring, selectionIndices(), PlayController::getInstance()->areUserActionsBlocked());
    switch (step.kind) {
        case TutorialGuide::STEP_STOP:
            // Returning without scheduling another step is what ends the tutorial's chain.
            return;
        case TutorialGuide::STEP_WAIT:
        case TutorialGuide::STEP_SKIP:
            break;
        case TutorialGuide::STEP_BEGIN:
        case TutorialGuide::STEP_MOVE: {
            LetterLayer* letter = letterLayers[static_cast<std::size_t>(step.letter)];
            placeSimulatedTouch(letter, step.kind == TutorialGuide::STEP_BEGIN);
            if (step.kind == TutorialGuide::STEP_BEGIN) {
                onTouchBegan(_simulatedTouch.get(), _simulatedEvent.get());
                // Comes after onTouchBegan, which has just started a fade out on the hand;
                // stopping it lets the fade in below take effect.
                hand->stopAllActions();
                hand->setPosition(handPositionOf(letter));
                hand->runAction(engine::FadeIn::create(HAND_FADE_IN_SECONDS));
            } else {
                onTouchMoved(_simulatedTouch.get(), _simulatedEvent.get());
            }
            // A negative index means no letter follows. Otherwise the hand sets off now and takes
            // LETTER_DELAY to reach the next letter.
            if (step.nextLetter >= 0) {
                LetterLayer* next = letterLayers[static_cast<std::size_t>(step.nextLetter)];
                hand->runAction(engine::MoveTo::create(TutorialGuide::LETTER_DELAY, handPositionOf(next)));
            }
            break;
        }
        case TutorialGuide::STEP_END:
            onTouchEnded(_simulatedTouch.get(), _simulatedEvent.get());
            hand->runAction(engine::FadeOut::create(HAND_FADE_OUT_SECONDS));
            break;
    }
    scheduleTutorialStep(step.delay);
}

}  // namespace lexiLink
