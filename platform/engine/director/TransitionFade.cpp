/*
 * Changes scenes behind a coloured layer: the layer fades in over the outgoing scene, the visible
 * scene is swapped while it is opaque, and finish() hands over once it has faded out again.
 */
#include "engine/director/TransitionFade.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/nodes/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    return autoreleaseIfInitialised(transition, transition->initWithColor(duration, scene, color));
}

bool TransitionFade::initWithColor(float duration, Scene* scene, const Color3B& color) {
    if (!initWithDuration(duration, scene)) return false;
    _curtain = LayerColor::create(Color4B(color, 0));
    addChild(_curtain);
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    // TransitionScene draws the incoming scene after the outgoing one, so left visible it would be
    // drawn over it from the first frame. With a duration of 1 it shows from 0.5 on.
    getInScene()->setVisible(false);
    float half = getDuration() / 2;
    _curtain->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] {
                                             getOutScene()->setVisible(false);
                                             getInScene()->setVisible(true);
                                         }),
                                         FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

}  // namespace engine
