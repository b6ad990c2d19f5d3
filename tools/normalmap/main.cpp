// make-normal-map: a picture -> the normal map the point light reads ("_n.png").
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "normalmap/NormalMapMaker.h"

namespace {

// The defaults named here repeat the initial values of NormalMapMaker::Options and have to change
// with them.
const char* const USAGE =
    "usage: make-normal-map [options] INPUT.png OUTPUT.png\n"
    "\n"
    "Derives a normal map from the picture's alpha (or brightness): a height field, softened,\n"
    "whose Sobel gradient gives the surface normals.\n"
    "\n"
    "options:\n"
    "  --from alpha|brightness  what makes the height field (default alpha)\n"
    "  --strength N             steepness of a full height step over one design point (default 1)\n"
    "  --blur N                 softening radius in design points (default 0)\n"
    "  --scale N                pixels per design point of the picture (default 1)\n"
    "  --help                   show this text\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "make-normal-map: %s\n", message.c_str());
    return 1;
}

// The whole text must be a number from 0 to 1000. strtof also understands "nan" and "inf": the
// negated comparison catches the first, because every comparison with NaN is false, and the upper
// limit catches the second. value changes only on success.
bool parseNumber(const char* text, float& value) {
    char* end = nullptr;
    float parsed = std::strtof(text, &end);
    if (!text[0] || *end || !(parsed >= 0) || parsed > 1000) return false;
    value = parsed;
    return true;
}

}  // namespace

// Reads the options into one Options object, then loads, converts and saves, stopping at the first
// step that fails. The exit status is 1 for a reported failure and 2 when the two file names are
// not both given or there are too many.
int main(int argc, char** argv) {
    tools::NormalMapMaker::Options options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (argument == "--from") {
            std::string from = i + 1 < argc ? argv[++i] : "";
            if (from == "alpha") {
                options.source = tools::NormalMapMaker::HeightSource::ALPHA;
            } else if (from == "brightness") {
                options.source = tools::NormalMapMaker::HeightSource::BRIGHTNESS;
            } else {
                return fail("--from takes alpha or brightness, not '" + from + "'");
            }
        } else if (argument == "--strength" || argument == "--blur" || argument == "--scale") {
            // target refers to the chosen field, so the three numeric options share their parsing,
            // range and error message.
            float& target = argument == "--strength" ? options.strength
                            : argument == "--blur"   ? options.blur
                                                     : options.scale;
            // A negative value such as -1 is still read as the option's value, and is refused here
            // by the range instead of being taken for an unknown option.
            if (i + 1 >= argc || !parseNumber(argv[i + 1], target)) {
                return fail(argument + " needs a number from 0 to 1000");
            }
            ++i;
        } else if (argument.size() > 1 && argument[0] == '-') {
            return fail("unknown option " + argument + " (see --help)");
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() != 2) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    // The shared range lets 0 through, which suits strength and blur. For scale, make would
    // quietly use 1 instead, so it is refused here.
    if (options.scale <= 0) return fail("--scale must be above 0");

    std::string error;
    std::optional<tools::RgbaImage> picture = tools::RgbaImage::load(positional[0], error);
    // error holds the reason only after a failed call, which is why it is read in the failure
    // branches alone.
    if (!picture) return fail(error);
    tools::RgbaImage normals = tools::NormalMapMaker::make(*picture, options);
    if (!normals.savePng(positional[1], error)) return fail(error);
    std::printf("make-normal-map: %s (%d x %d)\n", positional[1].c_str(), normals.width(), normals.height());
    return 0;
}
