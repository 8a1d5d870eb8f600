#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/backend_error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vt {

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&&) = delete;
  ~SqliteStatement();

  SqliteStatement& bind(int index, int64_t value);
  SqliteStatement& bind(int index, const std::string& text);
  SqliteStatement& bindBlob(int index, const std::string& bytes);
  SqliteStatement& bindNull(int index);

  // Next row: true with a row, false when done, an error on failure.
  BackendResult<bool> step();
  // Runs to completion.
  BackendStatus run();
  void reset();

  int64_t columnInt(int index) const;
  std::string columnText(int index) const;
  std::string columnBlob(int index) const;
  bool columnIsNull(int index) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_;
};

// One SQLite database file in WAL mode with full durability.
class SqliteDatabase {
 public:
  // Opens or creates the file and checks that it is a sound database; a damaged or unreadable
  // file gives a DataLoss or Unavailable error naming the file.
  static BackendResult<std::unique_ptr<SqliteDatabase>> open(const std::string& path);
  ~SqliteDatabase();

  BackendStatus exec(const std::string& sql);
  BackendResult<SqliteStatement> prepare(const std::string& sql);
  const std::string& path() const { return path_; }

  BackendStatus begin();
  BackendStatus commit();
  void rollback();

 private:
  SqliteDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
  BackendError lastError(const std::string& what) const;

  sqlite3* db_;
  std::string path_;
};

}  // namespace vt
