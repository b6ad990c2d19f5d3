#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions one after another; its duration is the sum of theirs. Time a frame runs past the
// end of one action is carried into the next, and instants at the same moment all run in that
// frame. Null entries are skipped, so a trailing nullptr is accepted.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create(std::vector<FiniteTimeAction*>{first, second});
    }

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

protected:
    Sequence() = default;
    ~Sequence() override;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

private:
    void startCurrent();

    std::vector<FiniteTimeAction*> _actions;
    std::vector<double> _starts;
    std::size_t _current = 0;
    bool _currentStarted = false;
};

}  // namespace engine
