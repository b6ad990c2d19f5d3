#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HeldPackServer.h"
#include "Playthrough.h"
#include "common/RgbaImage.h"
#include "engine/files/FileIo.h"

using playthrough::Playthrough;

namespace {

// A play-through of the gallery whose pictures once hung on the time a run took: the calendar (the countdown), an
// answer of the content server (the levels after the pack loader), a download's progress.
struct Capture {
    const char* script;
    const char* environment;
    const char* arguments;
    // Played against the server that holds files back until the downloading picture.
    bool downloads;
};

void PrintTo(const Capture& capture, std::ostream* out) {
    *out << capture.script;
}

// Plays the capture's script in a fresh game, with `pace` before its arguments; the folder of its screenshots and
// dumps.
std::filesystem::path take(const Capture& capture, const std::string& name, const std::string& pace) {
    Playthrough game("same-every-run/" + name);
    std::unique_ptr<playthrough::HeldPackServer> server;
    if (capture.downloads) {
        server = std::make_unique<playthrough::HeldPackServer>(playthrough::downloadHeldBack(),
                                                               game.output() / "downloading.png");
        EXPECT_EQ(server->failure(), "");
        game.usePacksServedOn(server->port());
    }
    Playthrough::Run run = game.play(capture.script, pace + " " + capture.arguments, capture.environment);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return game.output();
}

std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) names.insert(std::filesystem::relative(entry.path(), folder).string());
    }
    return names;
}

// Empty when the two files show the same: every pixel of a picture, every byte of a dump; else how they differ.
std::string difference(const std::filesystem::path& first, const std::filesystem::path& second) {
    std::string error;
    if (first.extension() == ".png") {
        std::optional<tools::RgbaImage> a = tools::RgbaImage::load(first.string(), error);
        std::optional<tools::RgbaImage> b = a ? tools::RgbaImage::load(second.string(), error) : std::nullopt;
        if (!b) return error;
        if (a->width() != b->width() || a->height() != b->height()) return "the sizes differ";
        size_t differing = 0;
        for (size_t i = 0; i < a->pixels().size(); i += 4) {
            differing += !std::equal(a->pixels().begin() + i, a->pixels().begin() + i + 4, b->pixels().begin() + i);
        }
        return differing == 0 ? "" : std::to_string(differing) + " pixels differ";
    }
    std::optional<std::string> a = engine::readRegularFile(first.string(), error);
    std::optional<std::string> b = a ? engine::readRegularFile(second.string(), error) : std::nullopt;
    if (!b) return error;
    return *a == *b ? "" : "the texts differ";
}

class SameEveryRun : public testing::TestWithParam<Capture> {};

}  // namespace

// Played twice from the same commit, each picture and dump comes out the same: a change to a screen shows as a
// change of its pictures and nothing else does.
TEST_P(SameEveryRun, PlayedTwiceItsPicturesAndDumpsAreTheSame) {
    const Capture& capture = GetParam();
    const std::string name = std::filesystem::path(capture.script).stem().string();
    // Both at once, the second at the pace of a slower machine: what hangs on the time a run takes (a clock read,
    // an answer counted in frames) comes out differently.
    std::future<std::filesystem::path> taking = std::async(std::launch::async, take, capture, name + "-1", "");
    const std::filesystem::path second = take(capture, name + "-2", "--frame-wait 8");
    const std::filesystem::path first = taking.get();
    const std::set<std::string> files = filesIn(first);
    EXPECT_EQ(filesIn(second), files);
    EXPECT_FALSE(files.empty());
    for (const std::string& file : files) {
        EXPECT_EQ(difference(first / file, second / file), "") << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Playthrough, SameEveryRun,
                         testing::Values(Capture{"challenge-tutorial.txt", "", "", false},
                                         Capture{"first-start.txt", "LANG=pt_BR.UTF-8", "", false},
                                         Capture{"download.txt", "", "--auto-play", true}),
                         [](const testing::TestParamInfo<Capture>& info) {
                             std::string name = std::filesystem::path(info.param.script).stem().string();
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });
