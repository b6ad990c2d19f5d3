/*
 * Drives the answer label of typed questions through key presses and backspaces and compares its
 * text after them. The mask tests look at a fresh label, with and without auto-play. The step
 * tests keep one label per case and carry its state from press to press. The last tests separate a
 * full label from a right one. Answers are plain strings in which "*" stands for a cedilla, typed
 * with the "Ç" key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quiz/TypedAnswer.h"

namespace {
// "<" is a backspace; anything else is the text of a pressed key.
const char* const BACKSPACE = "<";

// One press, whether the label must report a change, and the full label text afterwards.
struct Step {
    std::string press;
    bool changes;
    std::string text;
};

// The steps share one label, so the expected text of a step builds on those before it. A wrong
// step is reported and the rest still run.
void play(TypedAnswer& typed, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        SCOPED_TRACE("after " + step.press);
        const bool changed = step.press == BACKSPACE ? typed.removeLast() : typed.fill(step.press);
        EXPECT_EQ(changed, step.changes);
        EXPECT_EQ(typed.text(), step.text);
    }
}
}  // namespace

// An article is revealed when a space follows it, wherever it stands: "GO THE WAY" shows THE,
// while "THE" alone and "THEME PARK" stay hidden. A single character before a space is revealed
// too, so "A LUA" shows its A but "MR. T" hides its last T. The elisions L', D' and S' are
// revealed when a letter follows, which is why "L'" alone gives "_'" and "O'CLOCK" hides its O.
TEST(TypedAnswer, MasksLettersAndRevealsSeparatorsAndShortWordsBeforeASpace) {
    struct Case {
        std::string answer;
        std::string masked;
    };
    // The mask has one underscore per character, not per byte: "ÉCOLE" gives five although É takes
    // two bytes in UTF-8, and the "*" in "CORA*AO" counts as one letter.
    const std::vector<Case> cases = {
        {"O REI LEAO", "O ___ ____"},
        {"THE END", "THE ___"},
        {"THE", "___"},
        {"GO THE WAY", "__ THE ___"},
        {"THEME PARK", "_____ ____"},
        {"LOS ANGELES", "LOS _______"},
        {"LAS VEGAS", "LAS _____"},
        {"LES MIS", "LES ___"},
        {"LA CASA", "LA ____"},
        {"EL SOL", "EL ___"},
        {"OS LIVROS", "OS ______"},
        {"AS MENINAS", "AS _______"},
        {"LO QUE", "LO ___"},
        {"LE MANS", "LE ____"},
        {"LA", "__"},
        {"L'AMOUR", "L'_____"},
        {"D'ARC", "D'___"},
        {"S'IL", "S'__"},
        {"L'", "_'"},
        {"O'CLOCK", "_'_____"},
        {"A LUA", "A ___"},
        {"& CO", "& __"},
        {"ROCK & ROLL", "____ & ____"},
        {"A", "_"},
        {"A  B", "A  _"},
        {"MR. T", "__. _"},
        {"E-MAIL", "_-____"},
        {"U.S.A.", "_._._."},
        {"CORA*AO", "_______"},
        {"1984", "____"},
        {"ÉCOLE", "_____"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TypedAnswer(c.answer, false).text(), c.masked) << c.answer;
}

// Separators stay visible in auto-play, but articles and elisions are hidden like other letters:
// "L'AMOUR" gives "_'_____" instead of "L'_____".
TEST(TypedAnswer, AutoPlayRevealsNoWord) {
    struct Case {
        std::string answer;
        std::string masked;
    };
    const std::vector<Case> cases = {
        {"O REI LEAO", "_ ___ ____"},
        {"THE END", "___ ___"},
        {"L'AMOUR", "_'_____"},
        {"U.S.A.", "_._._."},
    };
    for (const Case& c : cases) EXPECT_EQ(TypedAnswer(c.answer, true).text(), c.masked) << c.answer;
}

TEST(TypedAnswer, KeysFillFromTheLeftAndBackspaceEmptiesFromTheRight) {
    struct Case {
        const char* name;
        std::string answer;
        std::vector<Step> steps;
    };
    // Backspace takes back the last typed letter and passes over separators and revealed words. In
    // "MR. T" the second backspace removes the M, and the third finds nothing typed and returns
    // false without touching the full stop.
    const std::vector<Case> cases = {
        {"backspace over a full stop and a space",
         "MR. T",
         {{"M", true, "M_. _"},
          {"R", true, "MR. _"},
          {BACKSPACE, true, "M_. _"},
          {BACKSPACE, true, "__. _"},
          {BACKSPACE, false, "__. _"}}},
        {"backspace over a hyphen",
         "E-MAIL",
         {{"E", true, "E-____"}, {"M", true, "E-M___"}, {BACKSPACE, true, "E-____"}, {BACKSPACE, true, "_-____"}}},
        {"revealed word is stepped over and never emptied",
         "O REI",
         {{"R", true, "O R__"}, {BACKSPACE, true, "O ___"}, {BACKSPACE, false, "O ___"}}},
        {"cedilla enters as its two bytes and leaves as one letter",
         "MA*A",
         {{"M", true, "M___"}, {"A", true, "MA__"}, {"Ç", true, "MAÇ_"}, {BACKSPACE, true, "MA__"}}},
        {"a full label takes no more keys",
         "AB",
         {{"A", true, "A_"}, {"B", true, "AB"}, {"C", false, "AB"}, {BACKSPACE, true, "A_"}}},
        {"an empty key text fills nothing", "AB", {{"", false, "__"}}},
        {"backspace on a fresh label", "AB", {{BACKSPACE, false, "__"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypedAnswer typed(c.answer, false);
        play(typed, c.steps);
    }
}

// Right is stricter than complete: "APPEL" fills the label for "APPLE" and is still wrong. An
// answer with nothing hidden is complete and right before a key is pressed.
TEST(TypedAnswer, ACompleteLabelIsRightOnlyWhenItSpellsTheAnswer) {
    struct Case {
        const char* name;
        std::string answer;
        std::vector<std::string> keys;
        bool complete;
        bool right;
    };
    const std::vector<Case> cases = {
        {"right letters", "APPLE", {"A", "P", "P", "L", "E"}, true, true},
        {"full and wrong", "APPLE", {"A", "P", "P", "E", "L"}, true, false},
        {"not yet full", "APPLE", {"A", "P", "P", "L"}, false, false},
        {"cedilla key for the mark", "CORA*AO", {"C", "O", "R", "A", "Ç", "A", "O"}, true, true},
        {"revealed article is not typed", "THE END", {"E", "N", "D"}, true, true},
        {"digits", "1984", {"1", "9", "8", "4"}, true, true},
        {"separators are not typed", "U.S.A.", {"U", "S", "A"}, true, true},
        {"nothing hidden", "THE ", {}, true, true},
        {"empty answer", "", {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypedAnswer typed(c.answer, false);
        for (const std::string& key : c.keys) typed.fill(key);
        EXPECT_EQ(typed.isComplete(), c.complete);
        EXPECT_EQ(typed.isRight(), c.right);
        // The count covers typed letters alone. "THE END" ends at 3 although the label shows six
        // letters. All keys in the cases fit, so the number of presses is the expected count.
        EXPECT_EQ(typed.filledCount(), static_cast<int>(c.keys.size()));
    }
}

TEST(TypedAnswer, AnUnderscoreInTheAnswerDoesNotKeepTheLabelIncomplete) {
    TypedAnswer typed("A_B", false);
    // The underscore is a letter to be typed here, so it counts as hidden along with A and B.
    EXPECT_EQ(typed.hiddenCount(), 3);
    for (const char* key : {"A", "_", "B"}) typed.fill(key);
    // The full label reads "A_B" and still contains the mask character, so completeness cannot be
    // decided by searching the text for an underscore.
    EXPECT_TRUE(typed.isComplete());
    EXPECT_TRUE(typed.isRight());
}
