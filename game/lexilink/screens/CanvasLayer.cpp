/*
 * Draws the crossword and answers guesses, hints and touches on it. The words are laid out first;
 * the grid then takes its size and scale from the layout, with one sprite and one empty label per
 * position, whether or not a word runs through it. BoardAnswers decides which cells a guess or
 * hint changes, and this code turns them into letters and bounces and reports uncovered ones to
 * the play controller. The magnifier scales and moves the whole layer, so the cells keep their
 * places inside it.
 */
#include "lexilink/screens/CanvasLayer.h"

#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/label/Label.h"
#include "engine/sprites/Sprite.h"
#include "kit/Conversions.h"
#include "kit/ImageManager.h"
#include "lexilink/BoardMagnifier.h"
#include "lexilink/screens/ChallengeAssets.h"
#include "lexilink/screens/LetterLabel.h"
#include "lexilink/screens/PlayController.h"
#include "lexilink/screens/TouchHandlers.h"

namespace lexiLink {

namespace {
constexpr float CELL_PITCH = 25;
constexpr float CELL_SCALE = 0.9f;
const engine::Vec2 BOARD_POSITION(240, 240);
// In the cell's own units, before CELL_SCALE: 12.5 across, half the pitch, lands 11.25 from the
// cell's left edge.
const engine::Vec2 LABEL_POSITION(12.5f, 16.25f);
const engine::Color3B HINT_COLOR(255, 200, 0);

engine::Vec2 toVec2(Words::Position position) {
    return {position.x, position.y};
}
}  // namespace

// _answers is built from _layout, so _layout must stay declared before it: members are initialised
// in the order of their declaration, not of this list.
CanvasLayer::CanvasLayer()
    : _layout([] { PlayController::getInstance()->sumLettersToAnswerCount(); }), _answers(_layout) {}

CanvasLayer* CanvasLayer::create(const std::vector<std::u32string>& words) {
    auto* layer = new CanvasLayer();
    // Must come before init, which builds the grid from the layout's columns, rows and scale.
    layer->_layout.layOut(words);
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool CanvasLayer::init() {
    if (!Layer::init()) return false;
    if (buildPending != 0) buildGrid();
    return true;
}

void CanvasLayer::buildGrid() {
    buildPending = 0;
    _columns = _layout.getColumns();
    _rows = _layout.getRows();
    baseScale = _layout.getScale();
    setScale(baseScale);
    setPosition(BOARD_POSITION);
    setAnchorPoint({0, 0});
    setName("canvas");

    cellHolder = engine::Layer::create();
    // Shifts the grid by half its size so that its middle lies on the layer's origin, the point
    // the layer scales about. With 10 columns the cells start at x = -125 and end at 125.
    cellHolder->setPosition(-CELL_PITCH / 2 * static_cast<float>(_columns),
                            -CELL_PITCH / 2 * static_cast<float>(_rows));
    addChild(cellHolder);

    const engine::BMFont font = LetterLabel::font();
    for (int row = 0; row < _rows; ++row) {
        for (int column = 0; column < _columns; ++column) {
            engine::Sprite* cell = engine::Sprite::create();
            cell->setName("cel-r" + kit::intToStr(row) + "-c" + kit::intToStr(column));
            cell->setPosition(CELL_PITCH * static_cast<float>(column), CELL_PITCH * static_cast<float>(row));
            cell->setScale(CELL_SCALE);
            cell->setAnchorPoint({0, 0});
            cellHolder->addChild(cell);
            engine::Label* label = LetterLabel::create(font, "");
            label->setName("label");
            label->setPosition(LABEL_POSITION);
            cell->addChild(label);
            // Each cell and its label are stored at the same index of the two lists, row *
            // _columns + column; cellAt and labelAt rely on this order.
            _cells.push_back(cell);
            _labels.push_back(label);
        }
    }
    // Needs every cell in place. Positions that belong to no word keep a sprite without an image.
    for (const auto& entry : _layout.getWords()) addWordToCanvas(entry.first);
    if (BoardMagnifier::hasMagnifier(baseScale)) _magnifier = registerTouchHandlers(this);
}

engine::Sprite* CanvasLayer::cellAt(Words::Position position) const {
    const int row = _layout.getRowOfPosition(position);
    const int column = _layout.getColumnOfPosition(position);
    // Checked before the index is formed: a column past the right edge would otherwise land in the
    // next row. In a grid of 7 columns, row 2 and column 3 give index 17.
    if (row < 0 || row >= _rows || column < 0 || column >= _columns) return nullptr;
    return _cells[static_cast<std::size_t>(row * _columns + column)];
}

engine::Label* CanvasLayer::labelAt(Words::Position position) const {
    const int row = _layout.getRowOfPosition(position);
    const int column = _layout.getColumnOfPosition(position);
    if (row < 0 || row >= _rows || column < 0 || column >= _columns) return nullptr;
    return _labels[static_cast<std::size_t>(row * _columns + column)];
}

void CanvasLayer::addWordToCanvas(int index) {
    const auto found = _layout.getWords().find(index);
    if (found == _layout.getWords().end()) return;
    for (const Words::Position& position : BoardAnswers::cellsOf(found->second)) {
        if (engine::Sprite* cell = cellAt(position))
            kit::ImageManager::getInstance()->showImage(cell, ChallengeAssets::LETTER_TILE);
    }
}

// Grows the label to 1.8 and settles it at 1.1, so a letter that has bounced stays slightly larger
// than one that has not.
void CanvasLayer::bounce(engine::Label* label) {
    label->runAction(engine::EaseBackOut::create(
        engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.8f), engine::ScaleTo::create(0.7f, 1.1f))));
}

