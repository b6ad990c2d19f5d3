#include "lexilink/screens/PlayController.h"

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/UserDefault.h"
#include "kit/Audio.h"
#include "kit/NodeExt.h"
#include "lexilink/ChallengeRewards.h"
#include "lexilink/WordsFile.h"
#include "lexilink/screens/CanvasLayer.h"
#include "lexilink/screens/ChallengeAssets.h"
#include "lexilink/screens/LettersLayer.h"
#include "lexilink/screens/VictoryPopup.h"
#include "shell/Language.h"

namespace lexiLink {

PlayController::PlayController() = default;
PlayController::~PlayController() = default;

void PlayController::reset(Session::CURRENT newTrack) {
    kit::Audio::stopBG();
    track = newTrack;
    lettersToAnswer.reset();
    // Open before the build, as a level whose words were all found already completes in it, and stays closed.
    blocked = false;
    victoryWaiting = false;
    building = true;
    const std::pair<int, int> level = Session::getInstance()->getCurrentLevel(track);
    Words::File* file = Words::File::getInstance();
    currentWords = file->readWords(file->readLevel(level));
    logProblems(level);
    // The board first: the wheel replays the stored answers on it as it is made.
    _letters.reset();
    _canvas = kit::IntrusivePtr<CanvasLayer>(CanvasLayer::create(currentWords));
    _letters = kit::IntrusivePtr<LettersLayer>(LettersLayer::create(currentWords));
    building = false;
}

void PlayController::logProblems(std::pair<int, int> level) {
    // One line for the whole level: the screen still shows what it can.
    std::string text;
    for (const Words::LevelProblem& problem : Words::File::getInstance()->checkLevel(level)) {
        text += (text.empty() ? "" : "; ") + Words::File::placeOf(problem) + ": " + problem.message;
    }
    if (!text.empty()) engine::log("challenge level %d: %s", level.second, text.c_str());
}

void PlayController::revealCurrentWords() {
    if (isTutorialMode()) return;
    for (const std::u32string& word : Session::getInstance()->getAnsweredWords(track)) onTryAnswer(word, true);
}

bool PlayController::isTutorialMode() const {
    return Session::getInstance()->getCurrentLevel(Session::CURRENT_DAILY) == std::make_pair(0, 0);
}

int PlayController::onTryAnswer(const std::u32string& word, bool replay) {
    int result = 0;
    // The found word, its credit and the completion it may bring land together: a crash between them would leave
    // a level stored as found whole but not completed.
    engine::UserDefault::getInstance()->writeGroup([&] { result = answer(word, replay); });
    return result;
}

int PlayController::answer(const std::u32string& word, bool replay) {
    const int result = _canvas ? _canvas->onTryAnswer(word) : BoardAnswers::RESULT_NOT_ON_BOARD;
    if (replay) return 0;
    if (result != BoardAnswers::RESULT_NEW_CELLS) return result;
    kit::Audio::playFx(ChallengeAssets::HIT_SOUND);
    ChallengeRewards::rewardFoundWord();
    return result;
}

void PlayController::subLettersToAnswerCount() {
    if (lettersToAnswer.subLettersToAnswerCount()) completeLevel();
}

void PlayController::addAnsweredWord(const std::u32string& word) {
    Session::getInstance()->addAnsweredWord(track, word);
}

void PlayController::completeLevel() {
    blocked = true;
    const std::int64_t now = static_cast<std::int64_t>(engine::WallClock::now());
    ChallengeRewards::completeLevel(track, now, Language::getInstance()->getLanguageCode(),
                                    Words::File::getInstance()->levelCount());
    // While the level is being built its play scene is not on screen yet.
    if (building) {
        victoryWaiting = true;
        return;
    }
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) showVictory(scene);
}

void PlayController::showWaitingVictory(engine::Scene* scene) {
    if (!victoryWaiting) return;
    victoryWaiting = false;
    showVictory(scene);
}

void PlayController::showVictory(engine::Scene* scene) {
    VictoryPopup::create(scene);
    if (auto* screen = dynamic_cast<kit::NodeExt*>(scene)) screen->runEvent("onCongrats");
}

void PlayController::shuffle() {
    if (_letters) _letters->shuffle();
}

void PlayController::hint() {
    if (_canvas) _canvas->hint();
}

void PlayController::runSceneEvent(const std::string& name) {
    if (auto* screen = dynamic_cast<kit::NodeExt*>(engine::Director::getInstance()->getRunningScene())) {
        screen->runEvent(name);
    }
}

void PlayController::zoomInLetters() {
    if (!blocked) runSceneEvent("onZoomInLetters");
}

void PlayController::zoomOutLetters() {
    if (!blocked && lettersToAnswer.count() >= 1) runSceneEvent("onZoomOutLetters");
}

}  // namespace lexiLink
