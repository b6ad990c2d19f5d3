/*
 * Feeds a point-light shader with the light's settings and its position relative to the sprite
 * being drawn. The setters store a value and pass it to the program state if there is one;
 * prepareForRender sends the stored values again before each pass, then adds the normal map, the
 * light's position and the sprite's place in its sheet. Each target draws with a clone, which sits
 * under the same parent as its source and runs a copy of its action, so it moves on its own from
 * then on.
 */
#include "effects/LightEffect.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Create.h"
#include "engine/renderer/ProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/textures/TextureCache.h"
#include "kit/Macros.h"

namespace {

// The light's own action, the one its clones copy.
constexpr int LIGHT_ACTION_TAG = 0;

// Scales bytes to the range 0 to 1: 255 becomes 1 and 127 about 0.498.
engine::Vec3 colorVector(const engine::Color3B& color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f};
}

}  // namespace

LightEffect::~LightEffect() {
    // Gives back the one reference taken by setNormalMap or by clone.
    if (_normalMap) _normalMap->release();
}

LightEffect* LightEffect::create() {
    auto* light = new LightEffect();
    return engine::autoreleaseIfInitialised(light, light->init());
}

bool LightEffect::init() {
    // The program state must exist before the rest of init, which uses it without a check for the
    // cutoff radius. Brightness is not set here and stays 0 until setBrightness is called.
    if (!Effect::init() || !initGLProgramState(SHADER_FILE)) return false;
    setLightColor(engine::Color3B::WHITE);
    setAmbientLightColor(engine::Color3B(127, 127, 127));
    _lightCutoffRadius = 500;
    getGLProgramState()->setUniformFloat("u_cutoffRadius", _lightCutoffRadius);
    setLightHalfRadius(0.5f);
    return true;
}

// Builds a fresh light and copies the settings through the setters, so the values reach the
// clone's program state too. Null when the shader cannot be loaded. Target paths are not copied.
Effect* LightEffect::clone() const {
    LightEffect* light = create();
    if (light == nullptr) return nullptr;
    light->_normalMapPath = _normalMapPath;
    // The clone's destructor releases the map, so it needs a reference of its own.
    if (_normalMap) _normalMap->retain();
    light->_normalMap = _normalMap;
    // Node holds only x and y; the height is kept apart and has to be passed along.
    light->setPosition(getPosition().x, getPosition().y, _lightHeight);
    light->setLightColor(_lightColor);
    light->setAmbientLightColor(_ambientLightColor);
    light->setBrightness(_brightness);
    light->setLightCutoffRadius(_lightCutoffRadius);
    light->setLightHalfRadius(_lightHalfRadius);
    if (engine::Action* action = getActionByTag(LIGHT_ACTION_TAG)) {
        engine::Action* copy = action->clone();
        // The copy is tagged as well, so that a clone of this clone finds the action again.
        copy->setTag(LIGHT_ACTION_TAG);
        light->runAction(copy);
    }
    // Actions run only on nodes in the running scene.
    if (getParent()) getParent()->addChild(light);
    return light;
}

// A picture that cannot be loaded leaves the light without a map, though the new path is kept.
void LightEffect::setNormalMap(const std::string& path) {
    _normalMapPath = kit::Macros::parse(path);
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(_normalMapPath);
    // The new texture is retained before the old one is released, so setting the same picture
    // twice cannot drop its last reference in between.
    if (texture) texture->retain();
    if (_normalMap) _normalMap->release();
    _normalMap = texture;
}

void LightEffect::setPosition(float x, float y, float z) {
    engine::Node::setPosition(engine::Vec2(x, y));
    _lightHeight = z;
}

void LightEffect::setLightColor(const engine::Color3B& color) {
    _lightColor = color;
    if (getGLProgramState()) getGLProgramState()->setUniformVec3("u_lightColor", colorVector(color));
}

void LightEffect::setAmbientLightColor(const engine::Color3B& color) {
    _ambientLightColor = color;
    if (getGLProgramState()) getGLProgramState()->setUniformVec3("u_ambientColor", colorVector(color));
}

void LightEffect::setLightCutoffRadius(float radius) {
    // A radius of 0 or below becomes 1, so the shader never receives a zero or negative cutoff
    // from here.
    _lightCutoffRadius = std::max(radius, 1.0f);
    if (getGLProgramState()) getGLProgramState()->setUniformFloat("u_cutoffRadius", _lightCutoffRadius);
}

