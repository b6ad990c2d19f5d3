#pragma once

#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

// The durable key-value store people would reach for instead of ours: a SQLite table in WAL mode with
// synchronous=FULL, both confirmed through their PRAGMA results so the comparison never runs on weaker settings.
class SqliteAnchor {
public:
    explicit SqliteAnchor(const std::string& path);
    ~SqliteAnchor();
    SqliteAnchor(const SqliteAnchor&) = delete;
    SqliteAnchor& operator=(const SqliteAnchor&) = delete;

    // Empty when the database is open in WAL mode with full sync; otherwise what went wrong.
    const std::string& error() const { return _error; }
    // One committed transaction writing every row; false when a statement failed.
    bool commit(const std::vector<std::pair<std::string, std::string>>& rows);

private:
    bool execute(const char* sql);
    std::string pragmaText(const char* sql);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    std::string _error;
};

}  // namespace benchsupport
