#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/Callbacks.h"
#include "engine/events/EventKeyboard.h"
#include "engine/nodes/Layer.h"
#include "kit/IntrusivePtr.h"
#include "kit/NodeExt.h"
#include "quiz/IconInfo.h"
#include "quiz/KeyboardKeys.h"
#include "quiz/SelectOptions.h"
#include "quiz/TutorialLetters.h"
#include "quiz/TypedAnswer.h"

namespace engine {
class Event;
class Label;
class Menu;
class MenuItem;
class Scene;
class Sprite;
}  // namespace engine

class ScreenNodes;

// The screen on which one quiz question is played: its picture, text or audio, its keyboard or options, the
// credits with hints, skip and rewarded video, and the right or wrong outcome that leads to the next screen.
// Every question gets a fresh scene.
class PlayScene : public engine::Layer, public kit::NodeExt {
public:
    static constexpr const char* NOT_SUPPORTED_TYPE_ERROR = "not supported type";
    static constexpr int ICONS_PER_LEVEL = 50;
    // Between the outcome and the next screen.
    static constexpr float OUTCOME_DELAY = 1.0f;
    static constexpr float FADE_DURATION = 1.0f;

    // The level being played (from 1) and the auto-play switch; read by every scene built afterwards.
    static int _level;
    static bool _autoPlayMode;

    // The question's scene in the kit's screen wrapper. Throws std::runtime_error with the start-up error
    // ("levelInfo can't empty", "not supported type"); no scene is made then.
    static engine::Scene* createScene(int level, bool autoPlay);
    // Replaces the running scene through a fade by the play scene of a level; a start-up error is logged and
    // the running scene stays. False then.
    static bool openLevel(int level, bool autoPlay);

    bool init() override;
    void onEnter() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);
    kit::MenuCallback get_callback_by_description(const std::string& text) override;

    // Presentations and answer areas.
    void makeQuestionTypeImage();
    void makeQuestionTypeText();
    void makeQuestionTypeAudio();
    std::string makeKeyboard();
    void makeSelectOptions(int count);
    void playLevelAudioCallback();

    // Typed answers.
    void letterHitCallback(engine::Ref* key);
    void hitBackspace();
    void checkAnswer(const std::string& text);
    void positionateTutoriaHandOnLetter(int n);
    // Multiple choice.
    void checkSelectedOption(const std::string& name);

    // Credits, hints and rewarded video.
    void displayUserCredits(int credits);
    void updateUserCredits(int credits);
    void showHint(const std::string& text);
    void hideHint();
    void rewardedVideoStepListener(Callbacks::REWARDED_VIDEO_STEP step);

    // Outcomes and leaving.
    void showRight();
    void showWrong();
    void resetScene(bool answered);

    // Auto-play.
    void robotInit(const std::string& letters);
    void robotAction(float delay, const std::string& text);
    void robotActionCallback(const std::string& text);

    const IconInfo& getIconInfo() const { return question; }
    int getQuestionIndex() const { return questionIndex; }
    bool isLeaving() const { return leaving; }
    bool isPopupOpen() const { return popupOpen; }
    bool isAnswerLocked() const { return answerLocked; }
    const std::string& getCorrectOptionName() const { return correctOptionName; }
    engine::Sprite* getTutorialHand() const { return tutorialHand; }

protected:
    PlayScene();
    ~PlayScene() override;

private:
    // Start-up steps.
    void setBackgroundColours();
    void loadQuestion();
    void loadSceneFile();
    void makeAnswerArea(std::string& typingLetters);
    void makePresentation();
    void showLabels();
    void checkRewardedVideo();
    void setUpTutorial();

    std::string packPath(const std::string& relative) const;
    void recordRight();
    void recordWrong();
    void showInterstitial();
    void leaveForLevels();
    void showFloatingCredits();
    void setPopupShown(const std::string& popup, bool shown);
    void showHelp();
    void buyHint(int hint);
    void skip();
    engine::Label* answerLabel() const;
    engine::Menu* keyboard() const;
    engine::MenuItem* keyFor(const std::string& letter) const;
    // The first key of the keyboard showing `character` that a tap would press now; null when none.
    engine::MenuItem* pressableKeyFor(const std::string& character) const;
    bool blocked() const { return popupOpen || leaving || answerLocked; }

    IconInfo question;
    int questionIndex = 0;
    bool leaving = false;
    bool popupOpen = false;
    bool answerLocked = false;
    std::vector<kit::IntrusivePtr<engine::MenuItem>> typedKeys;
    std::string correctOptionName;
    int tutorialSkip = 0;
    // A child of the scene while set.
    engine::Sprite* tutorialHand = nullptr;

    std::unique_ptr<ScreenNodes> nodes;
    std::optional<TypedAnswer> typedAnswer;
    // The keys of a typed question, as the keyboard menu shows them.
    std::optional<KeyboardKeys> keyboardKeys;
    std::optional<TutorialLetters> tutorialLetters;
};