void LightEffect::setLightHalfRadius(float halfRadius) {
    // A value of 1.5 is stored as 0.99 and 0 as 0.01, keeping the half-strength point strictly
    // between the light and its cutoff.
    _lightHalfRadius = std::clamp(halfRadius, 0.01f, 0.99f);
    if (getGLProgramState()) getGLProgramState()->setUniformFloat("u_halfRadius", _lightHalfRadius);
}

void LightEffect::setBrightness(float brightness) {
    _brightness = brightness;
    if (getGLProgramState()) getGLProgramState()->setUniformFloat("u_brightness", brightness);
}

void LightEffect::prepareForRender(engine::Sprite* sprite) {
    engine::ProgramState* state = getGLProgramState();
    if (state == nullptr || sprite == nullptr) return;
    state->setUniformVec3("u_lightColor", colorVector(_lightColor));
    state->setUniformFloat("u_brightness", _brightness);
    state->setUniformVec3("u_ambientColor", colorVector(_ambientLightColor));
    const engine::Size& size = sprite->getContentSize();
    state->setUniformVec2("u_contentSize", engine::Vec2(size.width, size.height));
    state->setUniformFloat("u_halfRadius", _lightHalfRadius);
    state->setUniformFloat("u_cutoffRadius", _lightCutoffRadius);

    // Without a map the colours and radii are set but the position and frame uniforms are not.
    if (_normalMap == nullptr) return;
    // The kept pointer tells only that a map was chosen; the texture to bind is looked up by path
    // for each pass.
    engine::Texture2D* normalMap = engine::TextureCache::getInstance().getTextureForKey(_normalMapPath);
    if (normalMap == nullptr) return;
    // Takes the light's origin through world space into the sprite's own space, so light and
    // sprite may have different parents. The height is passed on unconverted.
    engine::Vec2 light = sprite->convertToNodeSpace(convertToWorldSpace(engine::Vec2::ZERO));
    state->setUniformTexture("u_normals", normalMap);
    state->setUniformVec3("u_lightPos", engine::Vec3(light.x, light.y, _lightHeight));
    setFrameUniforms(sprite);
}

// Tells the shader where the sprite's frame lies in its sheet, as fractions of the sheet's size.
// Take an untrimmed 100 x 80 picture trimmed to 60 x 40 with offset (5, -10): the left margin is 5
// + 20 = 25, the bottom one -10 + 20 = 10 and the top one 80 - 40 - 10 = 30. Upright, the offset
// is (25, 30); rotated, it is (10, 25).
void LightEffect::setFrameUniforms(engine::Sprite* sprite) {
    engine::ProgramState* state = getGLProgramState();
    engine::SpriteFrame* frame = sprite->getSpriteFrame();
    engine::Texture2D* sheet = sprite->getTexture();
    if (frame == nullptr || sheet == nullptr) return;
    float sheetWidth = static_cast<float>(sheet->getPixelsWide());
    float sheetHeight = static_cast<float>(sheet->getPixelsHigh());
    const engine::Rect& rect = frame->getRectInPixels();
    const engine::Size& untrimmed = frame->getOriginalSizeInPixels();
    bool rotated = frame->isRotated();
    // Margins of the trimmed picture inside its untrimmed size, from its lower-left corner.
    engine::Vec2 b(frame->getOffsetInPixels().x + (untrimmed.width - rect.size.width) / 2,
                   frame->getOffsetInPixels().y + (untrimmed.height - rect.size.height) / 2);
    // The shader works in the sheet's own axes (u right, v down): a rotated frame lies on its side there,
    // its upright bottom edge on the left, so its sizes and margins swap.
    engine::Vec2 offset =
        rotated ? engine::Vec2(b.y, b.x) : engine::Vec2(b.x, untrimmed.height - rect.size.height - b.y);
    // For that 100 x 80 picture a rotated frame counts as 80 x 100; in a 1000 x 500 sheet this
    // gives a relative size of (0.08, 0.2).
    engine::Size stored = rotated ? engine::Size(untrimmed.height, untrimmed.width) : untrimmed;
    state->setUniformVec2("u_spritePosInSheet", engine::Vec2(rect.origin.x / sheetWidth, rect.origin.y / sheetHeight));
    state->setUniformVec2("u_spriteSizeRelToSheet",
                          engine::Vec2(stored.width / sheetWidth, stored.height / sheetHeight));
    state->setUniformInt("u_spriteRotated", rotated ? 1 : 0);
    state->setUniformVec2("u_spriteOffset", engine::Vec2(offset.x / sheetWidth, offset.y / sheetHeight));
}
