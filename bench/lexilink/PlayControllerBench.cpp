// The challenge's play controller on the sample word files, headless, as the game runs it on a 960 x 640 frame:
// `reset` for a typical level (en, level 1) and for the shipped level with the most board cells, and one drag
// over the wheel that spells a word and submits it. The counter "share_of_frame" is the time as a share of one
// 16.7 ms frame (printed with SI prefixes: 1.2m = 0.0012).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/Touch.h"
#include "engine/files/FileUtils.h"
#include "engine/text/Utf8.h"
#include "kit/ImageManager.h"
#include "kit/IntrusivePtr.h"
#include "kit/ResolutionSuffix.h"
#include "lexilink/CrosswordLayout.h"
#include "lexilink/Session.h"
#include "lexilink/WordFileParser.h"
#include "lexilink/screens/CanvasLayer.h"
#include "lexilink/screens/LetterLayer.h"
#include "lexilink/screens/LettersLayer.h"
#include "lexilink/screens/PlayController.h"
#include "shell/Language.h"
#include "support/HeadlessScreens.h"

namespace {

using lexiLink::PlayController;
using lexiLink::Session;

// Times the play controller's reset and a full drag over the letter wheel. A Level names what to
// play: start prepares the headless screens and the atlas, play selects the level in the session,
// and the controller singleton then builds its board from that shared state. largestLevel finds
// its candidate by laying out each level's words and counting cells. The reset benchmarks include
// emptying the autorelease pool in their time, while the drag benchmark pauses the clock for setup
// and cleanup.
struct Level {
    std::string language;
    std::string country;
    int level = 0;
    int cells = 0;
};

void start() {
    benchsupport::startHeadlessScreens(BRIVO_ASSETS);
    kit::ImageManager::getInstance()->loadAtlas(
        "dailyChallenges/lexiLink/images/play" + kit::getResolutionSuffix() + ".plist", "play-images");
}

// The level is chosen last, after the language is set and the session reset, so neither step comes
// after the choice.
void play(const Level& level) {
    Language::getInstance()->setLanguage(level.language, level.country);
    Session::getInstance()->reset();
    Session::getInstance()->setCurrentLevel(Session::CURRENT_DAILY, {0, level.level});
}

// The shipped level whose board has the most cells, over every language.
Level largestLevel() {
    Level largest;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const auto& [language, country] :
         std::vector<std::pair<std::string, std::string>>{{"en", "US"}, {"es", "ES"}, {"pt", "BR"}}) {
        const std::string folder = "dailyChallenges/lexiLink/words/" + language;
        const std::string group = files->getStringFromFile(folder + "/group.txt");
        const std::string words = files->getStringFromFile(folder + "/words.txt");
        int lines = 0;
        // A level is one line ended by a newline, so the newline count is the number of levels,
        // numbered from 0. A last line without its newline would not be counted.
        for (char byte : group) lines += byte == '\n';
        for (int level = 0; level < lines; ++level) {
            int cells = 0;
            // The layout calls this once per cell, so the counter must start at 0 for each level.
            lexiLink::CrosswordLayout layout([&cells] { ++cells; });
            std::vector<std::u32string> shown;
            for (const std::string& word :
                 lexiLink::Words::parseWords(words, lexiLink::Words::parseLevel(group, level, language))) {
                std::u32string text;
                // The layout works on one char32_t per letter. Counted in UTF-8 bytes, a letter
                // such as Ñ would be two.
                engine::utf8ToUtf32(word, text);
                shown.push_back(text);
            }
            layout.layOut(shown);
            // The strict comparison keeps the first level found on a tie, in the order en, es, pt.
            if (cells > largest.cells) largest = {language, country, level, cells};
        }
    }
    return largest;
}

// What replacing the play scene does to the level's board and wheel before the next reset lets them go: their
// actions (the opening shuffle) stop, so nothing but the controller holds them. Without it every level would
// stay alive and leave its listeners behind.
void leaveLevel() {
    PlayController* controller = PlayController::getInstance();
    if (engine::Node* board = controller->getCanvasLayer()) board->cleanup();
    if (engine::Node* wheel = controller->getLettersLayer()) wheel->cleanup();
}

void measureReset(benchmark::State& state, const Level& level) {
    start();
    play(level);
    for (auto _ : state) {
        state.PauseTiming();
        leaveLevel();
        state.ResumeTiming();
        PlayController::getInstance()->reset(Session::CURRENT_DAILY);
        benchmark::DoNotOptimize(PlayController::getInstance()->getCanvasLayer());
        engine::AutoreleasePool::getInstance().clear();
    }
    state.SetLabel(level.language + " level " + std::to_string(level.level) + ", " +
                   std::to_string(PlayController::getInstance()->getLettersToAnswerCount()) + " cells");
    state.counters["share_of_frame"] = benchmark::Counter(
        benchsupport::FRAME_SECONDS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void resetTypicalLevel(benchmark::State& state) {
    measureReset(state, {"en", "US", 1, 0});
}

void resetLargestLevel(benchmark::State& state) {
    // The search reads word files through FileUtils, so the assets must be set up before it.
    // measureReset then calls start again.
    start();
    measureReset(state, largestLevel());
}

// A finger on the centre of each letter of the level's first word, in turn, then lifted: the word is found.
void dragAndSubmit(benchmark::State& state) {
    start();
    play({"en", "US", 1, 0});
    PlayController* controller = PlayController::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        leaveLevel();
        Session::getInstance()->setCurrentLevel(Session::CURRENT_DAILY, {0, 1});
        controller->reset(Session::CURRENT_DAILY);
        lexiLink::LettersLayer* wheel = controller->getLettersLayer();
        std::vector<engine::Vec2> path;
        std::vector<lexiLink::LetterLayer*> used;
        const std::u32string word = controller->getCurrentWords().front();
        for (char32_t letter : word) {
            for (lexiLink::LetterLayer* layer : wheel->getLetterLayers()) {
                const bool free = std::find(used.begin(), used.end(), layer) == used.end();
                if (free && layer->getLetter() == std::string(1, static_cast<char>(letter))) {
                    used.push_back(layer);
                    path.push_back(layer->convertToWorldSpace({2.5f, 0}));
                    break;
                }
            }
        }
        kit::IntrusivePtr<engine::Touch> finger(engine::Touch::create(1, path.front(), path.front()));
        state.ResumeTiming();
        wheel->onTouchBegan(finger.get(), nullptr);
        for (const engine::Vec2& point : path) {
            finger->moveTo(point, point);
            wheel->onTouchMoved(finger.get(), nullptr);
        }
        wheel->onTouchEnded(finger.get(), nullptr);
        state.PauseTiming();
        engine::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(controller->getLettersToAnswerCount()) + " cells left after the word");
    state.counters["share_of_frame"] = benchmark::Counter(
        benchsupport::FRAME_SECONDS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(resetTypicalLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(resetLargestLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(dragAndSubmit)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