int CanvasLayer::onTryAnswer(const std::u32string& answer) {
    if (_layout.getWords().empty()) return BoardAnswers::RESULT_NOT_ON_BOARD;
    const BoardAnswers::Answer outcome = _answers.onTryAnswer(answer);
    // The word is recorded before its cells count down, so the last cell's completion finds it stored.
    if (outcome.firstTime) PlayController::getInstance()->addAnsweredWord(answer);
    for (const BoardAnswers::Cell& cell : outcome.cells) {
        engine::Label* label = labelAt(cell.position);
        if (label == nullptr) continue;
        // A cell that was already visible, say where an earlier word crosses, bounces too, but
        // only a newly uncovered one counts down and gets its letter.
        bounce(label);
        if (cell.uncovered) {
            PlayController::getInstance()->subLettersToAnswerCount();
            label->setString(cell.letter);
        }
    }
    return outcome.result;
}

void CanvasLayer::hint() {
    const std::optional<BoardAnswers::Cell> cell = _answers.hint();
    // Without a hidden cell there is nothing to show, and the count stays as it is.
    if (!cell) return;
    engine::Label* label = labelAt(cell->position);
    if (label == nullptr) return;
    bounce(label);
    label->setString(cell->letter);
    PlayController::getInstance()->subLettersToAnswerCount();
    label->setColor(HINT_COLOR);
}

engine::Vec2 CanvasLayer::validateTouchPosition(engine::Touch* touch) const {
    const engine::Vec2 location = touch->getLocation();
    return toVec2(BoardMagnifier::validateTouchPosition({location.x, location.y}));
}

bool CanvasLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // While one finger holds the magnifier, a second one is refused, so two touches cannot pull
    // the board to different places.
    if (PlayController::getInstance()->areUserActionsBlocked() || zoomed) return false;
    const engine::Vec2 target = validateTouchPosition(touch);
    if (!BoardMagnifier::isActive({target.x, target.y})) return false;
    zoomed = true;
    // The zoom multiplies the scale the layout chose, so a board already shrunk to fit grows in
    // proportion.
    runAction(engine::Spawn::create(
        engine::ScaleTo::create(BoardMagnifier::ZOOM_IN_SECONDS, BoardMagnifier::ZOOM * baseScale),
        engine::MoveTo::create(BoardMagnifier::ZOOM_IN_SECONDS, target)));
    return true;
}

void CanvasLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (PlayController::getInstance()->areUserActionsBlocked()) return;
    const engine::Vec2 target = validateTouchPosition(touch);
    // Outside the active rectangle the board keeps its last position; using the target there would
    // throw it to (0, 0).
    if (BoardMagnifier::isActive({target.x, target.y})) setPosition(target);
}

void CanvasLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    // A quick release can come while the zoom in still runs; left running, it would fight the zoom
    // out over the same scale and position.
    stopAllActions();
    zoomed = false;
    // The board returns to REST_POSITION, whereas buildGrid places it at BOARD_POSITION: the two
    // must agree, or the board would shift after its first zoom.
    runAction(engine::Spawn::create(
        engine::ScaleTo::create(BoardMagnifier::ZOOM_OUT_SECONDS, baseScale),
        engine::MoveTo::create(BoardMagnifier::ZOOM_OUT_SECONDS, toVec2(BoardMagnifier::REST_POSITION))));
}

void CanvasLayer::onTouchCancelled(engine::Touch*, engine::Event*) {}

}  // namespace lexiLink
