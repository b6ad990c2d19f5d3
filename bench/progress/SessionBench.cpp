// One right answer's whole write path: the level, pack and total counters, then score and credits, each set
// durable before it returns, with a document of 17 packs of 11 levels.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "progress/Session.h"

namespace {

std::string documentOf17PacksOf11Levels() {
    picojson::object document;
    for (int pack = 0; pack < 17; ++pack) {
        picojson::object entry;
        for (int level = 1; level <= 11; ++level) entry[std::to_string(level)] = picojson::value(int64_t{25});
        entry["answeredCount"] = picojson::value(int64_t{275});
        entry["totalCount"] = picojson::value(int64_t{550});
        document[pack == 0 ? "main" : "pack" + std::to_string(pack)] = picojson::value(entry);
    }
    document["totalAnsweredCount"] = picojson::value(int64_t{17 * 275});
    return picojson::value(document).serialize();
}

void RightAnswerWritePath(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "brivo-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance()->setWritablePath(folder + "/");
    engine::FileUtils::getInstance()->setSearchPaths({folder});
    engine::UserDefault::getInstance()->setStringForKey("packs", documentOf17PacksOf11Levels());

    Session session;
    session.currentPack = "pack9";
    int level = 1;
    for (auto _ : state) {
        session.rightAnswer(level);
        level = level % 11 + 1;
    }
    engine::UserDefault::destroyInstance();
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(RightAnswerWritePath)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
