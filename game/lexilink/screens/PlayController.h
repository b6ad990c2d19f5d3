#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit/IntrusivePtr.h"
#include "kit/Singlton.h"
#include "lexilink/LettersToAnswer.h"
#include "lexilink/Session.h"

namespace engine {
class Scene;
}

namespace lexiLink {

class CanvasLayer;
class LettersLayer;

// The level being played: its words, board and wheel, the count of board cells still hidden, what a found word
// earns, and what completing the level leads to. Blocks the player's input while a level ends or the screen is
// left. Main thread only.
class PlayController : public kit::Singlton<PlayController> {
public:
    // Loads the track's current level and builds its board and wheel (not yet added to any scene).
    void reset(Session::CURRENT track);
    std::vector<std::u32string> getCurrentWords() const { return currentWords; }
    // Shows again the words found in an earlier visit of the level, without sound or credit; not on the tutorial.
    void revealCurrentWords();
    // The first level of the daily track.
    bool isTutorialMode() const;
    // The board's answer code, or 0 when replaying: a found word that uncovered cells plays its sound and earns
    // a credit.
    int onTryAnswer(const std::u32string& word, bool replay);

    void sumLettersToAnswerCount() { lettersToAnswer.sumLettersToAnswerCount(); }
    // The last hidden cell completes the level.
    void subLettersToAnswerCount();
    int getLettersToAnswerCount() const { return lettersToAnswer.count(); }
    void addAnsweredWord(const std::u32string& word);

    void blockUserActions() { blocked = true; }
    void unblockUserActions() { blocked = false; }
    bool areUserActionsBlocked() const { return blocked; }

    // Shows the victory on `scene` when the level completed while it was being built (every word already stored
    // as found), since no play scene was on screen then; nothing otherwise.
    void showWaitingVictory(engine::Scene* scene);

    // Held here until the play scene adds them; null before the first reset.
    CanvasLayer* getCanvasLayer() const { return _canvas.get(); }
    LettersLayer* getLettersLayer() const { return _letters.get(); }
    Session::CURRENT getTrack() const { return track; }

    void shuffle();
    void hint();
    // Run the running scene's "onZoomInLetters" / "onZoomOutLetters" while the level is being played.
    void zoomInLetters();
    void zoomOutLetters();

private:
    friend class kit::Singlton<PlayController>;
    PlayController();
    ~PlayController() override;

    // The board's answer and, for a found word, its sound and credit.
    int answer(const std::u32string& word, bool replay);
    void completeLevel();
    // The victory popup on `scene` and its "onCongrats".
    static void showVictory(engine::Scene* scene);
    void logProblems(std::pair<int, int> level);
    static void runSceneEvent(const std::string& name);

    std::vector<std::u32string> currentWords;
    Session::CURRENT track = Session::CURRENT_DAILY;
    LettersToAnswer lettersToAnswer;
    kit::IntrusivePtr<CanvasLayer> _canvas;
    kit::IntrusivePtr<LettersLayer> _letters;
    bool blocked = false;
    // True while `reset` builds the level.
    bool building = false;
    // The level completed while it was being built; its victory waits for the play scene.
    bool victoryWaiting = false;
};

}  // namespace lexiLink
