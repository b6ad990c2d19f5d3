#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once, at its moment in a sequence. The target stays alive during the call
// even when the function removes it.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    CallFunc* clone() const override { return create(_function); }
    CallFunc* reverse() const override { return create(_function); }
    void update(float time) override;

protected:
    CallFunc() = default;

private:
    std::function<void()> _function;
};

}  // namespace engine
