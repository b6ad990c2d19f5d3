#pragma once

#include <string>

#include "effects/Effect.h"
#include "engine/math/Color.h"

namespace engine {
class Texture2D;
}

// A point light over a normal map: lit where the picture's surface faces the light, the ambient colour
// elsewhere. The light's x and y are the node's position, so it moves with its parent and its actions.
class LightEffect : public Effect {
public:
    static constexpr const char* SHADER_FILE = "my assets/shaders/pointlight.frag";

    // Null when the point-light shader cannot be loaded.
    static LightEffect* create();

    bool init() override;
    // A light like this one, running a copy of its tag-0 action, added beside it under the same parent.
    Effect* clone() const override;
    void prepareForRender(engine::Sprite* sprite) override;

    // The path has its macros expanded, then its picture is loaded through the texture cache.
    void setNormalMap(const std::string& path);
    using engine::Node::setPosition;
    // Places the light at x, y in its parent and `z` points above the pictures it lights.
    void setPosition(float x, float y, float z);
    void setLightColor(const engine::Color3B& color);
    void setAmbientLightColor(const engine::Color3B& color);
    // At least 1.
    void setLightCutoffRadius(float radius);
    // The part of the cutoff radius at which the light has half its strength, within [0.01, 0.99].
    void setLightHalfRadius(float halfRadius);
    void setBrightness(float brightness);

    const std::string& getNormalMapPath() const { return _normalMapPath; }
    engine::Texture2D* getNormalMap() const { return _normalMap; }
    float getLightHeight() const { return _lightHeight; }
    const engine::Color3B& getLightColor() const { return _lightColor; }
    const engine::Color3B& getAmbientLightColor() const { return _ambientLightColor; }
    float getLightCutoffRadius() const { return _lightCutoffRadius; }
    float getLightHalfRadius() const { return _lightHalfRadius; }
    float getBrightness() const { return _brightness; }

private:
    LightEffect() = default;
    ~LightEffect() override;
    void setFrameUniforms(engine::Sprite* sprite);

    std::string _normalMapPath;
    engine::Texture2D* _normalMap = nullptr;
    float _lightHeight = 0;
    engine::Color3B _lightColor = engine::Color3B::WHITE;
    engine::Color3B _ambientLightColor{127, 127, 127};
    float _lightCutoffRadius = 500;
    float _lightHalfRadius = 0.5f;
    float _brightness = 0;
};
