#pragma once

#include <functional>
#include <vector>

#include "engine/events/EventListener.h"

namespace engine {

class Touch;

// Follows single touches. onTouchBegan returns whether the listener claims the touch; only a
// claimer hears that touch's moves, end or cancel. A claimer that swallows touches keeps them
// from the listeners ranked below it.
class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using Callback = std::function<void(Touch*, Event*)>;

    static constexpr const char* LISTENER_ID = "__touch_one_by_one";

    static EventListenerTouchOneByOne* create();
    ~EventListenerTouchOneByOne() override;

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    BeganCallback onTouchBegan;
    Callback onTouchMoved;
    Callback onTouchEnded;
    Callback onTouchCancelled;

    bool hasClaimed(const Touch* touch) const;
    // Used by the dispatcher as touches are claimed and end.
    void claim(Touch* touch);
    void unclaim(Touch* touch);

protected:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE, LISTENER_ID) {}

    bool _swallowTouches = false;
    std::vector<Touch*> _claimed;
};

}  // namespace engine
