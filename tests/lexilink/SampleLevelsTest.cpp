#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/text/Utf8.h"
#include "lexilink/BoardAnswers.h"
#include "lexilink/CrosswordLayout.h"
#include "lexilink/LetterChain.h"
#include "lexilink/LetterRing.h"
#include "lexilink/LettersToAnswer.h"
#include "lexilink/ShuffleEngine.h"
#include "lexilink/TutorialGuide.h"
#include "lexilink/WordFileParser.h"

using namespace lexiLink;

namespace {
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Drags over the ring's letters of `word`, each letter at its centre, and forms the word.
std::u32string traced(const LetterRing& ring, const std::u32string& word) {
    LetterChain chain(ring);
    for (char32_t letter : word) {
        int target = -1;
        for (int candidate = 0; candidate < ring.size() && target < 0; ++candidate) {
            const auto& chained = chain.getSelection();
            const bool used = std::find(chained.begin(), chained.end(), candidate) != chained.end();
            if (!used && ring.shownCode(candidate) == letter) target = candidate;
        }
        if (target < 0) return U"";
        const LetterRing::Point origin = ring.letterOrigin(target, chain.holderScale());
        const LetterRing::Point centre = {origin.x + LetterRing::CENTER_X * chain.holderScale(), origin.y};
        if (chain.isEmpty()) {
            chain.begin(centre);
        } else {
            chain.move(centre);
        }
    }
    return chain.end();
}

const char* const LANGUAGES[] = {"en", "es", "pt"};

std::string wordsFolder(const std::string& language) {
    return std::string(BRIVO_SOURCE_ROOT) + "/assets/dailyChallenges/lexiLink/words/" + language;
}

// The words of a level as the word files give them, in shown capitals.
std::vector<std::u32string> levelWords(const std::string& language, const std::string& group, const std::string& words,
                                       int level) {
    std::vector<std::u32string> result;
    for (const std::string& shown : Words::parseWords(words, Words::parseLevel(group, level, language))) {
        std::u32string word;
        EXPECT_TRUE(engine::utf8ToUtf32(shown, word)) << shown;
        result.push_back(word);
    }
    return result;
}
}  // namespace

TEST(SampleLevels, EveryLevelIsCompletedByFormingItsWordsOnItsWheel) {
    for (const char* language : {"en", "es", "pt"}) {
        const std::string folder =
            std::string(BRIVO_SOURCE_ROOT) + "/assets/dailyChallenges/lexiLink/words/" + language;
        const std::string group = readFile(folder + "/group.txt");
        const std::string words = readFile(folder + "/words.txt");
        const int levels = static_cast<int>(std::count(group.begin(), group.end(), '\n'));
        ASSERT_GT(levels, 0) << folder;
        for (int number = 0; number < levels; ++number) {
            SCOPED_TRACE(testing::Message() << language << " level " << number);
            const std::vector<std::u32string> level = levelWords(language, group, words, number);
            ASSERT_FALSE(level.empty());

            LettersToAnswer count;
            CrosswordLayout layout([&count] { count.sumLettersToAnswerCount(); });
            layout.layOut(level);
            BoardAnswers answers(layout);
            LetterRing ring(level);
            ShuffleEngine engine;
            ring.shuffle(engine.draw());

            int completions = 0;
            for (const std::u32string& word : level) {
                const std::u32string formed = traced(ring, word);
                ASSERT_EQ(formed, word);
                for (const BoardAnswers::Cell& cell : answers.onTryAnswer(formed).cells) {
                    if (cell.uncovered && count.subLettersToAnswerCount()) ++completions;
                }
                ring.shuffle(engine.draw());
            }
            EXPECT_EQ(completions, 1);
            EXPECT_EQ(answers.hiddenCount(), 0);
            for (const auto& [index, word] : layout.getWords()) EXPECT_TRUE(word.answered) << index;
        }
    }
}

TEST(SampleLevels, EveryTutorialLevelIsCompletedByFollowingTheHand) {
    for (const char* language : LANGUAGES) {
        SCOPED_TRACE(language);
        const std::string folder = wordsFolder(language);
        const std::vector<std::u32string> level =
            levelWords(language, readFile(folder + "/group.txt"), readFile(folder + "/words.txt"), 0);
        ASSERT_FALSE(level.empty());
        LettersToAnswer count;
        CrosswordLayout layout([&count] { count.sumLettersToAnswerCount(); });
        layout.layOut(level);
        BoardAnswers answers(layout);
        LetterRing ring(level);
        ShuffleEngine engine;
        ring.shuffle(engine.draw());
        TutorialGuide guide(level);
        bool completed = false;
        for (int round = 0; round < 200 && !completed; ++round) {
            const TutorialGuide::Step step = guide.step(ring, {}, completed);
            ASSERT_EQ(step.kind, TutorialGuide::STEP_BEGIN);
            // The player copies the hand: every letter it glides to, from the one it starts on.
            LetterChain chain(ring);
            chain.begin(LetterRing::Point{ring.letterOrigin(step.letter).x + LetterRing::CENTER_X,
                                          ring.letterOrigin(step.letter).y});
            for (TutorialGuide::Step next = guide.step(ring, chain.getSelection(), false);
                 next.kind == TutorialGuide::STEP_MOVE; next = guide.step(ring, chain.getSelection(), false)) {
                const LetterRing::Point origin = ring.letterOrigin(next.letter, chain.holderScale());
                chain.move({origin.x + LetterRing::CENTER_X * chain.holderScale(), origin.y});
            }
            const std::u32string answer = chain.end();
            ASSERT_TRUE(guide.acceptsAnswer(answer));
            const BoardAnswers::Answer outcome = answers.onTryAnswer(answer);
            guide.onAnswerResult(outcome.result);
            for (const BoardAnswers::Cell& cell : outcome.cells) {
                if (cell.uncovered && count.subLettersToAnswerCount()) completed = true;
            }
        }
        EXPECT_TRUE(completed);
        EXPECT_EQ(guide.step(ring, {}, true).kind, TutorialGuide::STEP_STOP);
    }
}
