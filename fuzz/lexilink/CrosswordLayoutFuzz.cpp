// Any list of words: the layout never fails hard, every crossword rule holds on the finished board, and each word
// lies where the plain scan of the rules puts it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LayoutInvariants.h"
#include "ReferenceCrossword.h"
#include "lexilink/CrosswordLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Byte 0xFF separates words, so it never becomes a letter (its byte marks an empty cell); every other
    // byte is the code point of one letter.
    std::vector<std::u32string> words(1);
    for (size_t i = 0; i < size && words.size() <= 64; ++i) {
        if (data[i] == 0xFF) {
            words.emplace_back();
        } else if (words.back().size() < 24) {
            words.back().push_back(data[i]);
        }
    }
    int cells = 0;
    lexiLink::CrosswordLayout layout([&cells] { ++cells; });
    layout.layOut(words);
    const std::string violation = testsupport::findLayoutViolation(layout, cells);
    if (!violation.empty()) {
        std::fprintf(stderr, "%s\n", violation.c_str());
        std::abort();
    }
    const testsupport::ReferenceCrossword reference(words);
    if (!(testsupport::ReferenceCrossword::placementsOf(layout) == reference.placements()) ||
        cells != reference.cells()) {
        std::fprintf(stderr, "the layout differs from the plain scan of the rules\n");
        std::abort();
    }
    if (layout.getColumns() < 1 || layout.getRows() < 1 || layout.getScale() <= 0 || layout.getScale() > 1) {
        std::abort();
    }
    return 0;
}
