#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the target to a position; it ends exactly there.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override { return create(_duration, _end); }
    MoveTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    MoveTo() = default;

private:
    Vec2 _end;
};

}  // namespace engine
