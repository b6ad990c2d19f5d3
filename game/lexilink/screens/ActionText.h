#pragma once

#include "engine/actions/ActionInterval.h"

namespace lexiLink {

// Counts a label's number from what it shows to a target over the action's duration, as a whole number or with
// two decimals. A target that is no label is left alone.
class ActionText : public engine::ActionInterval {
public:
    static ActionText* create(float duration, float target, bool integer);

    ActionText* clone() const override;
    // Counts back to the value shown when the action started.
    ActionText* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float time) override;

private:
    ActionText() = default;

    float _start = 0;
    float _end = 0;
    bool _integer = false;
};

}  // namespace lexiLink
