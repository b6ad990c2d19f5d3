#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/Layer.h"
#include "kit/IntrusivePtr.h"
#include "lexilink/LetterRing.h"
#include "lexilink/ShuffleEngine.h"
#include "lexilink/TutorialGuide.h"

namespace engine {
class DrawNode;
class Event;
class EventTouch;
class Label;
class Sprite;
class Touch;
}  // namespace engine

class ScreenNodes;

namespace lexiLink {

class LetterLayer;

// The wheel: the fewest letters that spell the level's words on a ring, the chain a drag makes over them and
// the answer bar that shows it, the animated shuffle, and on the tutorial level the hand that demonstrates each
// word by driving the same touch handlers with a simulated finger.
// The scene that holds it must have a direct child label "answer".
class LettersLayer : public engine::Layer {
public:
    // Null when the engine cannot make a layer.
    static LettersLayer* create(const std::vector<std::u32string>& words);

    // Moves the letters to new slots with animation.
    void shuffle();
    // Shows the current chain on the scene's "answer" label and its bar.
    void updateAnswerLayer();
    void initTutorial();
    void tutorialStep();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void onEnter() override;

    const LetterRing& getRing() const { return _ring; }
    const std::vector<LetterLayer*>& getLetterLayers() const { return letterLayers; }
    const std::vector<LetterLayer*>& getSelection() const { return selection; }
    // The tutorial's hand; null off the tutorial level.
    engine::Sprite* getHand() const { return hand; }
    const TutorialGuide* getTutorial() const { return _tutorial.get(); }

private:
    explicit LettersLayer(const std::vector<std::u32string>& words);
    bool initLetters();
    void clearSelection();
    void scaleHolders(float scale);
    std::string selectionText() const;
    std::vector<int> selectionIndices() const;
    // The first letter under the touch that is not chained yet.
    LetterLayer* letterUnder(engine::Touch* touch, bool skipSelected) const;
    // The screen's "answer" label; null (logged once) when the screen file has none.
    engine::Label* answerLabel();
    void scheduleTutorialStep(float delay);
    // Puts the simulated finger on the letter; `fresh` starts a new touch there.
    void placeSimulatedTouch(LetterLayer* letter, bool fresh);
    engine::Vec2 handPositionOf(LetterLayer* letter) const;

    std::vector<std::u32string> _words;
    LetterRing _ring;
    ShuffleEngine shuffleEngine;
    // Children of their holders; the holders are children of this layer.
    std::vector<LetterLayer*> letterLayers;
    std::vector<engine::Node*> _holders;
    std::vector<LetterLayer*> selection;
    // A child of the scene's "answer" label once entered.
    engine::DrawNode* answerHighlight = nullptr;
    // Lookups in the screen that holds the wheel, made once the wheel is added to it.
    std::unique_ptr<ScreenNodes> _screenNodes;
    bool firstEnter = true;

    // Tutorial level only.
    std::unique_ptr<TutorialGuide> _tutorial;
    kit::IntrusivePtr<engine::Touch> _simulatedTouch;
    std::unique_ptr<engine::EventTouch> _simulatedEvent;
    engine::Sprite* hand = nullptr;  // a child of this layer
};

}  // namespace lexiLink
