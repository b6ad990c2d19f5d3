/*
 * Checks which key the tutorial points at for the n-th letter of an answer. Letters are numbered
 * without the spaces, so the spaces stepped over are added to find the place in the answer: in "AB
 * C" letter 2 is C, at index 3.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "quiz/TutorialLetters.h"

TEST(TutorialLetters, PointsAtEachLetterInTurnSteppingOverSpaces) {
    struct Case {
        const char* name;
        std::string answer;
        std::vector<std::optional<std::string>> keys;
        int skipped;
    };
    const std::optional<std::string> none;
    const std::vector<Case> cases = {
        {"one word", "PARIS", {"P", "A", "R", "I", "S", none}, 0},
        {"two words", "AB C", {"A", "B", "C", none}, 1},
        {"three words", "A B C", {"A", "B", "C", none}, 2},
        {"cedilla", "MA*A", {"M", "A", "Ç", "A", none}, 0},
        {"empty answer", "", {none}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialLetters tutorial(c.answer);
        // Runs one call past the last letter, where no key is expected. The same object answers
        // the calls in rising order, and its skip count is read after the last one.
        for (std::size_t n = 0; n < c.keys.size(); ++n) {
            EXPECT_EQ(tutorial.keyForLetter(static_cast<int>(n)), c.keys[n]) << "letter " << n;
        }
        EXPECT_EQ(tutorial.tutorialSkip, c.skipped);
    }
}

TEST(TutorialLetters, AnswerEndingInASpaceGivesNoLetterPastItsEnd) {
    TutorialLetters tutorial("AB ");
    EXPECT_EQ(tutorial.keyForLetter(0), "A");
    EXPECT_EQ(tutorial.keyForLetter(1), "B");
    // Stepping over the final space reaches the end of the answer, which must give no key rather
    // than a read beyond it.
    EXPECT_EQ(tutorial.keyForLetter(2), std::nullopt);
    EXPECT_EQ(tutorial.keyForLetter(-1), std::nullopt);
}
