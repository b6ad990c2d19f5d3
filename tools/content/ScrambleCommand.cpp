#include "content/ScrambleCommand.h"

#include <optional>

#include "content/Diagnostics.h"
#include "content/FileBytes.h"
#include "lexilink/ByteShift.h"
#include "lexilink/EncryptDecrypt.h"
#include "lexilink/LineReader.h"
#include "quiz/EncryptDecrypt.h"

namespace content {

const char* const ScrambleCommand::SCRAMBLE_USAGE =
    "usage: brivo-content scramble KIND INPUT [OUTPUT]\n"
    "\n"
    "Scrambles a plain text file line by line into the form the game reads.\n"
    "KIND is 'values' for a pack's question file (the first 999 bytes of a line are scrambled)\n"
    "or 'words' for a challenge words file (the first 33 bytes).\n"
    "Line ends (LF, CR LF, form feed) stay as they are. A byte that the game could not read back\n"
    "is reported with its line and nothing is written.\n"
    "INPUT and OUTPUT may be '-' for standard input and output; OUTPUT defaults to standard output.\n";

const char* const ScrambleCommand::UNSCRAMBLE_USAGE =
    "usage: brivo-content unscramble KIND INPUT [OUTPUT]\n"
    "\n"
    "Turns a scrambled 'values' or 'words' file back into plain text, line by line, keeping line ends.\n"
    "A byte the game would stop at is reported with its line and nothing is written.\n"
    "INPUT and OUTPUT may be '-' for standard input and output; OUTPUT defaults to standard output.\n";

namespace {
std::optional<std::size_t> boundOf(const std::string& kind) {
    if (kind == "values") return ::EncryptDecrypt::BOUND;
    if (kind == "words") return lexiLink::EncryptDecrypt::BOUND;
    return std::nullopt;
}

using lexiLink::ByteShift;
using lexiLink::LineReader;

// The stored byte for a plain one, and why the game could not read it back ("" when it can).
std::string scrambleProblem(unsigned char plain, bool shifted) {
    if (plain == 0) return "byte 0x00 cannot be stored: the game ends the line's text there";
    const auto stored = static_cast<unsigned char>(shifted ? plain + ByteShift::OFFSET : plain);
    const std::string becomes =
        "byte " + Diagnostics::byteName(plain) + " scrambles to " + Diagnostics::byteName(stored);
    if (stored == 0) return becomes + ", where the game stops reading the line";
    if (LineReader::isLineEnd(stored)) return becomes + ", which the game reads as a line end";
    if (LineReader::isDropped(stored)) return becomes + ", which the game drops";
    return "";
}

std::string unscrambleProblem(unsigned char stored, bool shifted) {
    if (stored == 0) return "byte 0x00: the game stops reading the line here";
    if (shifted && stored == ByteShift::OFFSET) {
        return "byte " + Diagnostics::byteName(stored) + " unscrambles to 0x00, where the game cuts the line";
    }
    return "";
}

// Shifts the kept bytes of one line (positions `kept` of `bytes`) after checking that the game reads them back.
void transformLine(std::string& bytes, const std::vector<std::size_t>& kept, bool scramble, std::size_t bound,
                   const std::string& place, Diagnostics& diagnostics) {
    std::vector<char> buffer;
    bool readable = true;
    for (std::size_t p = 0; p < kept.size(); ++p) {
        const auto byte = static_cast<unsigned char>(bytes[kept[p]]);
        const std::string problem = scramble ? scrambleProblem(byte, p < bound) : unscrambleProblem(byte, p < bound);
        if (!problem.empty()) {
            diagnostics.error(place, "column " + std::to_string(p + 1) + ": " + problem);
            readable = false;
        }
        buffer.push_back(static_cast<char>(byte));
    }
    if (!readable) return;
    if (scramble && kept.size() > bound) {
        diagnostics.warning(place, std::to_string(kept.size()) + " bytes; only the first " + std::to_string(bound) +
                                       " are scrambled, the rest is stored as plain text");
    }
    buffer.push_back('\0');
    if (scramble) {
        ByteShift::encrypt(buffer.data(), bound);
    } else {
        ByteShift::decrypt(buffer.data(), bound);
    }
    for (std::size_t p = 0; p < kept.size(); ++p) bytes[kept[p]] = buffer[p];
}
}  // namespace

int ScrambleCommand::run(bool scramble, const std::vector<std::string>& arguments, std::ostream& err) {
    const char* usage = scramble ? SCRAMBLE_USAGE : UNSCRAMBLE_USAGE;
    if (arguments.size() < 2 || arguments.size() > 3) {
        err << usage;
        return 2;
    }
    const auto bound = boundOf(arguments[0]);
    if (!bound) {
        err << "brivo-content: unknown KIND '" << arguments[0] << "': use 'values' or 'words'\n";
        return 2;
    }
    const std::string& input = arguments[1];
    const std::string output = arguments.size() == 3 ? arguments[2] : "-";
    std::optional<std::string> bytes = FileBytes::read(input);
    if (!bytes) {
        err << input << ": error: cannot read the file\n";
        return 1;
    }
    Diagnostics diagnostics(err);
    std::vector<std::size_t> kept;
    std::size_t line = 0;
    for (std::size_t i = 0; i <= bytes->size(); ++i) {
        const bool atEnd = i == bytes->size();
        const auto byte = atEnd ? 0 : static_cast<unsigned char>((*bytes)[i]);
        if (atEnd || LineReader::isLineEnd(byte)) {
            if (!atEnd || !kept.empty()) {
                transformLine(*bytes, kept, scramble, *bound, Diagnostics::lineOf(input, line), diagnostics);
            }
            kept.clear();
            ++line;
        } else if (!LineReader::isDropped(byte)) {
            kept.push_back(i);
        }
    }
    diagnostics.finish();
    if (diagnostics.errorCount() > 0) {
        err << input << ": " << diagnostics.errorCount() << " errors; nothing written\n";
        return 1;
    }
    if (!FileBytes::write(output, *bytes)) {
        err << output << ": error: cannot write the file\n";
        return 1;
    }
    return 0;
}

}  // namespace content
