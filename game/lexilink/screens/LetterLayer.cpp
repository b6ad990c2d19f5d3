/*
 * Shows one letter of the wheel and the line that leaves it. The owner of the ring decides which
 * letters are chained and calls highlight, connectTo and unhighlight; the letter itself only tests
 * touches against its square and, while `connecting` is set, redraws its line to the moving
 * finger. Dot, line and touch square share one centre, `centerX` to the right of the layer's
 * origin.
 */
#include "lexilink/screens/LetterLayer.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/draw/DrawNode.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "lexilink/LetterRing.h"
#include "lexilink/screens/LetterLabel.h"
#include "lexilink/screens/PlayController.h"
#include "lexilink/screens/TouchHandlers.h"

namespace lexiLink {

namespace {
const engine::Color4F LINE_COLOR(1.0f, 0.75f, 0.2f, 1.0f);
constexpr float LINE_RADIUS = 2.5f;
constexpr float LABEL_SCALE = 1.3f;
}  // namespace

LetterLayer* LetterLayer::create(const std::string& letter, int letterCount) {
    auto* layer = new LetterLayer();
    return engine::autoreleaseIfInitialised(layer, layer->initWithLetter(letter, letterCount));
}

bool LetterLayer::initWithLetter(const std::string& letter, int letterCount) {
    if (!Layer::init()) return false;
    // A letter is no full-screen layer: it turns about its own origin, where its holder puts it.
    setContentSize({0, 0});
    connecting = false;
    setName("letter");
    registerTouchHandlers(this);

    _highlight = engine::DrawNode::create(2);
    _highlight->setName("highlight");
    _highlight->drawDot({0, 0}, LetterRing::dotRadius(letterCount), LINE_COLOR);
    _highlight->setVisible(false);
    _highlight->setPositionX(centerX);
    addChild(_highlight);

    _connector = engine::DrawNode::create();
    _connector->setName("connector");
    _connector->setVisible(false);
    _connector->setGlobalZOrder(0);
    addChild(_connector);

    _label = LetterLabel::create(letter);
    _label->setName("label");
    // Above the connector's global order of 0, so lines coming from other letters pass under this
    // one's text too.
    _label->setGlobalZOrder(1);
    _label->setScale(LABEL_SCALE);
    // Centred on the dot, where the touch square is centred too.
    _label->setPosition(centerX, 0);
    addChild(_label);
    return true;
}

const std::string& LetterLayer::getLetter() const {
    return _label->getString();
}

bool LetterLayer::isHighlighted() const {
    return _highlight->isVisible();
}

bool LetterLayer::isTouchOnMe(engine::Touch* touch) const {
    // In the letter's own space the test stays the same wherever the ring has turned or scaled the
    // letter.
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    const float half = LetterRing::TOUCH_HALF_SIDE;
    return point.x >= centerX - half && point.x <= centerX + half && point.y >= -half && point.y <= half;
}

void LetterLayer::drawConnectorTo(const engine::Vec2& target) {
    _connector->clear();
    _connector->drawSegment({centerX, 0}, target, LINE_RADIUS, LINE_COLOR);
}

void LetterLayer::connectTo(engine::Node* node) {
    // The two letters sit in differently turned holders, so the other origin is brought over
    // through world space. Adding centerX then reaches its dot, because both letters stand upright
    // and their axes run parallel.
    engine::Vec2 target = convertToNodeSpace(node->convertToWorldSpace({0, 0}));
    target.x += centerX;
    // From here on onTouchMoved leaves the line alone; otherwise the next move would pull it back
    // to the finger.
    connecting = false;
    drawConnectorTo(target);
}

// With `followFinger` false the connector's visibility is not touched: on a letter not chained
// before it stays hidden, so the moves it still follows show no line.
void LetterLayer::highlight(bool followFinger) {
    connecting = true;
    _highlight->setVisible(true);
    if (followFinger) {
        _connector->clear();
        _connector->setVisible(true);
    }
}

void LetterLayer::unhighlight() {
    connecting = false;
    _highlight->setVisible(false);
    _connector->clear();
    _connector->setVisible(false);
}

bool LetterLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return !PlayController::getInstance()->areUserActionsBlocked();
}

void LetterLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (connecting) drawConnectorTo(convertTouchToNodeSpace(touch));
}

void LetterLayer::onTouchEnded(engine::Touch*, engine::Event*) {}

void LetterLayer::onTouchCancelled(engine::Touch*, engine::Event*) {}

}  // namespace lexiLink
