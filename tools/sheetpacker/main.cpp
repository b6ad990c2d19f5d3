// pack-sprite-sheet: PNG pictures -> one sheet PNG and its property list.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sheetpacker/SheetPacker.h"
#include "sheetpacker/SheetPlist.h"

namespace fs = std::filesystem;

namespace {

const char* const USAGE =
    "usage: pack-sprite-sheet [options] OUTPUT INPUT...\n"
    "\n"
    "Packs PNG pictures into OUTPUT.png and writes their frames to OUTPUT.plist.\n"
    "An INPUT folder adds every .png inside it (recursively), named by its path in the folder;\n"
    "an INPUT file is named by its file name.\n"
    "\n"
    "options:\n"
    "  --no-trim        keep transparent borders (frames are trimmed by default)\n"
    "  --rotate         allow tall pictures to be stored turned a quarter turn\n"
    "  --padding N      empty pixels between frames (default 2)\n"
    "  --max-size N     largest sheet side in pixels (default 4096)\n"
    "  --help           show this text\n";

// Returns the exit status, so main can report and leave in one statement. Status 1 means a failed
// run or a bad option; too few arguments give 2.
int fail(const std::string& message) {
    std::fprintf(stderr, "pack-sprite-sheet: %s\n", message.c_str());
    return 1;
}

// Accepts 0 to 65536 and leaves value untouched on failure, so a default survives a bad argument.
bool parseCount(const char* text, int& value) {
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    // strtol stops at the first character it can't use, so "12px" leaves *end at 'p' and is
    // refused. Empty text needs its own test because there *end is already the terminator. A
    // number too big for long comes back as LONG_MAX and fails the upper limit.
    if (!text[0] || *end || parsed < 0 || parsed > 65536) return false;
    value = static_cast<int>(parsed);
    return true;
}

// The name is what the packer is given for the frame; the path is where the picture is read from.
struct Input {
    std::string name;
    std::string path;
};

// Appends to inputs what one command-line argument stands for. A folder without pictures adds
// nothing and still succeeds; error is set when the argument is neither a folder nor a regular
// file.
bool collect(const std::string& argument, std::vector<Input>& inputs, std::string& error) {
    std::error_code code;
    if (fs::is_directory(argument, code)) {
        std::vector<Input> found;
        for (const auto& item : fs::recursive_directory_iterator(argument, code)) {
            if (item.is_regular_file() && item.path().extension() == ".png") {
                // generic_string gives forward slashes on any platform, so "art/ui/ok.png" found
                // under "art" is named "ui/ok.png", extension included.
                found.push_back({fs::relative(item.path(), argument).generic_string(), item.path().string()});
            }
        }
        // Directory iteration has no specified order, so sorting by name keeps the packer's input
        // order repeatable. Just this folder's finds are sorted; the arguments keep their
        // command-line order.
        std::sort(found.begin(), found.end(), [](const Input& a, const Input& b) { return a.name < b.name; });
        inputs.insert(inputs.end(), found.begin(), found.end());
        return true;
    }
    if (!fs::is_regular_file(argument, code)) {
        error = "no such file or folder: " + argument;
        return false;
    }
    inputs.push_back({fs::path(argument).filename().string(), argument});
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    tools::SheetPacker::Options options;
    std::vector<std::string> positional;
    // Options and positional arguments may be mixed in any order. The first positional is the
    // output and the rest are inputs.
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (argument == "--no-trim") {
            options.trim = false;
        } else if (argument == "--rotate") {
            options.allowRotation = true;
        } else if (argument == "--padding" || argument == "--max-size") {
            // The reference picks which option the shared parsing below writes to.
            int& target = argument == "--padding" ? options.padding : options.maxSide;
            if (i + 1 >= argc || !parseCount(argv[i + 1], target)) {
                return fail(argument + " needs a whole number of pixels");
            }
            // Steps over the number, which would otherwise be read again as a positional argument.
            ++i;
        } else if (argument.size() > 1 && argument[0] == '-') {
            return fail("unknown option " + argument + " (see --help)");
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() < 2) {
        std::fputs(USAGE, stderr);
        return 2;
    }

    std::string error;
    std::vector<Input> inputs;
    for (size_t i = 1; i < positional.size(); ++i) {
        if (!collect(positional[i], inputs, error)) return fail(error);
    }
    tools::SheetPacker packer(options);
    // Each picture is moved into the packer, so its pixels are not kept here as well. The first
    // failure ends the run before any output file is opened.
    for (const Input& input : inputs) {
        std::optional<tools::RgbaImage> image = tools::RgbaImage::load(input.path, error);
        if (!image || !packer.add(input.name, std::move(*image), error)) return fail(error);
    }
    std::optional<tools::SheetPacker::Sheet> sheet = packer.pack(error);
    if (!sheet) return fail(error);

    fs::path output = positional[0];
    // The extension is appended rather than replaced, so an output of "ui.v2" gives "ui.v2.png"
    // and not "ui.png".
    std::string pngPath = output.string() + ".png";
    std::string plistPath = output.string() + ".plist";
    if (!sheet->image.savePng(pngPath, error)) return fail(error);
    std::ofstream plist(plistPath, std::ios::binary);
    // Both files land in the same folder, so the bare file name is the right relative reference:
    // for "out/ui" the list stores "ui.png".
    plist << tools::SheetPlist::render(*sheet, output.filename().string() + ".png");
    // Flushing pushes buffered text out before the check. A failed open also shows up here, since
    // the stream stays in its failed state.
    if (!plist.flush()) return fail("cannot write " + plistPath);
    std::printf("pack-sprite-sheet: %zu frames in %s (%d x %d) and %s\n", sheet->frames.size(), pngPath.c_str(),
                sheet->image.width(), sheet->image.height(), plistPath.c_str());
    return 0;
}
