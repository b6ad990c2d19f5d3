/*
 * Builds engine actions from calls, bottom up: a call's nested calls become actions first and are
 * then handed to the action that contains them. Both entry points run ActionVocabulary::check over
 * the whole call tree before build, because build indexes its arguments and downcasts without
 * testing anything. A call that arrives ready-made is refused silently, while text is parsed first
 * and its mistake, from either stage, is logged.
 */
#include "kit/ActionFactory.h"

#include <algorithm>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Log.h"
#include "kit/ActionParser.h"
#include "kit/ActionVocabulary.h"

namespace kit {

namespace {

using namespace engine;
using Kind = ActionVocabulary::Kind;

// Clamps before the cast because converting a float outside the range of uint8_t is undefined: 300
// gives 255, -5 gives 0, and 127.9 is cut to 127.
uint8_t channel(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

// The call has been checked: the argument counts are right and wrapped actions take time.
Action* build(const ActionCall& call) {
    // Numbers and built actions are sorted into two lists, each in argument order, so n[0] is the
    // first number and a[0] the first action.
    std::vector<float> n;
    std::vector<FiniteTimeAction*> a;
    for (const ActionCall::Argument& argument : call.arguments) {
        if (argument.isNumber) {
            n.push_back(argument.number);
        } else {
            // The cast relies on check having refused a nested repeatforever, the one kind without
            // an end.
            a.push_back(static_cast<FiniteTimeAction*>(build(argument.call.front())));
        }
    }
    // Used by just the kinds that the vocabulary marks as wrapping a timed action; for these,
    // check demands one action and refuses show, hide and removeself.
    auto timed = [&a] { return static_cast<ActionInterval*>(a[0]); };
    // The second scale factor may be left out and then repeats the first: scaleto(0.3,2) scales
    // both axes to 2, scaleto(0.3,2,1) uses 2 and 1.
    auto second = [&n] { return n.size() > 2 ? n[2] : n[1]; };
    // Dereferenced untested, since check has already refused unknown names at every level. A new
    // Kind needs a case here as well as a vocabulary entry.
    switch (*ActionVocabulary::kindOf(call.name)) {
        case Kind::SEQUENCE:
            return Sequence::create(a);
        case Kind::SPAWN:
            return Spawn::create(a);
        case Kind::DELAY:
            return DelayTime::create(n[0]);
        case Kind::MOVE_TO:
            return MoveTo::create(n[0], {n[1], n[2]});
        case Kind::MOVE_BY:
            return MoveBy::create(n[0], {n[1], n[2]});
        case Kind::SCALE_TO:
            return ScaleTo::create(n[0], n[1], second());
        case Kind::SCALE_BY:
            return ScaleBy::create(n[0], n[1], second());
        case Kind::ROTATE_TO:
            return RotateTo::create(n[0], n[1]);
        case Kind::ROTATE_BY:
            return RotateBy::create(n[0], n[1]);
        case Kind::FADE_IN:
            return FadeIn::create(n[0]);
        case Kind::FADE_OUT:
            return FadeOut::create(n[0]);
        case Kind::FADE_TO:
            return FadeTo::create(n[0], channel(n[1]));
        case Kind::TINT_TO:
            return TintTo::create(n[0], channel(n[1]), channel(n[2]), channel(n[3]));
        case Kind::EASE_IN:
            return EaseIn::create(timed(), n[0]);
        case Kind::EASE_OUT:
            return EaseOut::create(timed(), n[0]);
        case Kind::EASE_IN_OUT:
            return EaseInOut::create(timed(), n[0]);
        case Kind::EASE_BACK_OUT:
            return EaseBackOut::create(timed());
        case Kind::REPEAT:
            // Exact conversion: check lets through whole counts from 1 to 100000.
            return Repeat::create(a[0], static_cast<unsigned>(n[0]));
        case Kind::REPEAT_FOREVER:
            return RepeatForever::create(timed());
        case Kind::SHOW:
            return Show::create();
        case Kind::HIDE:
            return Hide::create();
        case Kind::REMOVE_SELF:
            return RemoveSelf::create();
    }
    return nullptr;
}

}  // namespace

Action* ActionFactory::create(const ActionCall& call) {
    if (!ActionVocabulary::check(call).empty()) return nullptr;
    return build(call);
}

Action* ActionFactory::createFromText(const std::string& text) {
    ActionParser::Result parsed = ActionParser::parse(text);
    // Parser and vocabulary errors share one string. A parse without a call carries a non-empty
    // error, so getting past the test below means that parsed.call holds a value.
    std::string error = parsed.call ? ActionVocabulary::check(*parsed.call) : parsed.error;
    if (!error.empty()) {
        engine::log("action text \"%s\": %s", text.c_str(), error.c_str());
        return nullptr;
    }
    return build(*parsed.call);
}

}  // namespace kit
