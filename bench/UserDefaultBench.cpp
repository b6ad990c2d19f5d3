// Durable set latency of UserDefault beside a one-row SQLite commit in WAL mode with full sync.
// Both write into a fresh folder under $BRIVO_BENCH_DIR (default: the system temp folder), so they hit the same disk.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "support/BenchFolder.h"
#include "support/PairedTimes.h"
#include "support/SqliteAnchor.h"

namespace {

void UserDefaultSetProgressText(benchmark::State& state) {
    benchsupport::BenchFolder folder;
    engine::FileUtils::getInstance()->setWritablePath(folder.path());
    engine::UserDefault* store = engine::UserDefault::getInstance();
    std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    int value = 0;
    for (auto _ : state) {
        text[0] = static_cast<char>('a' + (++value % 26));
        store->setStringForKey("packs", text);
    }
    engine::UserDefault::destroyInstance();
}
BENCHMARK(UserDefaultSetProgressText)->Arg(2048)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Both stores in turns, each set timed alone, so a slow moment of a shared disk falls on both alike.
void DurableSetBesideSqlite(benchmark::State& state) {
    benchsupport::BenchFolder folder;
    engine::FileUtils::getInstance()->setWritablePath(folder.path());
    engine::UserDefault* store = engine::UserDefault::getInstance();
    benchsupport::SqliteAnchor db(folder.path() + "/bench.db");
    if (!db.error().empty()) {
        state.SkipWithError(db.error().c_str());
        return;
    }
    benchsupport::PairedTimes times;
    int value = 0;
    for (auto _ : state) {
        ++value;
        const bool oursFirst = value % 2 == 0;
        const bool committed = times.measure(
            oursFirst, [&] { store->setIntegerForKey("credits", value); },
            [&] {
                return db.commit({{"credits", std::to_string(value)}});
            });
        if (!committed) {
            state.SkipWithError("commit failed");
            break;
        }
    }
    times.report(state);
    engine::UserDefault::destroyInstance();
}
BENCHMARK(DurableSetBesideSqlite)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
