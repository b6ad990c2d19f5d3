// make-pack-media: a pack's media list -> the pictures and question sounds the game loads from the pack.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "content/Diagnostics.h"
#include "packmedia/EmojiRenderer.h"
#include "packmedia/MediaList.h"
#include "packmedia/PackMediaMaker.h"

namespace {

// The help text below spells this path out again, so the two have to change together.
const char* const DEFAULT_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

const char* const USAGE =
    "usage: make-pack-media [--font FONT.ttf] MEDIA-LIST PACK-FOLDER\n"
    "\n"
    "Draws every picture (png/ID.png, jpg/ID.jpg) and synthesises every question sound (audios/ID.wav)\n"
    "that MEDIA-LIST names into PACK-FOLDER.\n"
    "\n"
    "options:\n"
    "  --font FONT.ttf  the colour emoji font (default /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)\n"
    "  --help           show this text\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "make-pack-media: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string font = DEFAULT_FONT;
    std::string positional[2];
    int positionals = 0;
    // Options may stand before, between or after the positional arguments, and a repeated --font
    // replaces the earlier one. --help ends the run as soon as it is reached.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        // A --font with nothing after it fails this test and drops into the next branch, which
        // prints the usage. That branch also catches a third positional argument before it could
        // be stored past the end of the array.
        if (argument == "--font" && i + 1 < argc) {
            font = argv[++i];
        } else if (argument.compare(0, 2, "--") == 0 || positionals == 2) {
            std::fputs(USAGE, stderr);
            return 1;
        } else {
            positional[positionals++] = argument;
        }
    }
    if (positionals != 2) {
        std::fputs(USAGE, stderr);
        return 1;
    }
    std::ifstream file(positional[0], std::ios::binary);
    if (!file) return fail("cannot read " + positional[0]);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    std::string error;
    // The font is opened before the list is parsed, so an unusable font ends the run with a single
    // message and no files.
    std::unique_ptr<packmedia::EmojiRenderer> renderer = packmedia::EmojiRenderer::open(font, error);
    if (!renderer) return fail(error);
    content::Diagnostics diagnostics(std::cerr);
    const std::vector<packmedia::MediaEntry> entries = packmedia::MediaList::parse(positional[0], bytes, diagnostics);
    // The entries that parsed are made even when other lines were reported, so a run that returns
    // 1 may still have written files.
    const int written = packmedia::PackMediaMaker(*renderer, diagnostics).make(entries, positional[1]);
    diagnostics.finish();
    // Parsing and making report to the same diagnostics, so an error from either one decides the
    // exit status.
    if (diagnostics.errorCount() > 0) return 1;
    std::printf("%d files written to %s\n", written, positional[1].c_str());
    return 0;
}
