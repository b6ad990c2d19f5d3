// make-bitmap-font: a TrueType font -> a bitmap font (.fnt text + atlas PNG) for one size and character set.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fontmaker/BitmapFontMaker.h"
#include "fontmaker/CharacterSet.h"
#include "fontmaker/GlyphRasterizer.h"

namespace fs = std::filesystem;

namespace {

// The defaults quoted here are plain text; they have to be changed together with charsetName in
// main and the initial values in BitmapFontMaker::Options.
const char* const USAGE =
    "usage: make-bitmap-font [options] FONT.ttf SIZE OUTPUT\n"
    "\n"
    "Draws the characters of FONT.ttf at SIZE pixels into OUTPUT.png and describes them in OUTPUT.fnt.\n"
    "\n"
    "options:\n"
    "  --charset NAME   ascii or latin1 (default latin1: ASCII, capitals and accents of Latin-1)\n"
    "  --chars TEXT     also include every character of the UTF-8 TEXT\n"
    "  --chars-file F   also include every character of the UTF-8 file F\n"
    "  --padding N      empty pixels between glyphs (default 1)\n"
    "  --outline N      ring every glyph with N pixels of solid outline (default 0)\n"
    "  --outline-color RRGGBB  the outline's colour (default 000000)\n"
    "  --max-size N     largest atlas side in pixels (default 4096)\n"
    "  --help           show this text\n";

// Returns the exit status, so that main can report and leave in a single statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "make-bitmap-font: %s\n", message.c_str());
    return 1;
}

// Accepts only text that is a number to its last character, so "12px" is refused. Empty text needs
// its own test, because strtol then stops at the terminator and looks finished. Numbers too big
// for long are clamped by strtol and fail the range check. value is left alone on failure.
bool parseCount(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    if (!text[0] || *end || parsed < low || parsed > high) return false;
    value = static_cast<int>(parsed);
    return true;
}

bool parseColour(const std::string& text, tools::GlyphOutline::Colour& colour) {
    // The check comes before the conversion because strtoul by itself would also take signs,
    // leading spaces or a 0x prefix.
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    const unsigned long value = std::strtoul(text.c_str(), nullptr, 16);
    // The casts keep the low eight bits of each shift: FF8000 gives 0xFF, then 0xFF80 cut to 0x80,
    // then 0x00.
    colour = {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    return true;
}

// The text is decoded before characters is moved from, so a failure leaves the list as it was.
bool addUtf8(const std::string& text, std::vector<char32_t>& characters, std::string& error) {
    std::optional<std::vector<char32_t>> extra = tools::CharacterSet::fromUtf8(text, error);
    if (!extra) return false;
    characters = tools::CharacterSet::merge(std::move(characters), *extra);
    return true;
}

}  // namespace

// Options may stand before, between or after the three positional arguments. Exit status 1 means a
// reported failure, 2 a wrong number of positional arguments.
int main(int argc, char** argv) {
    std::string charsetName = "latin1";
    std::vector<std::string> extraTexts;
    tools::BitmapFontMaker::Options options;
    std::vector<std::string> positional;
    std::string error;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // An option that comes last without its value matches none of the value branches for
        // --charset, --chars and --chars-file, and ends in the "missing value" message further
        // down.
        bool hasValue = i + 1 < argc;
        if (argument == "--help" || argument == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (argument == "--charset" && hasValue) {
            charsetName = argv[++i];
        } else if (argument == "--chars" && hasValue) {
            // The value is taken whatever it looks like, so text starting with a dash can be
            // passed too.
            extraTexts.push_back(argv[++i]);
        } else if (argument == "--chars-file" && hasValue) {
            std::ifstream file(argv[++i], std::ios::binary);
            // The index has already moved on, so argv[i] is the file name here.
            if (!file) return fail(std::string("cannot read ") + argv[i]);
            std::ostringstream text;
            text << file.rdbuf();
            extraTexts.push_back(text.str());
        } else if (argument == "--outline-color") {
            if (!hasValue || !parseColour(argv[i + 1], options.outlineColour)) {
                return fail("--outline-color needs six hexadecimal digits, red green blue");
            }
            ++i;
        } else if (argument == "--padding" || argument == "--max-size" || argument == "--outline") {
            // One branch serves three options: target refers to the field that the parsed number
            // goes into.
            int& target = argument == "--padding"   ? options.padding
                          : argument == "--outline" ? options.outline
                                                    : options.maxSide;
            if (!hasValue || !parseCount(argv[i + 1], 0, 65536, target)) {
                return fail(argument + " needs a whole number of pixels");
            }
            ++i;
        } else if (argument.size() > 1 && argument[0] == '-') {
            // A lone dash is not treated as an option and counts as a positional argument.
            return fail("unknown option or missing value: " + argument + " (see --help)");
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() != 3) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    int size = 0;
    if (!parseCount(positional[1].c_str(), 1, 1024, size)) return fail("SIZE must be 1 to 1024 pixels");

    std::optional<std::vector<char32_t>> characters = tools::CharacterSet::named(charsetName);
    if (!characters) return fail("unknown character set " + charsetName + " (ascii or latin1)");
    // The texts are added only now, so --charset may come after --chars without replacing what it
    // added.
    for (const std::string& text : extraTexts) {
        if (!addUtf8(text, *characters, error)) return fail("--chars: " + error);
    }

    std::unique_ptr<tools::GlyphRasterizer> rasterizer = tools::GlyphRasterizer::open(positional[0], size, error);
    if (!rasterizer) return fail(error);
    fs::path output = positional[2];
    // Only the last path component is stored, as the atlas lies beside the .fnt file: an output of
    // out/ui24 gives ui24.png. The extension is appended, not exchanged, so ui.v2 becomes
    // ui.v2.png.
    options.pageFileName = output.filename().string() + ".png";
    std::optional<tools::BitmapFontMaker::Font> font =
        tools::BitmapFontMaker::make(*rasterizer, *characters, options, error);
    if (!font) return fail(error);
    // Missing characters are only warned about; the run fails over them only when no glyph is left
    // at all, which make reports itself.
    for (char32_t code : font->missing) {
        std::fprintf(stderr, "make-bitmap-font: warning: the font has no glyph for U+%04X; left out\n",
                     static_cast<unsigned>(code));
    }

    std::string pngPath = output.string() + ".png";
    std::string fntPath = output.string() + ".fnt";
    if (!font->atlas.savePng(pngPath, error)) return fail(error);
    std::ofstream fnt(fntPath, std::ios::binary);
    fnt << font->fnt;
    // This one test covers both a file that could not be opened and a write that failed, since
    // either leaves the stream in a failed state. Leaving the flush to the destructor would lose
    // the error.
    if (!fnt.flush()) return fail("cannot write " + fntPath);
    // make sorts each requested character into either the glyphs or the missing ones, so the
    // difference is the number of glyphs drawn.
    std::printf("make-bitmap-font: %zu glyphs in %s (%d x %d) and %s\n", characters->size() - font->missing.size(),
                pngPath.c_str(), font->atlas.width(), font->atlas.height(), fntPath.c_str());
    return 0;
}
