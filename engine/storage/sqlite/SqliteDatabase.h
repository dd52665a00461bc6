#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// SQLite's handles, declared here so that only the files in this folder include sqlite3.h.
struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// One open SQLite file. Every failed call throws SqliteDatabase::Error.
class SqliteDatabase {
 public:
  /// A failed SQLite call with SQLite's result code.
  class Error : public std::runtime_error {
   public:
    Error(int code, const std::string& message);
    int Code() const { return _code; }
    /// True when the file itself is broken (not a database, or corrupt), as opposed to busy or unwritable.
    bool Damaged() const;
    /// True for SQLite's generic error, which fixed SQL only meets when the file's content is
    /// refused (an unsupported schema format, say) or a table is missing.
    bool Generic() const;

   private:
    int _code;
  };

  /// A prepared statement. Values go in through Bind, never into the SQL text.
  class Statement {
   public:
    enum class ColumnType { Integer, Float, Text, Blob, Null };

    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    /// Parameters count from 1, as in SQLite.
    void BindInt(int index, std::int64_t value);
    void BindFloat(int index, double value);
    void BindText(int index, std::string_view value);
    /// Runs to the next row; false once the statement is done.
    bool Step();
    /// Makes the statement ready to run again and clears its parameters.
    void Reset();

    /// Columns count from 0, as in SQLite.
    ColumnType TypeAt(int column) const;
    std::int64_t IntAt(int column) const;
    double FloatAt(int column) const;
    std::string TextAt(int column) const;

   private:
    friend class SqliteDatabase;
    Statement(sqlite3* db, sqlite3_stmt* statement);
    void Check(int code) const;

    sqlite3* _db = nullptr;
    sqlite3_stmt* _statement = nullptr;
  };

  /// A transaction that rolls back unless committed, so an exception midway leaves the file as it was.
  class Transaction {
   public:
    explicit Transaction(SqliteDatabase& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void Commit();

   private:
    SqliteDatabase& _database;
    bool _done = false;
  };

  /// Opens the file for reading and writing, creating it when missing.
  explicit SqliteDatabase(const std::filesystem::path& file);
  SqliteDatabase(SqliteDatabase&& other) noexcept;
  SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase();

  /// Runs fixed SQL with no parameters (schema, pragmas); may hold several statements.
  void Execute(const std::string& sql);
  Statement Prepare(std::string_view sql);

 private:
  sqlite3* _db = nullptr;
};

}  // namespace engine
