#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval;

// Runs an interval action faster or slower: each frame's dt is multiplied by the speed, which
// may change while it runs. Ends when the inner action does.
class Speed : public Action {
public:
    // Null when `action` is null.
    static Speed* create(ActionInterval* action, float speed);

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _inner; }

protected:
    Speed() = default;
    ~Speed() override;

private:
    ActionInterval* _inner = nullptr;
    float _speed = 1;
};

}  // namespace engine
