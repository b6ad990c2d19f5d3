// Durable set latency of UserDefault beside a one-row SQLite commit in WAL mode with full sync.
// Both write into a fresh folder under $BRIVO_BENCH_DIR (default: the system temp folder), so they hit the same disk.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "support/BenchFolder.h"
#include "support/DurableWrites.h"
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

// Sets of "credits" beside one-row SQLite commits in turns, each timed alone, so a slow moment of a shared disk
// falls on both alike (side 0); or one of them alone, for counting flushes (sides 1 and 2).
void DurableSetBesideSqlite(benchmark::State& state) {
    using Side = benchsupport::DurableWrites::Side;
    benchsupport::BenchFolder folder;
    engine::FileUtils::getInstance()->setWritablePath(folder.path());
    const auto side = static_cast<Side>(state.range(0));
    auto value = std::make_shared<int>(0);
    std::shared_ptr<benchsupport::SqliteAnchor> db;
    benchsupport::DurableWrites writes;
    if (side != Side::OURS) {
        db = std::make_shared<benchsupport::SqliteAnchor>(folder.path() + "/bench.db");
        writes.error = db->error();
    }
    writes.next = [value] { ++*value; };
    writes.ours = [value] { engine::UserDefault::getInstance()->setIntegerForKey("credits", *value); };
    writes.anchor = [value, db] { return db->commit({{"credits", std::to_string(*value)}}); };
    benchsupport::runDurableWrites(state, writes, side);
    engine::UserDefault::destroyInstance();
}
BENCHMARK(DurableSetBesideSqlite)->Apply(benchsupport::durableWritesArguments);

}  // namespace

BENCHMARK_MAIN();
