// Durable set latency of UserDefault beside a one-row SQLite commit in WAL mode with full sync.
// Both write into a fresh folder under $BRIVO_BENCH_DIR (default: the current folder), so they hit the same disk.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace {

class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("BRIVO_BENCH_DIR");
        std::string pattern = std::string(base && *base ? base : ".") + "/brivo-bench-XXXXXX";
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

void UserDefaultSetInteger(benchmark::State& state) {
    BenchFolder folder;
    engine::FileUtils::getInstance()->setWritablePath(folder.path());
    engine::UserDefault* store = engine::UserDefault::getInstance();
    int value = 0;
    for (auto _ : state) store->setIntegerForKey("credits", ++value);
    engine::UserDefault::destroyInstance();
}
BENCHMARK(UserDefaultSetInteger)->UseRealTime();

void UserDefaultSetProgressText(benchmark::State& state) {
    BenchFolder folder;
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
BENCHMARK(UserDefaultSetProgressText)->Arg(2048)->UseRealTime();

void SqliteWalCommitOneRow(benchmark::State& state) {
    BenchFolder folder;
    sqlite3* db = nullptr;
    if (sqlite3_open((folder.path() + "/bench.db").c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("cannot open the database");
        return;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES('credits', ?)", -1, &statement, nullptr);
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_int(statement, 1, ++value);
        if (sqlite3_step(statement) != SQLITE_DONE) {
            state.SkipWithError("commit failed");
            break;
        }
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}
BENCHMARK(SqliteWalCommitOneRow)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
