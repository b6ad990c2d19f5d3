/*
 * Plays the shipped levels of three languages without any user interface, to prove that each can
 * be completed. Word files are read and parsed into words, which feed both the crossword board and
 * the letter wheel; letters are chained on the wheel, formed into a word and submitted to the
 * board. One test traces every word of every level, the other follows the tutorial's hand through
 * level 0. Both expect exactly one completion and no hidden cells at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WheelChain.h"
#include "engine/text/Utf8.h"
#include "lexilink/BoardAnswers.h"
#include "lexilink/CrosswordLayout.h"
#include "lexilink/LetterRing.h"
#include "lexilink/LettersToAnswer.h"
#include "lexilink/ShuffleEngine.h"
#include "lexilink/TutorialGuide.h"
#include "lexilink/WordFileParser.h"

using namespace lexiLink;

namespace {
const char* const LANGUAGES[] = {"en", "es", "pt"};

// A file that cannot be opened yields an empty string, which the tests notice through their checks
// for levels or words.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The scrambled word files of a language, as the game ships them.
struct LanguageFiles {
    explicit LanguageFiles(const std::string& language)
        : language(language),
          group(readFile(std::string(BRIVO_SOURCE_ROOT) + "/assets/dailyChallenges/lexiLink/words/" + language +
                         "/group.txt")),
          words(readFile(std::string(BRIVO_SOURCE_ROOT) + "/assets/dailyChallenges/lexiLink/words/" + language +
                         "/words.txt")) {}

    // Counts line feeds, so a last level without one would not be included.
    int levelCount() const { return static_cast<int>(std::count(group.begin(), group.end(), '\n')); }

    // The words of a level in shown capitals.
    std::vector<std::u32string> level(int number) const {
        std::vector<std::u32string> result;
        for (const std::string& shown : Words::parseWords(words, Words::parseLevel(group, number, language))) {
            std::u32string word;
            EXPECT_TRUE(engine::utf8ToUtf32(shown, word)) << shown;
            result.push_back(word);
        }
        return result;
    }

    std::string language;
    std::string group;
    std::string words;
};

// A level on its board and wheel, opened with the wheel's first shuffle, counting its completions.
struct PlayedLevel {
    // The ring is built from the same words as the board, so it holds enough letters for each of
    // them. The board must be laid out before anything is submitted, because laying it out fills
    // the count of letters to answer.
    explicit PlayedLevel(const std::vector<std::u32string>& words) : ring(words) {
        layout.layOut(words);
        ring.shuffle(engine.draw());
    }

    // Submits a formed word; its result.
    int submit(const std::u32string& answer) {
        const BoardAnswers::Answer outcome = answers.onTryAnswer(answer);
        for (const BoardAnswers::Cell& cell : outcome.cells) {
            // Only newly uncovered cells lower the count. A cell where two words cross is
            // therefore counted once, when the first of them is answered, and completions rises
            // only when the count reports that nothing is left.
            if (cell.uncovered && count.subLettersToAnswerCount()) ++completions;
        }
        return outcome.result;
    }

    LettersToAnswer count;
    // The count is declared first because the layout calls back into it. The callback holds this
    // object's address, so a played level must stay where it was built and not be copied.
    CrosswordLayout layout{[this] { count.sumLettersToAnswerCount(); }};
    BoardAnswers answers{layout};
    LetterRing ring;
    ShuffleEngine engine;
    int completions = 0;
};

// The word the wheel forms from what the chained letters show, as the letters layer submits it.
std::u32string formed(const LetterRing& ring, const std::vector<int>& chain) {
    std::u32string word;
    EXPECT_TRUE(engine::utf8ToUtf32(wheeltest::chainedText(ring, chain), word));
    return word;
}

// Drags over the ring's letters of `word`, the first free one showing each letter, and forms the word.
std::u32string traced(const LetterRing& ring, const std::u32string& word) {
    std::vector<int> chain;
    for (char32_t letter : word) {
        std::string shown;
        engine::utf32ToUtf8(std::u32string(1, letter), shown);
        bool found = false;
        for (int candidate = 0; candidate < ring.size() && !found; ++candidate) {
            // The letter is compared first, so only a matching candidate is put on the chain. A
            // match that is already chained is refused and the search goes on, which lets a word
            // like ASA use two different A's.
            found = ring.shownLetter(candidate) == shown && wheeltest::chainLetter(chain, candidate);
        }
        // An empty result never equals the wanted word, so the caller's comparison fails when the
        // wheel lacks a letter.
        if (!found) return U"";
    }
    return formed(ring, chain);
}
}  // namespace

TEST(SampleLevels, EveryLevelIsCompletedByFormingItsWordsOnItsWheel) {
    for (const char* language : LANGUAGES) {
        const LanguageFiles files(language);
        ASSERT_GT(files.levelCount(), 0) << language;
        for (int number = 0; number < files.levelCount(); ++number) {
            SCOPED_TRACE(testing::Message() << language << " level " << number);
            const std::vector<std::u32string> words = files.level(number);
            ASSERT_FALSE(words.empty());
            PlayedLevel level(words);
            for (const std::u32string& word : words) {
                const std::u32string formed = traced(level.ring, word);
                ASSERT_EQ(formed, word);
                level.submit(formed);
                // Reshuffling after each answer shows that the words stay formable in whatever
                // order the wheel has.
                level.ring.shuffle(level.engine.draw());
            }
            // One completion, not just at least one: the count must run out on the last hidden
            // cell and not before.
            EXPECT_EQ(level.completions, 1);
            EXPECT_EQ(level.answers.hiddenCount(), 0);
            for (const auto& [index, word] : level.layout.getWords()) EXPECT_TRUE(word.answered) << index;
        }
    }
}

TEST(SampleLevels, EveryTutorialLevelIsCompletedByFollowingTheHand) {
    for (const char* language : LANGUAGES) {
        SCOPED_TRACE(language);
        const std::vector<std::u32string> words = LanguageFiles(language).level(0);
        ASSERT_FALSE(words.empty());
        PlayedLevel level(words);
        TutorialGuide guide(words);
        // The limit of 200 rounds keeps a guide that never finishes the level from looping
        // forever; the completion check below then fails.
        for (int round = 0; round < 200 && level.completions == 0; ++round) {
            // An empty chain asks the guide where to start. The loop below passes the growing
            // chain back, so each step depends on the letters taken so far, and any step other
            // than a move means the word is ready.
            const TutorialGuide::Step step = guide.step(level.ring, {}, false);
            ASSERT_EQ(step.kind, TutorialGuide::STEP_BEGIN);
            // The player copies the hand: the letter it starts on and every letter it glides to.
            std::vector<int> chain = {step.letter};
            for (TutorialGuide::Step next = guide.step(level.ring, chain, false); next.kind == TutorialGuide::STEP_MOVE;
                 next = guide.step(level.ring, chain, false)) {
                ASSERT_TRUE(wheeltest::chainLetter(chain, next.letter)) << "the hand glides to a chained letter";
            }
            const std::u32string answer = formed(level.ring, chain);
            ASSERT_TRUE(guide.acceptsAnswer(answer));
            // The board's result goes back to the guide, so that its next round builds on what was
            // actually answered.
            guide.onAnswerResult(level.submit(answer));
        }
        EXPECT_EQ(level.completions, 1);
        EXPECT_EQ(level.answers.hiddenCount(), 0);
    }
}
