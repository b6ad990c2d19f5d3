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
}  // namespace

TEST(SampleLevels, EveryLevelIsCompletedByFormingItsWordsOnItsWheel) {
    for (const char* language : {"en", "es", "pt"}) {
        const std::string folder =
            std::string(BRIVO_SOURCE_ROOT) + "/assets/dailyChallenges/lexiLink/words/" + language;
        const std::string group = readFile(folder + "/group.txt");
        const std::string words = readFile(folder + "/words.txt");
        const int levels = static_cast<int>(std::count(group.begin(), group.end(), '\n'));
        ASSERT_GT(levels, 0) << folder;
        for (int level = 0; level < levels; ++level) {
            SCOPED_TRACE(testing::Message() << language << " level " << level);
            std::vector<std::u32string> levelWords;
            for (const std::string& shown : Words::parseWords(words, Words::parseLevel(group, level, language))) {
                std::u32string word;
                ASSERT_TRUE(engine::utf8ToUtf32(shown, word)) << shown;
                levelWords.push_back(word);
            }
            ASSERT_FALSE(levelWords.empty());

            LettersToAnswer count;
            CrosswordLayout layout([&count] { count.sumLettersToAnswerCount(); });
            layout.layOut(levelWords);
            BoardAnswers answers(layout);
            LetterRing ring(levelWords);
            ShuffleEngine engine;
            ring.shuffle(engine.draw());

            int completions = 0;
            for (const std::u32string& word : levelWords) {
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
