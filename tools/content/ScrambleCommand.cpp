/*
 * Rewrites a whole content file in memory, one line at a time, and writes it out only when no byte
 * raised an error. The run method splits the bytes into lines and hands each byte that is neither
 * a line end nor dropped to one LineTransform, which checks it and remembers where it stands. At
 * the end of a line the transform shifts the remembered bytes in place and resets itself for the
 * next line. Dropped bytes and line ends are never touched, so the output is as long as the input.
 */
#include "content/ScrambleCommand.h"

#include <optional>

#include "content/ByteShift.h"
#include "content/Diagnostics.h"
#include "content/FileBytes.h"
#include "content/LineReader.h"
#include "lexilink/EncryptDecrypt.h"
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
// The two kinds differ only in how many bytes of a line are shifted. An unknown kind gives
// nothing, which run turns into exit code 2.
std::optional<std::size_t> boundOf(const std::string& kind) {
    if (kind == "values") return ::EncryptDecrypt::BOUND;
    if (kind == "words") return lexiLink::EncryptDecrypt::BOUND;
    return std::nullopt;
}

// The stored byte for a plain one, and why the game could not read it back ("" when it can).
std::string scrambleProblem(unsigned char plain, bool shifted) {
    if (plain == 0) return "byte 0x00 cannot be stored: the game ends the line's text there";
    // The sum is an int and the cast keeps its low 8 bits, so a high plain byte wraps round: a sum
    // of 256 is stored as 0 and is caught below.
    const auto stored = static_cast<unsigned char>(shifted ? plain + ByteShift::OFFSET : plain);
    // Only a shifted byte can fail here: run has already taken out line ends and dropped bytes, so
    // a byte stored as it is cannot be one of them.
    const char* why = stored == 0                     ? ", where the game stops reading the line"
                      : LineReader::isLineEnd(stored) ? ", which the game reads as a line end"
                      : LineReader::isDropped(stored) ? ", which the game drops"
                                                      : nullptr;
    if (why == nullptr) return "";
    return "byte " + Diagnostics::byteName(plain) + " scrambles to " + Diagnostics::byteName(stored) + why;
}

std::string unscrambleProblem(unsigned char stored, bool shifted) {
    if (stored == 0) return "byte 0x00: the game stops reading the line here";
    // The shift back subtracts the offset, so a stored byte equal to it would become a zero byte
    // and end the plain text early.
    if (shifted && stored == ByteShift::OFFSET) {
        return "byte " + Diagnostics::byteName(stored) + " unscrambles to 0x00, where the game cuts the line";
    }
    return "";
}

// One line of the file as it is read: its bytes are checked as they come, and only the positions of the first
// `bound` kept bytes (the ones the game shifts) are remembered, so a line of any length costs no more memory.
class LineTransform {
public:
    LineTransform(bool scramble, std::size_t bound) : _scramble(scramble), _bound(bound) {}

    // Columns count kept bytes from 1. A dropped byte takes up no column, so the reported column
    // can be smaller than the byte's position in the raw line.
    void add(const std::string& bytes, std::size_t at, const std::string& place, Diagnostics& diagnostics) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        // With a bound of 33, bytes 0 to 32 of the line are shifted and the 34th is the first
        // stored as it is.
        const bool shifted = _count < _bound;
        const std::string problem = _scramble ? scrambleProblem(byte, shifted) : unscrambleProblem(byte, shifted);
        if (!problem.empty()) {
            diagnostics.error(place, "column " + std::to_string(_count + 1) + ": " + problem);
            _readable = false;
        }
        if (shifted) _shifted.push_back(at);
        ++_count;
    }

    // Shifts the line's first bytes in place when the game reads every byte of it back, then starts a new line.
    void finish(std::string& bytes, const std::string& place, Diagnostics& diagnostics) {
        if (_readable && _scramble && _count > _bound) {
            diagnostics.warning(place, std::to_string(_count) + " bytes; only the first " + std::to_string(_bound) +
                                           " are scrambled, the rest is stored as plain text");
        }
        // A line with a problem keeps its bytes as they were; its error also stops run from
        // writing the file.
        if (_readable) {
            std::vector<char> buffer;
            for (std::size_t at : _shifted) buffer.push_back(bytes[at]);
            // The zero byte ends the buffer as a C string even when the line is shorter than the
            // bound. It is not copied back.
            buffer.push_back('\0');
            if (_scramble) {
                ByteShift::encrypt(buffer.data(), _bound);
            } else {
                ByteShift::decrypt(buffer.data(), _bound);
            }
            for (std::size_t p = 0; p < _shifted.size(); ++p) bytes[_shifted[p]] = buffer[p];
        }
        // The reset happens for unreadable lines too, so one bad line does not affect the count or
        // the verdict of the next.
        _shifted.clear();
        _count = 0;
        _readable = true;
    }

    bool empty() const { return _count == 0; }

private:
    bool _scramble;
    std::size_t _bound;
    std::vector<std::size_t> _shifted;
    std::size_t _count = 0;
    bool _readable = true;
};
}  // namespace

// Returns 2 for wrong arguments, 1 when the file cannot be read or written or holds a bad byte,
// and 0 otherwise.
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
    LineTransform transform(scramble, *bound);
    std::size_t line = 0;
    std::string place = Diagnostics::lineOf(input, line);
    // The loop takes one step past the last byte to finish a last line without a line end. For
    // "ab", LF, "cd" the first line is finished at index 2 and the second at index 5.
    for (std::size_t i = 0; i <= bytes->size(); ++i) {
        const bool atEnd = i == bytes->size();
        const auto byte = atEnd ? 0 : static_cast<unsigned char>((*bytes)[i]);
        if (atEnd || LineReader::isLineEnd(byte)) {
            if (!atEnd || !transform.empty()) transform.finish(*bytes, place, diagnostics);
            place = Diagnostics::lineOf(input, ++line);
        } else if (!LineReader::isDropped(byte)) {
            transform.add(*bytes, i, place, diagnostics);
        }
    }
    diagnostics.finish();
    // This test waits until the whole file has been read, so one run reports the problems of every
    // line.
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
