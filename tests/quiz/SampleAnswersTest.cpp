// Every typed answer of the sample content played through the keyboard and the answer label.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/LineReader.h"
#include "quiz/AnswerText.h"
#include "quiz/KeyboardKeys.h"
#include "quiz/TypedAnswer.h"
#include "quiz/ValuesFile.h"

namespace {
// place is "file:line" and goes into the trace, so a failure names the content line to look at.
struct TypedQuestion {
    std::string place;
    std::string answer;
};

// The Q_WRITE questions of the plain values sources of every sample pack.
std::vector<TypedQuestion> sampleTypedQuestions() {
    std::vector<TypedQuestion> questions;
    // The content is read from the source tree, so the build has to define BRIVO_SOURCE_ROOT.
    const std::filesystem::path packs = std::filesystem::path(BRIVO_SOURCE_ROOT) / "assets-src" / "packs";
    for (const auto& pack : std::filesystem::directory_iterator(packs)) {
        const std::filesystem::path values = pack.path() / "values";
        // directory_iterator throws on a missing directory, so a pack without plain values is
        // passed over first.
        if (!std::filesystem::is_directory(values)) continue;
        for (const auto& file : std::filesystem::directory_iterator(values)) {
            // Binary mode hands the stored bytes, line endings included, to splitLines.
            std::ifstream in(file.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            const std::vector<std::string> lines = LineReader::splitLines(bytes.str());
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const IconInfo icon = ValuesFile::parseIconInfo(lines[i]);
                if (icon.answerType != "Q_WRITE") continue;
                // i counts from zero, so the first line is reported as ":1".
                questions.push_back({file.path().string() + ":" + std::to_string(i + 1), icon.answer});
            }
        }
    }
    return questions;
}

// Presses, for every hidden position in turn, an unused key that types its character.
void typeTheAnswer(const KeyboardKeys& keys, TypedAnswer& typed, bool autoPlayMode) {
    const std::vector<std::string> characters = AnswerText::characters(typed.getAnswer());
    // A fresh label shows the mask before a key is pressed. For "THE END" without auto-play it is
    // "THE ___", so keys are pressed for the last three positions and the revealed word is stepped
    // over.
    const std::vector<std::string> masked = AnswerText::characters(TypedAnswer(typed.getAnswer(), autoPlayMode).text());
    ASSERT_EQ(masked.size(), characters.size());
    // Each key may be pressed once here: "APPLE" needs two separate P keys, or the search below
    // runs off the end.
    std::vector<bool> used(keys.size(), false);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (masked[i] != TypedAnswer::HIDDEN) continue;
        const std::string wanted = AnswerText::keyText(characters[i]);
        int key = 0;
        while (key < keys.size() && (used[key] || keys.keyText(key) != wanted)) ++key;
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its own
        // checks.
        ASSERT_LT(key, keys.size()) << "no key left for " << wanted;
        used[key] = true;
        EXPECT_TRUE(typed.fill(keys.keyText(key)));
    }
}
}  // namespace

TEST(SampleAnswers, EveryTypedAnswerGetsAKeyboardOnWhichItCanBeTypedRight) {
    const std::vector<TypedQuestion> questions = sampleTypedQuestions();
    ASSERT_FALSE(questions.empty());
    // The fixed seed makes the engine repeat the same sequence on each run. The lambda holds the
    // generator by reference, so the sequence runs on from one question to the next.
    std::mt19937 generator(20261223);
    const RandomDraw draw = [&generator](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(generator);
    };
    for (const TypedQuestion& question : questions) {
        SCOPED_TRACE(question.place + " " + question.answer);
        const KeyboardKeys keys(question.answer, draw);
        EXPECT_TRUE(keys.carriesEveryLetter());
        EXPECT_EQ(keys.size(),
                  KeyboardKeys::keyCount(static_cast<int>(AnswerText::characters(keys.getTypingLetters()).size())));
        // The keys must fill whole rows.
        EXPECT_EQ(keys.size() % KeyboardKeys::ROWS, 0);
        // Auto-play hides every letter, so it needs a key for each one, revealed words too.
        for (const bool autoPlayMode : {false, true}) {
            TypedAnswer typed(question.answer, autoPlayMode);
            // This also demands that a sample answer hides at least one letter; one with nothing
            // to type would be complete from the start.
            EXPECT_FALSE(typed.isComplete());
            typeTheAnswer(keys, typed, autoPlayMode);
            EXPECT_TRUE(typed.isComplete());
            EXPECT_TRUE(typed.isRight()) << typed.text();
        }
    }
}

TEST(SampleAnswers, AutoPlayTypesEveryTypedAnswerRight) {
    const std::vector<TypedQuestion> questions = sampleTypedQuestions();
    ASSERT_FALSE(questions.empty());
    for (const TypedQuestion& question : questions) {
        SCOPED_TRACE(question.place + " " + question.answer);
        // The midpoint stays inside the requested range and involves no chance, so the keyboard is
        // the same on each run.
        const KeyboardKeys keys(question.answer, [](int low, int high) { return (low + high) / 2; });
        TypedAnswer typed(question.answer, true);
        for (const std::string& letter : AnswerText::characters(keys.getTypingLetters())) {
            // Nothing marks a key as spent in this loop, so a repeated letter may be typed with
            // the same key again, unlike in typeTheAnswer.
            const int key = keys.firstKeyFor(letter);
            ASSERT_GE(key, 0) << "no key for " << letter;
            typed.fill(keys.keyText(key));
        }
        EXPECT_TRUE(typed.isRight()) << typed.text();
    }
}
