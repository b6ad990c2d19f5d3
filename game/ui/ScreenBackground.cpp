/*
 * Paints screen backgrounds: a drawn rectangle inside the scene, and two colours handed to the
 * host through Callbacks. The loader backdrop and the "params" list both build on the same fill.
 * The fill is added as an ordinary child, so call these before adding the content that should
 * appear over it.
 */
#include "ui/ScreenBackground.h"

#include "bridge/Callbacks.h"
#include "engine/director/Director.h"
#include "engine/draw/DrawNode.h"
#include "engine/sprites/Sprite.h"
#include "kit/Conversions.h"
#include "kit/ResolutionSuffix.h"
#include "ui/ScreenSprites.h"

void addScreenFill(engine::Node* screen, const engine::Color3B& color) {
    engine::Size design = engine::Director::getInstance()->getWinSize();
    float halfW = design.width / 2;
    float halfH = design.height / 2;
    auto* fill = engine::DrawNode::create(2);
    fill->setPosition(halfW, halfH);
    // Corners are relative to the node at the design centre: for a 480 x 320 design it sits at
    // (240, 160) and the corners at ±240 and ±160 cover the whole area.
    const engine::Vec2 corners[] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
    engine::Color4F solid(color, 1);
    fill->drawPolygon(corners, 4, solid, 1, solid);
    screen->addChild(fill);
}

void addLoaderBackdrop(engine::Node* screen, int illustration, engine::Node* middle) {
    static const char* const COLOURS[] = {"0334cb", "feee56", "f69424"};
    // Illustrations count from 1 and the table from 0, so illustration 3 takes "f69424"; the
    // number must be 1 to 3.
    engine::Color3B colour = kit::strToColor3B(COLOURS[illustration - 1]);
    Callbacks::changeBgColor1(colour);
    Callbacks::changeBgColor2(colour);
    addScreenFill(screen, colour);
    screen->addChild(middle);
    engine::Size design = engine::Director::getInstance()->getWinSize();
    engine::Sprite* art = createScreenSprite("my assets/images/ilustra-" + std::to_string(illustration) +
                                             kit::getResolutionSuffix() + ".png");
    // Anchored at its bottom centre, so the picture's lower edge stays at height 50 whatever its
    // size.
    art->setAnchorPoint({0.5f, 0});
    art->setPosition(design.width * 0.5f, 50);
    art->setName(LOADER_ILLUSTRATION_NAME);
    screen->addChild(art);
}

void applyScreenParams(engine::Node* screen, const pugi::xml_node& params) {
    for (pugi::xml_node param : params.children()) {
        std::string name = param.attribute("name").value();
        // The value is converted before the name is looked at, so ignored params go through the
        // conversion too.
        engine::Color3B color = kit::strToColor3B(param.attribute("value").value());
        if (name == "bgColor") {
            addScreenFill(screen, color);
        } else if (name == "bgColor1") {
            Callbacks::changeBgColor1(color);
        } else if (name == "bgColor2") {
            Callbacks::changeBgColor2(color);
        }
    }
}
