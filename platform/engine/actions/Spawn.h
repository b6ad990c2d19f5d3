#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions together from the same start; lasts as long as the longest. Null entries are
// skipped, so a trailing nullptr is accepted.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create(std::vector<FiniteTimeAction*>{first, second});
    }

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    Spawn() = default;
    ~Spawn() override;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

private:
    enum class State { WAITING, RUNNING, FINISHED };

    std::vector<FiniteTimeAction*> _actions;
    std::vector<State> _states;
};

}  // namespace engine
