#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Changes the target's opacity (0-255) to a value; it ends exactly on it.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    FadeTo* clone() const override { return create(_duration, _to); }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    FadeTo() = default;
    bool initWithOpacity(float duration, uint8_t opacity);

    uint8_t _from = 255;
    uint8_t _to = 255;
};

}  // namespace engine
