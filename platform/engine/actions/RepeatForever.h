#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an interval action over and over until stopped; never done. Time past the end of one
// round carries into the next; an action of no duration runs once a frame.
class RepeatForever : public ActionInterval {
public:
    // Null when `action` is null.
    static RepeatForever* create(ActionInterval* action);

    RepeatForever* clone() const override { return create(_inner->clone()); }
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return _inner; }

protected:
    RepeatForever() = default;
    ~RepeatForever() override;

private:
    ActionInterval* _inner = nullptr;
};

}  // namespace engine
