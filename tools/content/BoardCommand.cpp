/*
 * Converts command-line words to UTF-32, lays them out as a crossword and prints placements, a
 * summary and the grid. The words are all converted before the layout starts, so a bad one ends
 * the run with nothing written to `out`. The exit code is 2 without arguments, 1 for a bad word
 * and otherwise 0, even when a word found no place.
 */
#include "content/BoardCommand.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "content/ShownWord.h"
#include "engine/text/Utf8.h"
#include "lexilink/CrosswordLayout.h"

namespace content {

const char* const BoardCommand::USAGE =
    "usage: brivo-content board WORD...\n"
    "\n"
    "Lays the words out in the order given, exactly as the game builds a level's crossword, and prints\n"
    "each word's direction and position (x = column to the right, y = row upwards, the first word at 0, 0),\n"
    "the board's columns, rows and scale, the number of cells the player uncovers, and the grid.\n"
    "Words are UTF-8; they are shown in capitals as the game shows them.\n";

namespace {
using namespace lexiLink::Words;

std::string directionName(DIRECTION direction) {
    switch (direction) {
        case DIRECTION_HORIZONTAL:
            return "horizontal";
        case DIRECTION_VERTICAL:
            return "vertical";
        default:
            return "not placed (fits nowhere)";
    }
}

std::string utf8Of(const std::u32string& text) {
    std::string utf8;
    engine::utf32ToUtf8(text, utf8);
    return utf8;
}

// Top row first, as the board is seen.
void printGrid(const lexiLink::CrosswordLayout& layout, std::ostream& out) {
    // Row numbers grow upwards, so printing starts from the highest.
    for (int row = layout.getRows() - 1; row >= 0; --row) {
        std::string line;
        for (int column = 0; column < layout.getColumns(); ++column) {
            const int letter = layout.getCharByPosition(layout.getPositionOfCell(row, column));
            if (column > 0) line += ' ';
            line += letter == lexiLink::CrosswordLayout::EMPTY_CELL ? "." : utf8Of(std::u32string(1, letter));
        }
        out << line << "\n";
    }
}
}  // namespace

int BoardCommand::run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.empty()) {
        err << USAGE;
        return 2;
    }
    std::vector<std::u32string> words;
    for (const std::string& argument : arguments) {
        std::string problem;
        std::optional<std::u32string> word = ShownWord::fromText(argument, problem);
        // An empty word can come through the conversion without a problem, so it is turned into a
        // failure here and shares the report below.
        if (word && word->empty()) {
            problem = "an empty word has no letters to lay out";
            word.reset();
        }
        if (!word) {
            err << "brivo-content board: '" << argument << "': " << problem << "\n";
            return 1;
        }
        words.push_back(*word);
    }

    // Declared before the layout because the callback holds a reference to it.
    int cells = 0;
    lexiLink::CrosswordLayout layout([&cells] { ++cells; });
    layout.layOut(words);

    // Widths are counted in code points, not UTF-8 bytes, so accented words line up too.
    std::size_t width = 0;
    for (const auto& word : words) width = std::max(width, word.size());
    for (const auto& [index, word] : layout.getWords()) {
        // Pads to the longest word plus two: with a width of 5, a word of three letters gets four
        // spaces.
        std::string line =
            utf8Of(word.text) + std::string(width - word.text.size() + 2, ' ') + directionName(word.direction);
        // A word without a place has no meaningful position to print.
        if (word.direction != DIRECTION_NONE) {
            line += " at (" + std::to_string(static_cast<int>(word.position.x)) + ", " +
                    std::to_string(static_cast<int>(word.position.y)) + ")";
        }
        out << line << "\n";
    }
    // Three significant digits: 0.8333 prints as 0.833.
    char scale[32];
    std::snprintf(scale, sizeof scale, "%.3g", layout.getScale());
    out << "board: " << layout.getColumns() << " × " << layout.getRows() << " (columns × rows), scale " << scale << ", "
        << cells << " cells to uncover\n\n";
    printGrid(layout, out);
    return 0;
}

}  // namespace content
