#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action a given number of times back to back, restarting it from the target's state
// at each round; time past the end of one round carries into the next.
class Repeat : public ActionInterval {
public:
    // Null when `action` is null.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override { return create(_inner->clone(), _times); }
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    Repeat() = default;
    ~Repeat() override;

private:
    FiniteTimeAction* _inner = nullptr;
    unsigned _times = 1;
    unsigned _completed = 0;
    bool _innerRunning = false;
};

}  // namespace engine
