// A values file of any bytes and any question index: reading never fails hard, a question is found only where
// the file has that line, and it is the one a reading that splits off every line in turn finds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "content/LineReader.h"
#include "quiz/ValuesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes choose the index, a little past the end of small files too.
    const int index = static_cast<int>(data[0] | (data[1] << 8)) % 512 - 8;
    const std::string file(reinterpret_cast<const char*>(data + 2), size - 2);
    const auto icon = ValuesFile::readQuestion(file, index);
    const std::vector<std::string> lines = LineReader::splitLines(file);
    std::optional<IconInfo> expected;
    if (index >= 0 && static_cast<std::size_t>(index) < lines.size()) {
        const std::string plain = ValuesFile::unscrambleLine(lines[index]);
        if (!plain.empty()) expected = ValuesFile::parseIconInfo(plain);
    }
    if (icon.has_value() != expected.has_value()) std::abort();
    if (!icon) return 0;
    if (icon->id != expected->id || icon->description != expected->description || icon->answer != expected->answer ||
        icon->questionText != expected->questionText) {
        std::abort();
    }
    if (index < 0) std::abort();
    std::size_t lineEnds = 0;
    for (const char byte : file) lineEnds += byte == '\n' || byte == '\f' ? 1 : 0;
    // Line `index` exists: at least `index` line ends come before it.
    if (lineEnds < static_cast<std::size_t>(index)) std::abort();
    for (const std::string* field : {&icon->description, &icon->questionText, &icon->hint3}) {
        if (field->find('^') != std::string::npos) std::abort();
    }
    return 0;
}
