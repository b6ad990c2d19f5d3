/*
 * Draws a node's whole content area as one solid quad. The creation colour is split into node
 * colour and opacity, so fades, tints and parent cascades act on the fill, and draw() reads back
 * the combined result.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/renderer/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    return autoreleaseIfInitialised(layer, layer->initWithColor(color, Director::getInstance()->getWinSize()));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return autoreleaseIfInitialised(layer, layer->initWithColor(color, Size(width, height)));
}

bool LayerColor::initWithColor(const Color4B& color, const Size& size) {
    if (!Layer::init()) return false;
    // Layer::init() has just set the design size, so the requested size must come after it.
    setContentSize(size);
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    const Size& size = getContentSize();
    // Lower-left, lower-right, upper-right, upper-left, each transformed on its own so that
    // rotation is kept.
    Vec2 corners[4] = {transform.apply(Vec2(0, 0)), transform.apply(Vec2(size.width, 0)),
                       transform.apply(Vec2(size.width, size.height)), transform.apply(Vec2(0, size.height))};
    _command.init(getGlobalZOrder(), corners, Color4B(getDisplayedColor(), getDisplayedOpacity()));
    renderer->addCommand(&_command);
}

}  // namespace engine
