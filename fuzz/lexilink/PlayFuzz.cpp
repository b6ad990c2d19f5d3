// Any list of words and any script of chained letters, answers, shuffles and hints: the wheel and the answers never
// fail hard, and the board's hidden cells, the counter and the completion stay in step.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "lexilink/BoardAnswers.h"
#include "lexilink/CrosswordLayout.h"
#include "lexilink/LetterRing.h"
#include "lexilink/LettersToAnswer.h"
#include "lexilink/ShuffleEngine.h"

namespace {
// Aborting turns a broken rule into a crash the fuzzer records, and the text on stderr tells which
// rule failed.
void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// Letters are matched by their low byte read as signed, so 0xE9 gives -23. Two code points with
// the same low byte would share a key, but the words built here hold only values below 0xFE.
int letterKey(char32_t letter) {
    return static_cast<signed char>(static_cast<unsigned char>(letter & 0xFF));
}

// The ring holds enough of every letter for each word on its own.
bool ringSpells(const lexiLink::LetterRing& ring, const std::u32string& word) {
    std::map<int, int> available;
    for (const std::u32string& letter : ring.getLetters()) ++available[letterKey(letter[0])];
    for (char32_t letter : word) {
        // A letter missing from the ring starts at 0 in the map, so its first use gives -1 and
        // fails, as does a second L when the ring has one. An empty word passes.
        if (--available[letterKey(letter)] < 0) return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Words up to the first 0xFE, separated by 0xFF; the rest is the script, two bytes a step.
    std::vector<std::u32string> words(1);
    size_t i = 0;
    // Two separators in a row leave an empty word, and letters past the sixteenth of a word are
    // dropped.
    for (; i < size && data[i] != 0xFE && words.size() <= 32; ++i) {
        if (data[i] == 0xFF) {
            words.emplace_back();
        } else if (words.back().size() < 16) {
            words.back().push_back(data[i]);
        }
    }
    lexiLink::LettersToAnswer count;
    // The callback holds a reference to the counter, so the counter is declared first and must
    // outlive the layout.
    lexiLink::CrosswordLayout layout([&count] { count.sumLettersToAnswerCount(); });
    layout.layOut(words);
    lexiLink::BoardAnswers answers(layout);
    lexiLink::LetterRing ring(words);
    lexiLink::ShuffleEngine engine;
    ring.shuffle(engine.draw());
    // The letters of the wheel the script has chained, each once, as a drag keeps them.
    std::vector<int> chain;
    // Checked after the first shuffle, so a shuffle that lost a letter would show here too.
    for (const std::u32string& word : words) check(ringSpells(ring, word), "the ring spells every word");

    int completions = 0;
    // Cells that were already visible must not reach the counter, or it would fall below the
    // number of hidden cells.
    auto countDown = [&](bool uncovered) {
        if (uncovered && count.subLettersToAnswerCount()) ++completions;
    };
    // The first increment steps over the 0xFE that ended the words. A last byte without a partner
    // is ignored.
    for (++i; i + 1 < size; i += 2) {
        const int parameter = data[i + 1];
        // Words without letters can leave the ring empty; -1 then avoids a modulo by zero and
        // keeps the chain empty.
        const int letter = ring.size() > 0 ? parameter % ring.size() : -1;
        switch (data[i] % 6) {
            case 0:
                chain.clear();
                if (letter >= 0) chain.push_back(letter);
                break;
            case 1:
                // With four letters, the step bytes 7 and 10 come here (7 % 6 = 1) and chain
                // letter 2 (10 % 4), unless it is chained already.
                if (letter >= 0 && std::find(chain.begin(), chain.end(), letter) == chain.end()) {
                    chain.push_back(letter);
                }
                break;
            case 2:
                chain.clear();
                break;
            case 3: {
                std::u32string answer;
                // An empty chain is still submitted, as an empty answer.
                for (int chained : chain) answer += ring.getLetters()[static_cast<size_t>(chained)];
                chain.clear();
                // Must be read before the answer is tried, since that changes the count.
                const int hiddenBefore = answers.hiddenCount();
                const lexiLink::BoardAnswers::Answer outcome = answers.onTryAnswer(answer);
                int uncovered = 0;
                for (const lexiLink::BoardAnswers::Cell& cell : outcome.cells) {
                    uncovered += cell.uncovered ? 1 : 0;
                    countDown(cell.uncovered);
                    check(answers.isVisible(cell.position), "a found word's cells are visible");
                }
                check(answers.hiddenCount() == hiddenBefore - uncovered, "hidden cells drop by the uncovered ones");
                check((outcome.result == lexiLink::BoardAnswers::RESULT_NEW_CELLS) == (uncovered > 0),
                      "new cells are reported exactly when some were uncovered");
                check(outcome.result != lexiLink::BoardAnswers::RESULT_ALREADY_VISIBLE || !outcome.cells.empty(),
                      "an already visible word has cells");
                break;
            }
            case 4:
                ring.shuffle(engine.draw());
                break;
            default: {
                const int hiddenBefore = answers.hiddenCount();
                // Also asked on a finished board, where it must give no cell.
                const std::optional<lexiLink::BoardAnswers::Cell> cell = answers.hint();
                check(cell.has_value() == (hiddenBefore > 0), "a hint uncovers a cell exactly while some are hidden");
                if (cell) countDown(true);
                break;
            }
        }
        // Sorted, a full order reads 0, 1, 2 and so on: {2, 0, 1} passes, while {2, 0, 2} fails at
        // slot 1.
        std::vector<int> slots = ring.slotOrder();
        std::sort(slots.begin(), slots.end());
        for (int slot = 0; slot < ring.size(); ++slot)
            check(slots[static_cast<size_t>(slot)] == slot, "the slots hold every letter once");
        check(count.count() == answers.hiddenCount(), "the counter follows the hidden cells");
        check(completions <= 1, "a level completes once");
        // Holds one way only: a board with no cells has nothing hidden from the start, yet never
        // completes.
        check(completions == 0 || answers.hiddenCount() == 0, "completion comes with the last hidden cell");
    }
    return 0;
}
