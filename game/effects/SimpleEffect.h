#pragma once

#include <string>

#include "effects/Effect.h"

// An effect that is a fragment shader file and nothing more.
class SimpleEffect : public Effect {
public:
    // Never null: a shader that cannot be loaded leaves an effect that draws nothing.
    static SimpleEffect* create(const std::string& fragmentFile);

    bool init() override;
    Effect* clone() const override { return create(_fragmentFile); }
    const std::string& getFragmentFile() const { return _fragmentFile; }

private:
    explicit SimpleEffect(std::string fragmentFile) : _fragmentFile(std::move(fragmentFile)) {}

    std::string _fragmentFile;
};
