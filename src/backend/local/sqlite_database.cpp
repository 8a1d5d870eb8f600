#include "backend/local/sqlite_database.h"

#include <sqlite3.h>

namespace vt {

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
  other.stmt_ = nullptr;
}

SqliteStatement::~SqliteStatement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

SqliteStatement& SqliteStatement::bind(int index, int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::string& text) {
  sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
  return *this;
}

SqliteStatement& SqliteStatement::bindBlob(int index, const std::string& bytes) {
  sqlite3_bind_blob(stmt_, index, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
  return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
  sqlite3_bind_null(stmt_, index);
  return *this;
}

BackendResult<bool> SqliteStatement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  const ErrorCode code = (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) ? ErrorCode::DataLoss : ErrorCode::Unavailable;
  return makeError(code, std::string("Database error: ") + sqlite3_errmsg(db_));
}

BackendStatus SqliteStatement::run() {
  while (true) {
    auto r = step();
    if (!r) return r.error();
    if (!*r) return BackendStatus::success();
  }
}

void SqliteStatement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int64_t SqliteStatement::columnInt(int index) const { return sqlite3_column_int64(stmt_, index); }

std::string SqliteStatement::columnText(int index) const {
  const auto* p = sqlite3_column_text(stmt_, index);
  return p ? std::string(reinterpret_cast<const char*>(p), size_t(sqlite3_column_bytes(stmt_, index))) : std::string();
}

std::string SqliteStatement::columnBlob(int index) const {
  const void* p = sqlite3_column_blob(stmt_, index);
  return p ? std::string(static_cast<const char*>(p), size_t(sqlite3_column_bytes(stmt_, index))) : std::string();
}

bool SqliteStatement::columnIsNull(int index) const { return sqlite3_column_type(stmt_, index) == SQLITE_NULL; }

BackendResult<std::unique_ptr<SqliteDatabase>> SqliteDatabase::open(const std::string& path) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = raw ? sqlite3_errmsg(raw) : "out of memory";
    if (raw) sqlite3_close(raw);
    return makeError(ErrorCode::Unavailable, "Cannot open the backend database '" + path + "': " + msg);
  }
  std::unique_ptr<SqliteDatabase> db(new SqliteDatabase(raw, path));
  sqlite3_busy_timeout(raw, 5000);
  auto fail = [&](const BackendError& e) {
    const bool damaged = e.code == ErrorCode::DataLoss ||
                         e.message.find("not a database") != std::string::npos ||
                         e.message.find("malformed") != std::string::npos;
    return makeError(damaged ? ErrorCode::DataLoss : ErrorCode::Unavailable,
                     "Cannot open the backend database '" + path + "': " + e.message +
                         (damaged ? ". The file is damaged; move it away to start with an empty store." : ""));
  };
  for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
    if (auto s = db->exec(pragma); !s) return fail(s.error());
  }
  auto check = db->prepare("PRAGMA quick_check");
  if (!check) return fail(check.error());
  auto row = check->step();
  if (!row) return fail(row.error());
  if (!*row || check->columnText(0) != "ok") {
    return fail(makeError(ErrorCode::DataLoss, "integrity check failed: " + (*row ? check->columnText(0) : "")));
  }
  return db;
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

BackendError SqliteDatabase::lastError(const std::string& what) const {
  const int rc = sqlite3_errcode(db_);
  const ErrorCode code = (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) ? ErrorCode::DataLoss : ErrorCode::Unavailable;
  return makeError(code, what + ": " + sqlite3_errmsg(db_));
}

BackendStatus SqliteDatabase::exec(const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    const int rc = sqlite3_errcode(db_);
    const ErrorCode code = (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) ? ErrorCode::DataLoss : ErrorCode::Unavailable;
    return makeError(code, "Database error: " + msg);
  }
  return BackendStatus::success();
}

BackendResult<SqliteStatement> SqliteDatabase::prepare(const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
    return lastError("Database error");
  }
  return SqliteStatement(db_, stmt);
}

BackendStatus SqliteDatabase::begin() { return exec("BEGIN IMMEDIATE"); }
BackendStatus SqliteDatabase::commit() { return exec("COMMIT"); }
void SqliteDatabase::rollback() { exec("ROLLBACK"); }

}  // namespace vt
