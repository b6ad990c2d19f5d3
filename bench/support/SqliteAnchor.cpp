/*
 * Opens a SQLite database, sets and reads back its durability settings, then prepares one upsert
 * that every commit reuses. The constructor stops at the first failed check and leaves the reason
 * in _error, so callers look at error() before they call commit.
 */
#include "support/SqliteAnchor.h"

namespace benchsupport {

SqliteAnchor::SqliteAnchor(const std::string& path) {
    if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) {
        _error = "cannot open " + path;
        return;
    }
    const std::string journal = pragmaText("PRAGMA journal_mode=WAL");
    // Setting synchronous returns no row, unlike journal_mode, so its value takes a second query.
    execute("PRAGMA synchronous=FULL");
    // FULL is level 2.
    const std::string synchronous = pragmaText("PRAGMA synchronous");
    if (journal != "wal" || synchronous != "2") {
        _error = "journal_mode=" + journal + " synchronous=" + synchronous + " (wanted wal and 2)";
        return;
    }
    if (!execute("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)") ||
        sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", -1, &_upsert, nullptr) !=
            SQLITE_OK) {
        _error = sqlite3_errmsg(_db);
    }
}

SqliteAnchor::~SqliteAnchor() {
    // The statement goes first, since sqlite3_close refuses a connection that still has one. Both
    // calls accept null, which covers a constructor that returned early.
    sqlite3_finalize(_upsert);
    sqlite3_close(_db);
}

bool SqliteAnchor::commit(const std::vector<std::pair<std::string, std::string>>& rows) {
    // A single row commits on its own, as a one-row autocommit would.
    const bool grouped = rows.size() > 1;
    if (grouped && !execute("BEGIN")) return false;
    for (const auto& [key, value] : rows) {
        // SQLITE_STATIC makes no copy; the row's strings outlive the step that reads them.
        sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        const bool done = sqlite3_step(_upsert) == SQLITE_DONE;
        // A stepped statement must be reset before the next row can be bound.
        sqlite3_reset(_upsert);
        if (!done) return false;
    }
    return !grouped || execute("COMMIT");
}

bool SqliteAnchor::execute(const char* sql) {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string SqliteAnchor::pragmaText(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* column = sqlite3_column_text(statement, 0);
        // The text belongs to the statement, so it is copied before the finalize below.
        if (column) text = reinterpret_cast<const char*>(column);
    }
    sqlite3_finalize(statement);
    return text;
}

}  // namespace benchsupport
