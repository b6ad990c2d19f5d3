#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFolders.h"
#include "HeadlessEngine.h"
#include "LogCapture.h"
#include "PlayingMusic.h"
#include "RecordingHostChannel.h"
#include "app/GameNavigation.h"
#include "bridge/Callbacks.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/view/HeadlessGLView.h"
#include "kit/ScreenScene.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"
#include "quiz/EncryptDecrypt.h"
#include "quiz/screens/PlayScene.h"
#include "shell/Language.h"

namespace quiztest {

// The quiz screens on the real headless engine: the fixture pack "main" (tests/quiz/screens/fixtures) copied into a
// fresh asset root, a recording host and audio backend, English selected. Values lines are written per case.
class QuizScreenFixture : public ::testing::Test {
protected:
    QuizScreenFixture() {
        GameNavigation::install();
        std::filesystem::copy(QUIZ_FIXTURES, folders.assets(), std::filesystem::copy_options::recursive);
        auto owned = std::make_unique<engine::HeadlessAudioBackend>();
        audio = owned.get();
        engine::AudioEngine::setBackend(std::move(owned));
        Callbacks::setHostChannel(&host);
        Language::getInstance()->setLanguage("en", "US");
        session()->currentPack = "main";
        PackConfig::getInstance()->loadWithCurrentPack();
    }
    ~QuizScreenFixture() override {
        Callbacks::setHostChannel(nullptr);
        engine::AudioEngine::end();
    }

    static Session* session() { return Session::getInstance(); }

    // A new player's progress in the same process: no pack counted, default credits, no score.
    static void resetProgress() {
        session()->setAndSave(session()->packs, session()->packsKey, picojson::value(picojson::object()));
        session()->setCredits(session()->defaultCredits);
        session()->setScore(0);
    }

    // Plain lines of the pack's enUS values file, stored scrambled as the game reads them.
    void writeQuestions(const std::vector<std::string>& lines) const {
        std::string file;
        for (const std::string& line : lines) {
            std::string scrambled = line;
            EncryptDecrypt::encrypt(scrambled.data());
            file += scrambled + "\n";
        }
        folders.writeAsset("packs/main/values/enUS.txt", file);
    }

    // `count` lines of one question each (fields from the "^" after the id), numbered from 1: line i holds the question
    // with id i + 1.
    void writeQuestionsLike(const std::string& fieldsAfterId, int count) const {
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i) lines.push_back(std::to_string(i + 1) + fieldsAfterId);
        writeQuestions(lines);
    }

    // The play scene of a level, running; null when it does not start (the error is in `startError`).
    PlayScene* startPlay(int level = 1, bool autoPlay = false) {
        engine::Scene* scene = nullptr;
        try {
            scene = PlayScene::createScene(level, autoPlay);
        } catch (const std::runtime_error& error) {
            startError = error.what();
            return nullptr;
        }
        headless.start(scene);
        return runningPlay();
    }

    // The main layer of the running scene when it is a play scene.
    static PlayScene* runningPlay() { return dynamic_cast<PlayScene*>(runningMainLayer()); }
    static engine::Node* runningMainLayer() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (auto* screen = dynamic_cast<kit::ScreenScene*>(running)) return screen->getMainLayer();
        return running;
    }

    // Runs a named callback as its button would.
    static void press(kit::NodeExt* screen, const std::string& callbackText) {
        kit::MenuCallback callback = screen->get_callback_by_description(callbackText);
        ASSERT_TRUE(callback) << callbackText;
        callback(nullptr);
    }

    // A tap on the node's centre, from a touch that may travel `drag` points upwards; one frame follows.
    void tap(const engine::Node* node, float drag = 0) {
        const engine::Vec2 at =
            node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2});
        touch(at, at + engine::Vec2(0, drag));
    }
    void touch(engine::Vec2 from, engine::Vec2 to) {
        engine::HeadlessGLView& view = headless.view();
        const engine::Vec2 start = view.convertDesignToFrame(from);
        const engine::Vec2 end = view.convertDesignToFrame(to);
        const int ids[] = {1};
        float xs[] = {start.x};
        float ys[] = {start.y};
        view.handleTouchesBegin(1, ids, xs, ys);
        xs[0] = end.x;
        ys[0] = end.y;
        view.handleTouchesMove(1, ids, xs, ys);
        view.handleTouchesEnd(1, ids, xs, ys);
        headless.frames(1);
    }

    static void pressBackKey() {
        engine::EventKeyboard released(engine::EventKeyboard::KeyCode::KEY_BACK, false);
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&released);
    }

    // Files played so far, relative to the asset root.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        const std::string root = folders.assets().string() + "/";
        for (const auto& record : audio->records()) {
            if (record.call != engine::HeadlessAudioBackend::Call::PLAY) continue;
            names.push_back(record.path.rfind(root, 0) == 0 ? record.path.substr(root.size()) : record.path);
        }
        return names;
    }

    // The music playing, relative to the asset root; "" when none.
    std::string music() const {
        const std::string path = testsupport::playingMusic(*audio);
        const std::string root = folders.assets().string() + "/";
        return path.rfind(root, 0) == 0 ? path.substr(root.size()) : path;
    }

    testsupport::GameFolders folders;
    testsupport::HeadlessEngine headless;
    testsupport::LogCapture log;
    RecordingHostChannel host;
    engine::HeadlessAudioBackend* audio = nullptr;
    std::string startError;
};

}  // namespace quiztest
