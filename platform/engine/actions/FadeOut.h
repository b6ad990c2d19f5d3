#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target from its current opacity to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override { return create(_duration); }
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

}  // namespace engine
