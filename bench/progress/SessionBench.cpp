// One right answer's whole write path (the level, pack and total counters, score and credits, durable when it
// returns) with a document of 17 packs of 11 levels, beside one SQLite transaction writing the same rows.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "progress/Session.h"
#include "support/BenchFolder.h"
#include "support/PairedTimes.h"
#include "support/SqliteAnchor.h"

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

// A right answer and the same rows in one SQLite transaction in turns, each timed alone, so a slow moment of a
// shared disk falls on both alike.
void RightAnswerBesideSqlite(benchmark::State& state) {
    benchsupport::BenchFolder folder;
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance()->setWritablePath(folder.path() + "/");
    engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
    std::string document = documentOf17PacksOf11Levels();
    engine::UserDefault::getInstance()->setStringForKey("packs", document);
    benchsupport::SqliteAnchor db(folder.path() + "/bench.db");
    if (!db.error().empty()) {
        state.SkipWithError(db.error().c_str());
        return;
    }
    Session session;
    session.currentPack = "pack9";
    benchsupport::PairedTimes times;
    int answer = 0;
    for (auto _ : state) {
        ++answer;
        document[document.size() / 2] = static_cast<char>('0' + answer % 10);
        const bool committed = times.measure(
            answer % 2 == 0, [&] { session.rightAnswer(answer % 11 + 1); },
            [&] {
                return db.commit({{"packs", document},
                                  {"needToSyncPacks", "1"},
                                  {"score", std::to_string(answer * 100)},
                                  {"credits", std::to_string(answer)}});
            });
        if (!committed) {
            state.SkipWithError("commit failed");
            break;
        }
    }
    times.report(state);
    engine::UserDefault::destroyInstance();
}
BENCHMARK(RightAnswerBesideSqlite)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
