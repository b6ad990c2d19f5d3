#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target to the given factors; it ends exactly on them.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override { return create(_duration, _endX, _endY); }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ScaleTo() = default;
    bool initWithScale(float duration, float scaleX, float scaleY);

    float _startX = 1, _startY = 1;
    float _endX = 1, _endY = 1;
};

}  // namespace engine
