/*
 * Adds the tutorial hand to a node and aims it by measuring where its fingertip really lands, so
 * no offset depends on the art's size. The hand is added first and must have a parent before it
 * can be aimed.
 */
#include "ui/PointingHand.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/sprites/Sprite.h"
#include "kit/ResolutionSuffix.h"
#include "ui/ScreenSprites.h"

namespace {

constexpr const char* HAND_IMAGE = "my assets/images/tutorial-hand.png";

// Wait, then (a) blink and (b) nudge towards the target and back.
engine::Action* pointingAction() {
    const engine::Vec2 nudge(-PointingHand::NUDGE, PointingHand::NUDGE);
    auto* blink = engine::Sequence::create(engine::FadeIn::create(0.4f), engine::DelayTime::create(0.2f),
                                           engine::FadeOut::create(0.2f), engine::DelayTime::create(0.4f));
    // Two opposite moves cancel out, so the hand does not drift over the rounds. The first ends at
    // 0.6 s, just as the blink starts to fade out: the tip touches the target while fully visible.
    auto* move = engine::Sequence::create(engine::EaseIn::create(engine::MoveBy::create(0.6f, nudge), 2),
                                          engine::EaseIn::create(engine::MoveBy::create(0.6f, -nudge), 2));
    // Both halves last 1.2 s, so with the wait a round takes 1.7 s.
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Spawn::create(blink, move)));
}

}  // namespace

engine::Sprite* PointingHand::add(engine::Node* parent) {
    engine::Sprite* hand = createScreenSprite(kit::withResolutionSuffix(HAND_IMAGE));
    hand->setName("tutorialHand");
    hand->setRotation(ROTATION);
    parent->addChild(hand);
    return hand;
}

void PointingHand::pointAt(engine::Sprite* hand, engine::Node* target) {
    engine::Node* parent = hand->getParent();
    if (parent == nullptr || target == nullptr) return;
    const engine::Size& size = target->getContentSize();
    // Goes through world space because target and hand may have different parents.
    const engine::Vec2 aim = parent->convertToNodeSpace(target->convertToWorldSpace({size.width / 2, size.height / 2}));
    // Where the fingertip sits relative to the hand's position, with the hand turned as it is.
    hand->stopAllActions();
    // A trial placement: with the hand's position on the aim, the tip's distance from the aim is
    // the offset to take away.
    hand->setPosition(aim);
    const engine::Vec2 tipOffset = parent->convertToNodeSpace(fingertip(hand)) - aim;
    // Starts one nudge short of the target. With aim (200, 100) and tip offset (30, 50) the hand
    // goes to (190, 30); the nudge takes it to (170, 50) and the tip to (200, 100).
    hand->setPosition(aim - tipOffset + engine::Vec2(NUDGE, -NUDGE));
    hand->runAction(pointingAction());
}

engine::Vec2 PointingHand::fingertip(engine::Sprite* hand) {
    const engine::Size& size = hand->getContentSize();
    return hand->convertToWorldSpace({size.width / 2, size.height});
}
