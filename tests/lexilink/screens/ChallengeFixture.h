#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "LogCapture.h"
#include "PortugueseStore.h"
#include "ScrambledFile.h"
#include "app/GameNavigation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/files/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/storage/UserDefault.h"
#include "engine/textures/TextureCache.h"
#include "kit/ImageManager.h"
#include "lexilink/EncryptDecrypt.h"
#include "lexilink/screens/LetterLayer.h"
#include "lexilink/screens/LettersLayer.h"
#include "lexilink/screens/PlayController.h"
#include "lexilink/screens/PlayScene.h"

namespace lexitest {

// The challenge on the headless engine: Portuguese selected, the fixture scene files, sheet and sounds, and word
// files written for the case.
class ChallengeFixture : public ::testing::Test {
protected:
    ChallengeFixture() {
        GameNavigation::install();
        engine::FileUtils::getInstance()->addSearchPath(BRIVO_FIXTURES);
        auto owned = std::make_unique<engine::HeadlessAudioBackend>();
        audio = owned.get();
        engine::AudioEngine::setBackend(std::move(owned));
        kit::ImageManager::getInstance()->loadAtlas("dailyChallenges/lexiLink/images/play.plist", "play-images");
    }
    ~ChallengeFixture() override {
        engine::AudioEngine::end();
        engine::TextureCache::destroyInstance();
    }

    // One level per entry, each a list of plain (Latin-1) words; the words file holds every word once, in order.
    void writeLevels(const std::vector<std::vector<std::string>>& levels) {
        std::vector<std::string> lines;
        std::string group;
        for (const auto& level : levels) {
            std::string line;
            for (const std::string& word : level) {
                line += (line.empty() ? "" : ";") + std::to_string(lines.size());
                lines.push_back(word);
            }
            group += line + "\n";
        }
        writeWordFiles(group, lines);
    }
    void writeWordFiles(const std::string& group, const std::vector<std::string>& wordLines) {
        store.folders.writeAsset("dailyChallenges/lexiLink/words/pt/group.txt", group);
        store.folders.writeAsset("dailyChallenges/lexiLink/words/pt/words.txt",
                                 testsupport::scrambledFile<lexiLink::EncryptDecrypt>(wordLines));
    }
    void storeLevel(int level) {
        lexiLink::Session::getInstance()->setCurrentLevel(lexiLink::Session::CURRENT_DAILY, {0, level});
    }

    // Runs a fresh play scene of the daily track and lets it enter.
    lexiLink::PlayScene* startPlay() {
        kit::IntrusivePtr<lexiLink::PlayScene> scene = lexiLink::PlayScene::create(lexiLink::Session::CURRENT_DAILY);
        headless.start(scene.get());
        return scene.get();
    }

    lexiLink::PlayController* controller() const { return lexiLink::PlayController::getInstance(); }
    lexiLink::LettersLayer* wheel() const { return controller()->getLettersLayer(); }

    // The world point of the centre of the wheel's letter showing `letter`, skipping the first `skip` of them.
    engine::Vec2 letterPoint(const std::string& letter, int skip = 0) const {
        for (lexiLink::LetterLayer* layer : wheel()->getLetterLayers()) {
            if (layer->getLetter() == letter && skip-- == 0) return layer->convertToWorldSpace({2.5f, 0});
        }
        ADD_FAILURE() << "no letter " << letter;
        return {};
    }

    // Text of the board cell at display row and column.
    std::string cellText(engine::Node* board, int row, int column) const {
        engine::Node* cell =
            board->getChildren().front()->getChildByName("cel-r" + std::to_string(row) + "-c" + std::to_string(column));
        if (cell == nullptr) return "<none>";
        return static_cast<engine::Label*>(cell->getChildByName("label"))->getString();
    }

    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const auto& record : audio->records()) {
            if (record.call != engine::HeadlessAudioBackend::Call::PLAY) continue;
            const std::string& path = record.path;
            const auto slash = path.rfind('/');
            names.push_back(path.substr(slash + 1));
        }
        return names;
    }

    engine::UserDefault* defaults() const { return engine::UserDefault::getInstance(); }

    testsupport::PortugueseStore store;
    testsupport::HeadlessEngine headless;
    testsupport::LogCapture log;
    engine::HeadlessAudioBackend* audio = nullptr;
};

}  // namespace lexitest
