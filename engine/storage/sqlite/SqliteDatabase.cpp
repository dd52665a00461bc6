/*
 * Wraps SQLite's C handles in move-only owners and turns failed calls into exceptions carrying
 * SQLite's result code. A connection runs fixed SQL directly or prepares a statement, which is
 * bound, stepped row by row, read by column and reset for another round. Statements and
 * transactions borrow the connection: a transaction keeps a reference to the database object,
 * which must stay in place until the transaction ends.
 */
#include "engine/storage/sqlite/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace engine {
namespace {

// With a connection, the text describes its most recent failure, so nothing else may use that
// connection before this call.
[[noreturn]] void Throw(sqlite3* db, int code, std::string_view context) {
  std::string message(context);
  message += ": ";
  message += db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  throw SqliteDatabase::Error(code, message);
}

}  // namespace

SqliteDatabase::Error::Error(int code, const std::string& message) : std::runtime_error(message), _code(code) {}

bool SqliteDatabase::Error::Generic() const { return (_code & 0xff) == SQLITE_ERROR; }

bool SqliteDatabase::Error::Damaged() const {
  // Extended codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
  // 11, SQLITE_CORRUPT.
  const int primary = _code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Statement

SqliteDatabase::Statement::Statement(sqlite3* db, sqlite3_stmt* statement) : _db(db), _statement(statement) {}

SqliteDatabase::Statement::Statement(Statement&& other) noexcept
    : _db(std::exchange(other._db, nullptr)), _statement(std::exchange(other._statement, nullptr)) {}

SqliteDatabase::Statement& SqliteDatabase::Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(_statement);
    _db = std::exchange(other._db, nullptr);
    _statement = std::exchange(other._statement, nullptr);
  }
  return *this;
}

SqliteDatabase::Statement::~Statement() { sqlite3_finalize(_statement); }

void SqliteDatabase::Statement::Check(int code) const {
  if (code != SQLITE_OK) Throw(_db, code, "binding a parameter");
}

void SqliteDatabase::Statement::BindInt(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(_statement, index, value));
}

void SqliteDatabase::Statement::BindFloat(int index, double value) {
  Check(sqlite3_bind_double(_statement, index, value));
}

void SqliteDatabase::Statement::BindText(int index, std::string_view value) {
  // Explicit length, so texts may hold any bytes including zeros.
  Check(sqlite3_bind_text64(_statement, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

bool SqliteDatabase::Statement::Step() {
  const int code = sqlite3_step(_statement);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  Throw(_db, code, "running a statement");
}

// sqlite3_reset only repeats the last step's failure, which Step has already thrown, so its code
// is dropped. Resetting alone would keep the old bindings; once cleared, a parameter left unbound
// reads as NULL.
void SqliteDatabase::Statement::Reset() {
  sqlite3_reset(_statement);
  sqlite3_clear_bindings(_statement);
}

// Ask before IntAt, FloatAt or TextAt: once SQLite has converted a column, the type it reports is
// undefined.
SqliteDatabase::Statement::ColumnType SqliteDatabase::Statement::TypeAt(int column) const {
  switch (sqlite3_column_type(_statement, column)) {
    case SQLITE_INTEGER: return ColumnType::Integer;
    case SQLITE_FLOAT: return ColumnType::Float;
    case SQLITE_TEXT: return ColumnType::Text;
    case SQLITE_BLOB: return ColumnType::Blob;
    default: return ColumnType::Null;
  }
}

std::int64_t SqliteDatabase::Statement::IntAt(int column) const { return sqlite3_column_int64(_statement, column); }

double SqliteDatabase::Statement::FloatAt(int column) const { return sqlite3_column_double(_statement, column); }

std::string SqliteDatabase::Statement::TextAt(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
  // Asked after the text call, so the size counts the UTF-8 bytes just produced, embedded zeros
  // included.
  const int size = sqlite3_column_bytes(_statement, column);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

// Transaction

SqliteDatabase::Transaction::Transaction(SqliteDatabase& database) : _database(database) {
  // IMMEDIATE takes the write lock now rather than failing halfway through the writes.
  _database.Execute("BEGIN IMMEDIATE");
}

SqliteDatabase::Transaction::~Transaction() {
  // Calls SQLite directly because Execute throws, and an exception leaving a destructor ends the
  // program.
  if (!_done) sqlite3_exec(_database._db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteDatabase::Transaction::Commit() {
  _database.Execute("COMMIT");
  // Reached only when COMMIT succeeded; if it throws, the destructor still rolls back.
  _done = true;
}

// Database

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
  const int code = sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    // Copied before the close because the text belongs to the handle, which SQLite usually
    // provides even when opening fails. A throwing constructor gets no destructor call, so the
    // handle must be closed here.
    const std::string message = std::string("opening ") + file.string() + ": " +
                                (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
    sqlite3_close(_db);
    _db = nullptr;
    throw Error(code, message);
  }
  sqlite3_extended_result_codes(_db, 1);
}

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept : _db(std::exchange(other._db, nullptr)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
  if (this != &other) {
    sqlite3_close_v2(_db);
    _db = std::exchange(other._db, nullptr);
  }
  return *this;
}

// close_v2 waits for any statement still alive instead of failing.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(_db); }

void SqliteDatabase::Execute(const std::string& sql) {
  char* error = nullptr;
  // Stops at the first failing statement; earlier ones stay applied unless a transaction surrounds
  // them.
  const int code = sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error);
  if (code != SQLITE_OK) {
    const std::string message = sql + ": " + (error ? error : sqlite3_errstr(code));
    sqlite3_free(error);
    throw Error(code, message);
  }
}

SqliteDatabase::Statement SqliteDatabase::Prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  // The explicit length means the view needs no terminating zero. Only the first statement in the
  // text is compiled.
  const int code = sqlite3_prepare_v2(_db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  if (code != SQLITE_OK) {
    sqlite3_finalize(statement);
    Throw(_db, code, std::string("preparing ") + std::string(sql));
  }
  return Statement(_db, statement);
}

}  // namespace engine
