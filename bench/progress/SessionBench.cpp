// One right answer's whole write path (the level, pack and total counters, score and credits, durable when it
// returns) with a document of 17 packs of 11 levels, beside one SQLite transaction writing the same rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "progress/Session.h"
#include "support/BenchFolder.h"
#include "support/DurableWrites.h"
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

// A right answer and the same rows in one SQLite transaction, in a fresh folder: the store holds the document
// and the session plays pack9; SQLite gets its table.
benchsupport::DurableWrites rightAnswers(const std::string& folder, benchsupport::DurableWrites::Side side) {
    using Side = benchsupport::DurableWrites::Side;
    struct State {
        std::string document = documentOf17PacksOf11Levels();
        int answer = 0;
        // Each made only for the side that runs: opening a store or a database flushes too.
        std::optional<Session> session;
        std::unique_ptr<benchsupport::SqliteAnchor> db;
    };
    auto run = std::make_shared<State>();
    benchsupport::DurableWrites writes;
    if (side != Side::ANCHOR) {
        engine::UserDefault::getInstance()->setStringForKey("packs", run->document);
        run->session.emplace();
        run->session->currentPack = "pack9";
    }
    if (side != Side::OURS) {
        run->db = std::make_unique<benchsupport::SqliteAnchor>(folder + "/bench.db");
        writes.error = run->db->error();
    }
    writes.next = [run] {
        ++run->answer;
        run->document[run->document.size() / 2] = static_cast<char>('0' + run->answer % 10);
    };
    writes.ours = [run] { run->session->rightAnswer(run->answer % 11 + 1); };
    writes.anchor = [run] {
        return run->db->commit({{"packs", run->document},
                                {"needToSyncPacks", "1"},
                                {"score", std::to_string(run->answer * 100)},
                                {"credits", std::to_string(run->answer)}});
    };
    return writes;
}

// Right answers and SQLite transactions in turns, each timed alone, so a slow moment of a shared disk falls on
// both alike (side 0); or one of them alone, for counting flushes (sides 1 and 2).
void RightAnswerBesideSqlite(benchmark::State& state) {
    benchsupport::BenchFolder folder;
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance()->setWritablePath(folder.path() + "/");
    engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
    const auto side = static_cast<benchsupport::DurableWrites::Side>(state.range(0));
    benchsupport::runDurableWrites(state, rightAnswers(folder.path(), side), side);
    engine::UserDefault::destroyInstance();
}
BENCHMARK(RightAnswerBesideSqlite)->Apply(benchsupport::durableWritesArguments);

}  // namespace

BENCHMARK_MAIN();
