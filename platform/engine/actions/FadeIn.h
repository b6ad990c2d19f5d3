#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target from its current opacity to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override { return create(_duration); }
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

}  // namespace engine
