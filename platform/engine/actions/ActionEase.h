#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Wraps an interval action and reshapes its progress curve; subclasses give the curve, which
// must map 0 to 0 and 1 to 1 so the wrapped action still ends exactly.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

    ActionInterval* getInnerAction() const { return _inner; }
    // The shape of the curve: eased progress for linear progress `time`.
    virtual float tween(float time) const = 0;

protected:
    ActionEase() = default;
    ~ActionEase() override;
    bool initWithAction(ActionInterval* action);

    ActionInterval* _inner = nullptr;
};

}  // namespace engine
