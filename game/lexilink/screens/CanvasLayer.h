#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/nodes/Layer.h"
#include "lexilink/BoardAnswers.h"
#include "lexilink/CrosswordLayout.h"

namespace engine {
class Event;
class EventListener;
class Label;
class Sprite;
class Touch;
}  // namespace engine

namespace lexiLink {

// The board of a level: the crossword's cells as tiles whose letters show once a word through them is found,
// hints, and the magnifier that enlarges a large board under the finger. Tells the play controller about every
// cell it uncovers and every word found the first time.
class CanvasLayer : public engine::Layer {
public:
    // Lays the words out (the play controller counts each new cell) and builds the grid; null when the engine
    // cannot make a layer.
    static CanvasLayer* create(const std::vector<std::u32string>& words);

    // Builds the grid on the first call only.
    bool init() override;
    // Gives the cells of the word of `index` their tile; nothing for a word without a place.
    void addWordToCanvas(int index);
    // 1 when the answer is a board word that uncovered a cell, 3 when its cells were all visible, 2 otherwise.
    int onTryAnswer(const std::u32string& answer);
    // Uncovers the first hidden letter in word and letter order, coloured; nothing when all are visible.
    void hint();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    // Where the board goes so the touched point stays under the finger at double scale; (0, 0) outside the
    // active rectangle.
    engine::Vec2 validateTouchPosition(engine::Touch* touch) const;

    const CrosswordLayout& getLayout() const { return _layout; }
    float getBaseScale() const { return baseScale; }
    bool isZoomed() const { return zoomed; }
    bool hasMagnifier() const { return _magnifier != nullptr; }

private:
    CanvasLayer();

    void buildGrid();
    // The label of the cell showing board position `position`; null outside the grid.
    engine::Label* labelAt(Words::Position position) const;
    engine::Sprite* cellAt(Words::Position position) const;
    static void bounce(engine::Label* label);

    CrosswordLayout _layout;
    BoardAnswers _answers;
    float buildPending = 1.0f;
    float baseScale = 1;
    bool zoomed = false;
    // Children of cellHolder, row by row from the lowest; the holder owns them.
    engine::Layer* cellHolder = nullptr;
    std::vector<engine::Sprite*> _cells;
    std::vector<engine::Label*> _labels;
    int _columns = 0;
    int _rows = 0;
    // Owned by the event dispatcher; null on a board small enough to read without it.
    engine::EventListener* _magnifier = nullptr;
};

}  // namespace lexiLink
