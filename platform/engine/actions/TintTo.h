#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Color.h"

namespace engine {

// Changes the target's colour to a value; it ends exactly on it.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
        return create(duration, Color3B(red, green, blue));
    }

    TintTo* clone() const override { return create(_duration, _to); }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    TintTo() = default;

private:
    Color3B _from;
    Color3B _to;
};

}  // namespace engine
