#include "lexilink/LetterMap.h"

namespace lexiLink {
namespace Words {

namespace {
// Folded capitals of the shown letters U+00C0 to U+00DF, in code point order.
constexpr char FOLDED_LATIN1_CAPITALS[] = "AAAAAAACEEEEIIIIDNOOOOOXOUUUUYPB";

// The shown capital for a byte with bit 7 set, or 0 when the byte is no letter. Latin-1 letters of either case
// map to their capital (clearing bit 5 takes 0xE0-0xFF onto 0xC0-0xDF, 0xFF onto ß); four Mac OS Roman capitals
// come in from older word lists.
unsigned char shownCapital(unsigned char byte) {
    switch (byte) {
        case 0x81:
            return 0xC5;  // Å
        case 0x86:
            return 0xDC;  // Ü
        case 0xAE:
            return 0xC6;  // Æ
        case 0xAF:
            return 0xD8;  // Ø
        default:
            return byte >= 0xC0 ? static_cast<unsigned char>(byte & 0xDF) : 0;
    }
}

std::string utf8OfLatin1(unsigned char capital) {
    return {static_cast<char>(0xC0 | (capital >> 6)), static_cast<char>(0x80 | (capital & 0x3F))};
}
}  // namespace

std::pair<std::string, std::string> getLetterMapOnIndex(const std::u32string& word, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= word.size()) return {};
    char32_t letter = word[static_cast<std::size_t>(index)];
    // Only ASCII a to z change case, whatever the locale.
    if (letter >= U'a' && letter <= U'z') letter -= U'a' - U'A';
    const auto byte = static_cast<unsigned char>(letter & 0xFF);
    std::string raw(1, static_cast<char>(byte));
    const unsigned char capital = byte >= 0x80 ? shownCapital(byte) : 0;
    if (capital == 0) return {raw, raw};
    return {std::string(1, FOLDED_LATIN1_CAPITALS[capital - 0xC0]), utf8OfLatin1(capital)};
}

}  // namespace Words
}  // namespace lexiLink
