/*
 * Builds crossword levels out of a plain word list. make() filters the list, groups the words by
 * their sorted letters and takes the long ones in turn as the base of a level. For each base it
 * gathers the words its letters can spell and adds them one at a time, keeping a word only when
 * judge() accepts the layout of the whole trial level. Bases that lead to no level are counted
 * under a reason.
 */
#include "content/LevelMaker.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "content/ShownWord.h"
#include "kit/Conversions.h"
#include "lexilink/BoardAnswers.h"
#include "lexilink/CrosswordLayout.h"
#include "lexilink/LetterRing.h"
#include "lexilink/LevelCheck.h"

namespace content {

namespace {
using lexiLink::Words::Position;

std::uint32_t hashOf(const std::u32string& word) {
    // FNV-1a: a fixed, spread-out order, so levels do not all start with the same letter.
    std::uint32_t hash = 2166136261u;
    for (char32_t letter : word) {
        hash ^= static_cast<std::uint32_t>(letter);
        hash *= 16777619u;
    }
    return hash;
}

// Equal hashes fall back to comparing the words, so two different words never tie and the order
// does not depend on how the list was arranged.
bool byHash(const std::u32string& a, const std::u32string& b) {
    const std::uint32_t ha = hashOf(a);
    const std::uint32_t hb = hashOf(b);
    return ha != hb ? ha < hb : a < b;
}

std::u32string sorted(std::u32string letters) {
    std::sort(letters.begin(), letters.end());
    return letters;
}

// Every sorted selection of at least `shortest` letters of the sorted `letters`, each once.
void subsets(const std::u32string& letters, std::size_t at, std::u32string& current, std::size_t shortest,
             std::set<std::u32string>& out) {
    // Each letter is once taken and once left out, so n letters make 2^n paths, 256 for 8 letters.
    // Repeated letters reach the same selection by several paths and the set keeps one: "AAB" with
    // at least 2 letters gives AA, AAB and AB.
    if (at == letters.size()) {
        if (current.size() >= shortest) out.insert(current);
        return;
    }
    current.push_back(letters[at]);
    subsets(letters, at + 1, current, shortest, out);
    current.pop_back();
    subsets(letters, at + 1, current, shortest, out);
}

// The wheel is a copy because each letter is used up as it is matched: "AELP" does not spell
// APPLE, as the second P finds nothing left.
bool isSpelledBy(const std::u32string& word, std::u32string wheel) {
    for (char32_t letter : word) {
        const auto found = std::find(wheel.begin(), wheel.end(), letter);
        if (found == wheel.end()) return false;
        wheel.erase(found);
    }
    return true;
}
}  // namespace

// Sorting makes the key independent of the order of the words and of the ring, and its length is
// the number of letters on the wheel.
std::u32string LevelMaker::wheelKey(const std::vector<std::u32string>& words) {
    std::u32string letters;
    for (const std::u32string& letter : lexiLink::LetterRing::buildLetters(words)) letters += letter;
    return sorted(letters);
}

// An empty text means the words make a good level; otherwise it is the reason of the first test
// that failed.
std::string LevelMaker::judge(const std::vector<std::u32string>& words, const Options& options) {
    const std::u32string wheel = wheelKey(words);
    if (static_cast<int>(wheel.size()) > options.mostLetters) return "more than the wheel's letters";
    lexiLink::CrosswordLayout layout;
    layout.layOut(words);
    std::set<std::pair<int, int>> taken;
    for (const auto& [index, word] : layout.getWords()) {
        if (word.direction == lexiLink::Words::DIRECTION_NONE) return "a word without a place on the board";
        if (!isSpelledBy(word.text, wheel)) return "a word the wheel cannot spell";
        // The first word has nothing to cross. Every later one must share a cell with a word
        // before it in the layout's order, which keeps the board in one piece.
        bool crosses = index == 0;
        const std::vector<Position> cells = lexiLink::BoardAnswers::cellsOf(word);
        for (const Position& cell : cells) crosses |= taken.count({int(cell.x), int(cell.y)}) > 0;
        if (!crosses) return "a word crossing no other";
        // Added only after the crossing test, or each word would seem to cross itself.
        for (const Position& cell : cells) taken.insert({int(cell.x), int(cell.y)});
    }
    if (std::max(layout.getColumns(), layout.getRows()) > options.largestBoard) return "a board too large";
    return "";
}

// Works on its own copy of the taken wheels, which grows with each level made, so the caller's set
// stays as it was. May return fewer levels than asked for when the bases run out.
LevelMaker::Result LevelMaker::make(const std::string& wordList, std::set<std::u32string> takenWheels, int count,
                                    const Options& options) {
    Result result;
    // Words by their sorted letters, so the words a wheel spells are found by its letter selections.
    std::unordered_map<std::u32string, std::vector<std::u32string>> byLetters;
    std::vector<std::u32string> bases;
    std::vector<std::u32string> words;
    std::set<std::u32string> seen;
    for (const std::string& line : kit::split(wordList, '\n')) {
        std::string text = line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // Capitalised entries are names; the challenge plays common words.
        const bool name = !text.empty() && text[0] >= 'A' && text[0] <= 'Z';
        std::string problem;
        const std::optional<std::u32string> shown = name ? std::nullopt : ShownWord::fromText(text, problem);
        const bool letters = shown && std::all_of(shown->begin(), shown->end(), lexiLink::Words::isShownLetter);
        const int length = shown ? static_cast<int>(shown->size()) : 0;
        // The order matters: the letters test guards the access to the word, and the insert comes
        // last so that only words passing the other tests enter the seen set.
        if (!letters || length < options.shortestWord || length > options.longestWord || !seen.insert(*shown).second) {
            ++result.wordsSkipped;
            continue;
        }
        words.push_back(*shown);
    }
    // A second pass, because the stem may stand later in the list than its -s form. CATS goes when
    // CAT was accepted, but stays when CAT was too short to be.
    for (const std::u32string& word : words) {
        // A plural or a verb's -s form whose stem is listed too: the stem is the plainer word to find.
        if (word.back() == U'S' && seen.count(word.substr(0, word.size() - 1))) {
            ++result.wordsSkipped;
            continue;
        }
        // Words with the same letters share an entry: CAT and ACT are both under "ACT".
        byLetters[sorted(word)].push_back(word);
        if (static_cast<int>(word.size()) >= options.fewestLetters) bases.push_back(word);
    }
    std::sort(bases.begin(), bases.end(), byHash);

    for (const std::u32string& base : bases) {
        if (static_cast<int>(result.levels.size()) >= count) break;
        const std::u32string key = sorted(base);
        // Also refuses an anagram of a base that already made a level. A base that failed leaves
        // no key, so its anagram still gets a try.
        if (takenWheels.count(key)) {
            ++result.refused["the same letters as another level"];
            continue;
        }
        std::set<std::u32string> selections;
        std::u32string current;
        // The key is sorted, so its selections are sorted too and match the keys of byLetters
        // directly.
        subsets(key, 0, current, static_cast<std::size_t>(options.shortestWord), selections);
        std::vector<std::u32string> candidates;
        for (const std::u32string& selection : selections) {
            const auto found = byLetters.find(selection);
            if (found == byLetters.end()) continue;
            for (const std::u32string& word : found->second) {
                if (word != base) candidates.push_back(word);
            }
        }
        // The one added is the base itself, which is not among the candidates. Testing here saves
        // the costly layouts.
        if (static_cast<int>(candidates.size()) + 1 < options.fewestWords) {
            ++result.refused["too few words on its letters"];
            continue;
        }
        // Longer words first: they cross best and make the level.
        std::sort(candidates.begin(), candidates.end(), [](const std::u32string& a, const std::u32string& b) {
            return a.size() != b.size() ? a.size() > b.size() : byHash(a, b);
        });
        std::vector<std::u32string> level = {base};
        for (const std::u32string& candidate : candidates) {
            if (static_cast<int>(level.size()) >= options.mostWords) break;
            std::vector<std::u32string> trial = level;
            trial.push_back(candidate);
            // A refused word is dropped and not tried again, even if a later word would have given
            // it a place. The trial is a copy, so a refusal leaves the level untouched.
            if (judge(trial, options).empty()) level = std::move(trial);
        }
        if (static_cast<int>(level.size()) < options.fewestWords) {
            ++result.refused["its words do not cross on a small board"];
            continue;
        }
        // The other words use only letters of the base, so its key stands for the whole level.
        takenWheels.insert(key);
        result.levels.push_back(std::move(level));
    }
    return result;
}

}  // namespace content
