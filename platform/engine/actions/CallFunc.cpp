#include "engine/actions/CallFunc.h"

#include "engine/base/Create.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->_function = std::move(function);
    return autoreleaseIfInitialised(action, true);
}

void CallFunc::update(float) {
    if (!_function) return;
    // A copy, so the function may replace or destroy what holds it while it runs.
    std::function<void()> function = _function;
    function();
}

}  // namespace engine
