#include "platform/prefs.h"

#include "platform/data_dir.h"
#include "platform/echo.h"
#include "platform/log.h"
#include "platform/prefs_checkpointer.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <vector>

namespace nb {
namespace {

namespace fs = std::filesystem;

// Marks a database as ours, so another program's file in our place is recognised as such.
constexpr int kApplicationId = 0x6E627266;
constexpr int kSchemaVersion = 1;

enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// The statements of every store, in the order of PrefsStore::Impl::statements.
enum Statement { kUpsert, kRaise, kSelect, kRemove, kRemoveAll, kSelectAll, kStatementCount };
constexpr const char* kStatementSql[kStatementCount] = {
    ("INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
     "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
    // The stored value stays when it is of the same kind and type, higher, and within ?4 (a
    // value past the ceiling is damage, which the new value replaces).
    ("INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
     "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = CASE "
     "WHEN prefs.kind = excluded.kind AND typeof(prefs.value) = typeof(excluded.value) "
     "AND prefs.value > excluded.value AND prefs.value <= ?4 THEN prefs.value ELSE excluded.value END"),
    "SELECT kind, value FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key, kind, value FROM prefs",
};

// The table and the marks that make a file ours, in one transaction: a run killed half way
// leaves an empty file, which the next run sets up again, never a table without its marks.
constexpr const char* kSetup = "BEGIN IMMEDIATE;"
                               "CREATE TABLE IF NOT EXISTS prefs ("
                               "  key TEXT PRIMARY KEY NOT NULL,"
                               "  kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
                               "  value) WITHOUT ROWID;"
                               "PRAGMA application_id=1851945574;"
                               "PRAGMA user_version=1;"
                               "COMMIT;";
static_assert(kApplicationId == 1851945574 && kSchemaVersion == 1, "keep the setup text in step");

// What opening a file found.
enum class Verdict { Ok, Damaged, Unavailable };

// A failed open or write that may succeed once the disk has room again (SQLite reports a full
// disk as FULL, and a shared-memory file it cannot grow as an I/O error).
bool IsOutOfSpace(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

struct Outcome {
    Verdict verdict = Verdict::Ok;
    std::string reason;
    int code = SQLITE_OK; // SQLite's result code behind a verdict other than Ok
    bool fresh = false;   // Ok: a new, empty file that still needs its table
};

Outcome FreshFile() {
    Outcome fresh;
    fresh.fresh = true;
    return fresh;
}

Outcome Fail(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    const bool damage = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
    return {damage ? Verdict::Damaged : Verdict::Unavailable, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc),
            rc};
}

// The file, its folder or the medium cannot be written.
bool IsReadOnly(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

// A log line stays one line, whatever SQLite's texts and the file's name hold.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// A view's bytes for binding; an empty view may carry a null pointer, which would bind NULL.
const char* Bytes(std::string_view text) { return text.data() ? text.data() : ""; }

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text(statement, index, Bytes(text), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Resets a statement when the call that used it ends, however it ends.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() { sqlite3_reset(statement); }
};

// Closes its connection when it goes out of scope, and removes the scratch folder of a copy it
// reads, if it reads one.
struct Database {
    sqlite3* db = nullptr;
    fs::path scratch;
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { Close(); }
    void Close() {
        sqlite3_close_v2(db);
        db = nullptr;
        std::error_code ignored;
        if (!scratch.empty()) fs::remove_all(scratch, ignored);
        scratch.clear();
    }
};

std::optional<std::int64_t> SingleInteger(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return std::nullopt;
    std::optional<std::int64_t> value;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return value;
}

// Is this a store we can use? Reads the whole page structure (quick_check), the marks and the
// table that the statements need, on a connection that cannot write.
Outcome Inspect(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc);
    std::string firstRow;
    int rows = 0;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (rows++ == 0) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            firstRow = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return Fail(db, rc);
    if (rows != 1 || firstRow != "ok") return {Verdict::Damaged, "integrity check failed: " + firstRow};

    const auto objects = SingleInteger(db, "SELECT count(*) FROM sqlite_schema", rc);
    if (!objects) return Fail(db, rc);
    // Our table is the file's only object: a trigger or a view would run, or answer, in its stead.
    const auto others = SingleInteger(
        db, "SELECT count(*) FROM sqlite_schema WHERE NOT (type = 'table' AND name = 'prefs')", rc);
    if (!others) return Fail(db, rc);
    const auto applicationId = SingleInteger(db, "PRAGMA application_id", rc);
    if (!applicationId) return Fail(db, rc);
    const auto version = SingleInteger(db, "PRAGMA user_version", rc);
    if (!version) return Fail(db, rc);

    if (*objects == 0 && *applicationId == 0) return FreshFile();
    if (*applicationId != kApplicationId) return {Verdict::Damaged, "not a preferences store"};
    if (*others != 0)
        return {Verdict::Damaged, "it holds more than the store's table (a trigger, a view or an index)"};
    if (*version != kSchemaVersion) {
        return {Verdict::Damaged, "unknown store version " + std::to_string(*version)};
    }
    for (const char* sql : kStatementSql) {
        rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        sqlite3_finalize(statement);
        // Our marks on a table the statements cannot use: a damaged or tampered file.
        if ((rc & 0xff) == SQLITE_ERROR)
            return {Verdict::Damaged, "its table does not fit: " + std::string(sqlite3_errmsg(db))};
        if (rc != SQLITE_OK) return Fail(db, rc);
    }
    return {};
}

// The file's name as a URI that opens it as immutable.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) ||
            std::string_view("/._-~").find(static_cast<char>(c)) != std::string_view::npos) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// Something a run wrote to the log beside the file that is not in the file yet.
bool LogHoldsWrites(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file.string() + "-wal", error);
    return !error && size > 0;
}

// A store whose log holds writes where no shared-memory file can be made beside it (a read-only
// medium): read from a copy of the file and its log in a scratch folder, where SQLite can make
// one. Reading the file alone would miss what the log holds. `failed`: the outcome without it.
Outcome InspectCopy(const fs::path& file, Database& reader, const Outcome& failed) {
    reader.Close();
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "numbrawl-store-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) return failed;
    reader.scratch = pattern;
    const fs::path copy = reader.scratch / file.filename();
    fs::copy_file(file, copy, error);
    if (!error) fs::copy_file(file.string() + "-wal", copy.string() + "-wal", error);
    if (error) {
        reader.Close();
        return failed;
    }
    const int rc =
        sqlite3_open_v2(copy.c_str(), &reader.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return Fail(reader.db, rc);
    sqlite3_extended_result_codes(reader.db, 1);
    return Inspect(reader.db);
}

// Opens `file` for reading only (so that looking cannot change it) and inspects it. Reading a
// store through its log needs a shared-memory file beside it; where that cannot be made (a
// folder we may not write, a full disk) and no log holds writes, the file alone is the whole
// store and is read as immutable.
Outcome InspectReadOnly(const fs::path& file, Database& reader) {
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &reader.db, flags, nullptr);
    if (rc != SQLITE_OK) return Fail(reader.db, rc);
    sqlite3_busy_handler(reader.db, PrefsWaitForLock, nullptr);
    sqlite3_extended_result_codes(reader.db, 1);
    const Outcome inspected = Inspect(reader.db);
    if (inspected.verdict != Verdict::Unavailable ||
        !(IsReadOnly(inspected.code) || IsOutOfSpace(inspected.code)) ||
        inspected.code == SQLITE_READONLY_ROLLBACK)
        return inspected;
    if (LogHoldsWrites(file)) return InspectCopy(file, reader, inspected);
    reader.Close();
    rc = sqlite3_open_v2(ImmutableUri(file).c_str(), &reader.db, flags | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) return Fail(reader.db, rc);
    sqlite3_extended_result_codes(reader.db, 1);
    return Inspect(reader.db);
}

// A write cut off half way in rollback-journal mode (the first run's switch to the log, killed)
// left a journal that only a connection that may write can roll back, which restores the file's
// last whole state. That is SQLite's own recovery, nothing of ours: the file is examined after it.
bool RollBack(const fs::path& file) {
    Database writer;
    if (sqlite3_open_v2(file.c_str(), &writer.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_busy_handler(writer.db, PrefsWaitForLock, nullptr);
    return sqlite3_exec(writer.db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) ==
           SQLITE_OK;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// The first bytes of every database file, and those of a rollback journal's header.
constexpr std::string_view kDatabaseMagic{"SQLite format 3\0", 16};
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

std::uint32_t BigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

bool IsPageSize(std::uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

std::string ReadPrefix(const fs::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), std::streamsize(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// What is wrong with the file's 100-byte header, by the database file format, if anything is.
// SQLite would open some such files anyway (a write version past 2 as read-only, an unknown schema
// format as an error on every statement), and the store would then never be written again.
std::optional<std::string> HeaderProblem(const fs::path& file) {
    const std::string header = ReadPrefix(file, 100);
    if (header.empty()) return std::nullopt; // an empty file: a new store
    if (header.size() < 100 || header.compare(0, kDatabaseMagic.size(), kDatabaseMagic) != 0)
        return "not a database header";
    const auto* b = reinterpret_cast<const unsigned char*>(header.data());
    const std::uint32_t pageSize = BigEndian(b + 16, 2) == 1 ? 65536 : BigEndian(b + 16, 2);
    if (!IsPageSize(pageSize)) return "damaged header: page size " + std::to_string(pageSize);
    if (b[18] < 1 || b[18] > 2 || b[19] < 1 || b[19] > 2)
        return "damaged header: file format versions " + std::to_string(b[18]) + "/" + std::to_string(b[19]);
    if (pageSize - b[20] < 480 || b[21] != 64 || b[22] != 32 || b[23] != 32)
        return "damaged header: page layout bytes";
    if (BigEndian(b + 44, 4) > 4)
        return "damaged header: schema format " + std::to_string(BigEndian(b + 44, 4));
    if (BigEndian(b + 56, 4) > 3)
        return "damaged header: text encoding " + std::to_string(BigEndian(b + 56, 4));
    return std::nullopt;
}

enum class Journal { None, Ours, Foreign };

// A rollback journal beside the file holds the pages a cut-off write had changed, which SQLite
// writes back into the file. Ours was left by a first run killed while it set the file up (the
// file was empty before) or holds the file's first page with our mark; anything else belongs to
// another database and would write that database into ours.
Journal LookAtJournal(const fs::path& file) {
    const fs::path journal = file.string() + "-journal";
    const std::string header = ReadPrefix(journal, 28);
    if (header.size() < 28 || std::memcmp(header.data(), kJournalMagic, sizeof kJournalMagic) != 0)
        return Journal::None; // not hot: SQLite plays nothing back from it
    const auto* b = reinterpret_cast<const unsigned char*>(header.data());
    const std::uint32_t initialPages = BigEndian(b + 16, 4);
    const std::uint32_t sectorSize = BigEndian(b + 20, 4);
    const std::uint32_t pageSize = BigEndian(b + 24, 4);
    if (initialPages == 0) return Journal::Ours;
    if (!IsPageSize(pageSize) || sectorSize < 32 || sectorSize > 65536) return Journal::Foreign;
    const std::size_t record = 4 + std::size_t(pageSize) + 4;
    const std::string records = ReadPrefix(journal, sectorSize + 8 * record);
    for (std::size_t at = sectorSize; at + record <= records.size(); at += record) {
        const auto* page = reinterpret_cast<const unsigned char*>(records.data() + at);
        if (BigEndian(page, 4) != 1) continue;
        const bool marked = std::memcmp(page + 4, kDatabaseMagic.data(), kDatabaseMagic.size()) == 0 &&
                            BigEndian(page + 4 + 68, 4) == std::uint32_t(kApplicationId);
        return marked ? Journal::Ours : Journal::Foreign;
    }
    return Journal::Foreign;
}

// Why the store will not open `file` at all, if it will not: SQLite would block on a FIFO for
// ever, read a device, or fail on a folder in the place of one of its files, and it cannot name a
// file whose path is longer than its limit.
std::optional<std::string> Refusal(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path name = file.string() + suffix;
        struct stat status {};
        if (stat(name.c_str(), &status) != 0 || S_ISREG(status.st_mode)) continue;
        const char* what = S_ISFIFO(status.st_mode)                             ? "a FIFO"
                           : S_ISDIR(status.st_mode)                            ? "a folder"
                           : S_ISSOCK(status.st_mode)                           ? "a socket"
                           : S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? "a device"
                                                                                : "not a file";
        return name.string() + " is " + what + ", not a regular file";
    }
    std::error_code error;
    const std::size_t length = fs::absolute(file, error).string().size() + std::strlen("-journal");
    const int limit = sqlite3_vfs_find(nullptr)->mxPathname;
    if (length >= std::size_t(limit))
        return "its path is too long for the store (" + std::to_string(length - std::strlen("-journal")) +
               " bytes; at most " + std::to_string(limit - 1 - int(std::strlen("-journal"))) + ")";
    return std::nullopt;
}

// Inspects the file, after SQLite's own rollback of a cut-off write of ours; the header is checked
// first (before that rollback: after it, since until then a cut-off write may have left it torn).
Outcome Examine(const fs::path& file, Database& reader, std::optional<fs::path>& journalSetAside) {
    const Journal journal = LookAtJournal(file);
    if (journal == Journal::Foreign) {
        std::error_code error;
        const fs::path aside = file.string() + "-journal.foreign-" + UtcStamp();
        fs::rename(file.string() + "-journal", aside, error);
        if (error)
            return {Verdict::Unavailable, "another database's journal lies beside it: " + error.message()};
        journalSetAside = aside;
    }
    if (journal != Journal::Ours) {
        if (auto problem = HeaderProblem(file)) return {Verdict::Damaged, *problem};
    }
    const Outcome inspected = InspectReadOnly(file, reader);
    if (inspected.code != SQLITE_READONLY_ROLLBACK) return inspected;
    reader.Close();
    if (!RollBack(file)) return inspected;
    if (auto problem = HeaderProblem(file)) return {Verdict::Damaged, *problem};
    return InspectReadOnly(file, reader);
}

// Renames the file and its journal companions so the evidence is kept and a fresh store can
// take the name. Returns the new name of the main file.
std::optional<fs::path> MoveAside(const fs::path& file, std::error_code& error) {
    const std::string base = file.string() + ".damaged-" + UtcStamp();
    fs::path target = base;
    for (int n = 2; fs::exists(target, error); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(file, target, error);
    if (error) return std::nullopt;
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = file.string() + companion;
        std::error_code ignored;
        if (fs::exists(from, ignored)) {
            fs::rename(from, target.string() + companion, error);
            if (error) return std::nullopt;
        }
    }
    return target;
}

// One stored value as SQLite holds it.
struct Cell {
    int type = SQLITE_NULL;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes; // TEXT or BLOB
};

Cell CellOf(sqlite3_stmt* statement, int column) {
    Cell cell;
    cell.type = sqlite3_column_type(statement, column);
    if (cell.type == SQLITE_INTEGER) cell.integer = sqlite3_column_int64(statement, column);
    if (cell.type == SQLITE_FLOAT) cell.real = sqlite3_column_double(statement, column);
    if (cell.type == SQLITE_TEXT || cell.type == SQLITE_BLOB) {
        const void* bytes = cell.type == SQLITE_TEXT
                                ? static_cast<const void*>(sqlite3_column_text(statement, column))
                                : sqlite3_column_blob(statement, column);
        const int size = sqlite3_column_bytes(statement, column);
        if (bytes) cell.bytes.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
    }
    return cell;
}

int Bind(sqlite3_stmt* statement, int index, const Cell& cell) {
    switch (cell.type) {
    case SQLITE_INTEGER:
        return sqlite3_bind_int64(statement, index, cell.integer);
    case SQLITE_FLOAT:
        return sqlite3_bind_double(statement, index, cell.real);
    case SQLITE_TEXT:
        return BindText(statement, index, cell.bytes);
    case SQLITE_BLOB:
        return sqlite3_bind_blob(statement, index, Bytes(cell.bytes), static_cast<int>(cell.bytes.size()),
                                 SQLITE_STATIC);
    default:
        return sqlite3_bind_null(statement, index);
    }
}

// "REAL 7.0", "TEXT '7'", for a warning.
std::string Describe(const Cell& cell) {
    switch (cell.type) {
    case SQLITE_INTEGER:
        return "the integer " + std::to_string(cell.integer);
    case SQLITE_FLOAT: {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", cell.real);
        return std::string("the real number ") + text;
    }
    case SQLITE_TEXT:
        return "the text '" + Echo(cell.bytes) + "'";
    case SQLITE_BLOB:
        return "a blob of " + std::to_string(cell.bytes.size()) + " bytes";
    default:
        return "nothing (NULL)";
    }
}

// A write that has not reached the file yet (the disk is full, say), kept until it does.
enum class Op { Set, Raise, Remove };
struct Pending {
    Op op = Op::Set;
    Kind kind = kInt;
    Cell value;
    double ceiling = 0; // Raise
};

struct Row {
    std::string key;
    Kind kind;
    Cell value;
};

std::vector<Row> AllRows(sqlite3* db) {
    std::vector<Row> rows;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, kStatementSql[kSelectAll], -1, &select, nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(select, 0);
            rows.push_back({std::string(reinterpret_cast<const char*>(
                                            key ? key : reinterpret_cast<const unsigned char*>("")),
                                        static_cast<std::size_t>(sqlite3_column_bytes(select, 0))),
                            Kind(sqlite3_column_int(select, 1)), CellOf(select, 2)});
        }
    }
    sqlite3_finalize(select);
    return rows;
}

double Number(const Cell& cell) { return cell.type == SQLITE_INTEGER ? double(cell.integer) : cell.real; }

} // namespace

struct PrefsStore::Impl {
    fs::path file;
    bool persistent = false;    // a connection that writes the file is open
    bool waitsForSpace = false; // the file could not be opened for writing: tried again at each write
    std::optional<std::string> problem;
    sqlite3* db = nullptr;
    sqlite3_stmt* statements[kStatementCount] = {};
    std::unique_ptr<PrefsCheckpointer> checkpointer;
    std::optional<std::pair<dev_t, ino_t>> identity; // of the file the writer opened

    // What the game holds that the file does not: writes that failed, newest last per key. While
    // waitsForSpace, `stored` holds what the file held when it was read.
    std::map<std::string, Pending, std::less<>> pending;
    bool pendingRemoveAll = false;
    std::map<std::string, Row, std::less<>> stored;
    // The player is told once that writes fail, and once that they land again: a disk on the edge
    // of full takes some writes and refuses others, and each change would be another line.
    bool toldFailure = false;
    bool toldRecovery = false;
    std::set<std::string, std::less<>> warned;
    std::optional<std::string> notice;

    ~Impl() {
        // The last chance to save what waited for the disk.
        if (!Flush())
            Log::Error(OneLine("Preferences: " + std::to_string(pending.size() + pendingRemoveAll) +
                               " changes could not be saved in " + file.string() + " before the game ended"));
        Close();
    }

    void Close() {
        for (sqlite3_stmt*& statement : statements) {
            sqlite3_finalize(statement);
            statement = nullptr;
        }
        // While the checkpointer's connection is open this one is not the last, so closing it
        // returns at once; the checkpointer's, closing last, folds the log and removes it.
        sqlite3_close_v2(db);
        db = nullptr;
        checkpointer.reset();
        persistent = false;
    }

    void Open(const fs::path& path) {
        file = path;
        std::error_code ignored;
        if (path.has_parent_path()) fs::create_directories(path.parent_path(), ignored);
        if (auto refused = Refusal(path)) return Unopenable(*refused);

        // Examined before anything writes to it, so a file that is not ours is moved aside as found.
        Database reader;
        bool fresh = true;
        if (fs::exists(path, ignored)) {
            std::optional<fs::path> journalSetAside;
            Outcome examined = Examine(path, reader, journalSetAside);
            if (journalSetAside) {
                Log::Warning(OneLine("Preferences: the journal beside " + file.string() +
                                     " belongs to another database; kept it as " + journalSetAside->string() +
                                     " without playing it back"));
            }
            if (examined.verdict == Verdict::Damaged) {
                reader.Close();
                examined = SetAside(examined.reason);
            }
            if (examined.verdict != Verdict::Ok) return Unopenable(examined.reason);
            fresh = examined.fresh;
        }
        const Outcome opened = OpenForWriting(fresh);
        if (opened.verdict == Verdict::Ok) {
            reader.Close();
            return Persist();
        }
        Close();
        if (reader.db && IsReadOnly(opened.code)) return GoOnReadOnly(reader.db, opened.reason);
        if (IsOutOfSpace(opened.code)) return WaitForSpace(reader.db, opened.reason);
        Unopenable(opened.reason);
    }

    void Persist() {
        persistent = true;
        waitsForSpace = false;
        struct stat status {};
        identity.reset();
        if (stat(file.c_str(), &status) == 0) identity = {status.st_dev, status.st_ino};
        StartCheckpointer();
    }

    Outcome SetAside(const std::string& reason) {
        std::error_code error;
        const auto movedTo = MoveAside(file, error);
        if (!movedTo) return {Verdict::Unavailable, reason + "; could not move it aside: " + error.message()};
        Log::Warning(OneLine("Preferences file " + file.string() + " is not a readable store (" + reason +
                             "); moved it to " + movedTo->string() + " and started with defaults"));
        return FreshFile();
    }

    // Only now, with the file examined, is anything written to it.
    Outcome OpenForWriting(bool fresh) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) return Fail(db, rc);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_handler(db, PrefsWaitForLock, nullptr);
        if (sqlite3_db_readonly(db, "main") == 1)
            return {Verdict::Unavailable, "the file is read-only", SQLITE_READONLY};

        // In WAL mode a commit is complete once its frames are written to the log file, so a
        // process killed right after a Set loses nothing; synchronous=NORMAL leaves out the
        // fsync per commit, which only guards against the whole machine losing power.
        // Small pages (a new file only) keep each commit's frame small; statement journals in
        // memory spare each upsert a heap round trip through a temporary file buffer.
        const std::string settings = std::string(fresh ? "PRAGMA page_size=1024;" : "") +
                                     "PRAGMA synchronous=NORMAL; PRAGMA temp_store=MEMORY;";
        rc = sqlite3_exec(db, settings.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(db, rc);
        // The mode comes back unchanged, without an error, when no log can be made beside the file.
        sqlite3_stmt* mode = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
        int stepped = rc == SQLITE_OK ? sqlite3_step(mode) : rc;
        const bool logged =
            stepped == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
        if (rc == SQLITE_OK) rc = sqlite3_finalize(mode);
        if (!logged) {
            if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) return Fail(db, stepped);
            return rc != SQLITE_OK
                       ? Fail(db, rc)
                       : Outcome{Verdict::Unavailable, "no log can be kept beside it", SQLITE_READONLY};
        }
        return Prepare(fresh);
    }

    // The table (set up when `fresh`) and the statements.
    Outcome Prepare(bool fresh) {
        if (fresh) {
            const int rc = sqlite3_exec(db, kSetup, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                Outcome failed = Fail(db, rc);
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return failed;
            }
        }
        for (int i = 0; i < kStatementCount; ++i) {
            const int rc = sqlite3_prepare_v3(db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT,
                                              &statements[i], nullptr);
            if (rc != SQLITE_OK) return Fail(db, rc);
        }
        return {};
    }

    void StartCheckpointer() {
        std::string error;
        checkpointer = PrefsCheckpointer::Start(file, db, error);
        if (checkpointer) return;
        // Without the thread, SQLite folds the log by itself now and then, on the writing thread.
        sqlite3_wal_autocheckpoint(db, 1000);
        Log::Error(OneLine("Preferences: no background checkpoints for " + file.string() + " (" + error +
                           "); some writes will wait for the disk"));
    }

    bool OpenInMemory() {
        int rc = sqlite3_open_v2(":memory:", &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        const Outcome opened = rc == SQLITE_OK ? Prepare(true) : Fail(db, rc);
        if (opened.verdict == Verdict::Ok) return true;
        Log::Error(OneLine("Cannot open a preferences store: " + opened.reason));
        Close();
        return false;
    }

    // The file cannot be used at all: the run's values live in memory, and problem() says why.
    void Unopenable(const std::string& reason) {
        problem = OneLine(reason);
        Log::Error(OneLine("Cannot open the preferences file " + file.string() + " (" + reason +
                           "); this run's preferences will not be kept"));
        OpenInMemory();
    }

    void InsertRows(const std::vector<Row>& rows) {
        sqlite3_stmt* upsert = statements[kUpsert];
        for (const Row& row : rows) {
            StatementUse use{upsert};
            BindText(upsert, 1, row.key);
            sqlite3_bind_int(upsert, 2, row.kind);
            Bind(upsert, 3, row.value);
            sqlite3_step(upsert);
        }
    }

    // The run plays on with what the file holds, kept in memory.
    void GoOnReadOnly(sqlite3* reader, const std::string& reason) {
        if (!OpenInMemory()) return;
        InsertRows(AllRows(reader));
        Log::Warning(OneLine("Preferences file " + file.string() + " cannot be written (" + reason +
                             "); playing on with what it holds, but progress will not be saved"));
        notice = "Progress will not be saved: the data folder cannot be written.";
    }

    // The disk has no room for the writer's files: the run plays on with what the file holds and
    // opens it for writing again at the next write, until the disk takes it.
    void WaitForSpace(sqlite3* reader, const std::string& reason) {
        if (reader) {
            for (Row& row : AllRows(reader))
                stored.insert_or_assign(row.key, std::move(row));
        }
        waitsForSpace = true;
        Tell(reason);
    }

    bool Reopen() {
        std::error_code ignored;
        fs::create_directories(file.parent_path(), ignored);
        if (OpenForWriting(true).verdict != Verdict::Ok) {
            Close();
            return false;
        }
        stored.clear();
        Persist();
        return true;
    }

    // The file is gone (its folder removed while the game played): the open connection still
    // reads what it held, so the folder and the file are made again with all of it.
    void Refresh() {
        if (!persistent || !identity) return;
        struct stat status {};
        if (stat(file.c_str(), &status) == 0 || errno != ENOENT) return;
        for (Row& row : AllRows(db)) {
            if (!pendingRemoveAll && !pending.contains(row.key))
                pending.emplace(row.key, Pending{Op::Set, row.kind, std::move(row.value), 0});
        }
        Close();
        identity.reset();
        waitsForSpace = true;
        Log::Warning(OneLine("Preferences: " + file.string() +
                             " was removed while the game played; making it again with what the game holds"));
        if (Flush())
            notice = "The data folder was removed while you played. It was made again, and your progress "
                     "is saved there.";
    }

    void Tell(const std::string& why) {
        if (toldFailure) return;
        toldFailure = true;
        Log::Error(OneLine("Preferences: cannot write " + file.string() + " (" + why +
                           "); the game goes on with its values in memory and saves them as soon as it can"));
        notice = "Progress cannot be saved right now (" + OneLine(why) +
                 "). The game keeps it and saves it as soon as it can.";
    }

    // Writes what waited into the file, in one transaction; false when it still cannot.
    bool Flush() {
        if (pending.empty() && !pendingRemoveAll) return true;
        if (waitsForSpace && !Reopen()) return false;
        if (!db) return false;
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && pendingRemoveAll) rc = Step(kRemoveAll);
        for (const auto& [key, write] : pending) {
            if (rc != SQLITE_OK) break;
            rc = Apply(key, write);
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const std::string why = sqlite3_errmsg(db);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            Tell(why);
            return false;
        }
        pending.clear();
        pendingRemoveAll = false;
        if (toldFailure && !toldRecovery) {
            toldRecovery = true;
            Log::Info(
                OneLine("Preferences: what the game held in memory is saved in " + file.string() + " again"));
            notice = "Your progress is saved again.";
        }
        return true;
    }

    // SQLITE_OK when the statement ran to its end.
    int Step(Statement which) {
        StatementUse use{statements[which]};
        const int rc = sqlite3_step(statements[which]);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int Apply(std::string_view key, const Pending& write) {
        const Statement which = write.op == Op::Set ? kUpsert : write.op == Op::Raise ? kRaise : kRemove;
        sqlite3_stmt* statement = statements[which];
        BindText(statement, 1, key);
        if (write.op != Op::Remove) {
            sqlite3_bind_int(statement, 2, write.kind);
            Bind(statement, 3, write.value);
        }
        if (write.op == Op::Raise) sqlite3_bind_double(statement, 4, write.ceiling);
        return Step(which);
    }

    void ReportFoldFailure() {
        if (!checkpointer) return;
        if (const auto error = checkpointer->TakeError())
            Log::Error(OneLine("Preferences: could not fold the log into " + file.string() + ": " + *error));
    }

    bool Clean() const { return !waitsForSpace && pending.empty() && !pendingRemoveAll; }

    void Write(std::string_view key, Pending write) {
        Refresh();
        if (Clean() && db) {
            const int rc = Apply(key, write);
            if (rc == SQLITE_OK) return ReportFoldFailure();
            Tell(sqlite3_errmsg(db));
            Keep(key, std::move(write));
            return;
        }
        if (!db && !waitsForSpace) return;
        Keep(key, std::move(write));
        Flush();
    }

    void RemoveAll() {
        Refresh();
        if (Clean() && db) {
            const int rc = Step(kRemoveAll);
            if (rc == SQLITE_OK) return ReportFoldFailure();
            Tell(sqlite3_errmsg(db));
        } else if (!db && !waitsForSpace) {
            return;
        }
        pending.clear();
        pendingRemoveAll = true;
        Flush();
    }

    // A raise is settled against what the game sees now, so that reads give the higher value; a
    // value the player set and that still waits stays a set, which the file must take as it is.
    void Keep(std::string_view key, Pending write) {
        const auto waiting = pending.find(key);
        if (write.op == Op::Raise) {
            const std::optional<Row> seen = Lookup(key);
            if (seen && seen->kind == write.kind && seen->value.type == write.value.type &&
                Number(seen->value) > Number(write.value) && Number(seen->value) <= write.ceiling)
                write.value = seen->value;
            if (waiting != pending.end() && waiting->second.op != Op::Raise) write.op = Op::Set;
        }
        if (waiting != pending.end()) {
            waiting->second = std::move(write);
        } else {
            pending.emplace(std::string(key), std::move(write));
        }
    }

    // What the game sees under `key`: a write that waits for the file, or the stored row.
    std::optional<Row> Lookup(std::string_view key) {
        if (const auto waiting = pending.find(key); waiting != pending.end()) {
            if (waiting->second.op == Op::Remove) return std::nullopt;
            return Row{std::string(key), waiting->second.kind, waiting->second.value};
        }
        if (pendingRemoveAll) return std::nullopt;
        if (waitsForSpace) {
            const auto found = stored.find(key);
            return found == stored.end() ? std::nullopt : std::optional<Row>(found->second);
        }
        sqlite3_stmt* select = statements[kSelect];
        if (!select) return std::nullopt;
        StatementUse use{select};
        BindText(select, 1, key);
        const int rc = sqlite3_step(select);
        if (rc == SQLITE_ROW)
            return Row{std::string(key), Kind(sqlite3_column_int(select, 0)), CellOf(select, 1)};
        if (rc != SQLITE_DONE) {
            Log::Error(OneLine("Preferences: could not read \"" + Echo(key) + "\": " + sqlite3_errmsg(db)));
        }
        return std::nullopt;
    }

    // The key's value when it holds `kind` and `convert` takes its value; otherwise the fallback.
    // A value of the right kind that does not convert (a file edited by hand) is warned of once.
    template <class T, class Convert>
    T ReadAs(std::string_view key, Kind kind, T fallback, const char* what, Convert convert) {
        const std::optional<Row> row = Lookup(key);
        if (!row || row->kind != kind) return fallback;
        if (std::optional<T> value = convert(row->value)) return *value;
        if (warned.insert(std::string(key)).second) {
            Log::Warning(OneLine("Preferences: the stored \"" + Echo(key) + "\" holds " +
                                 Describe(row->value) + ", which is not " + what +
                                 "; the default is used instead"));
        }
        return fallback;
    }
};

PrefsStore::PrefsStore(const std::filesystem::path& file) : impl_(std::make_unique<Impl>()) {
    impl_->Open(file);
}
PrefsStore::~PrefsStore() = default;
PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;

namespace {

Cell IntCell(int value) {
    Cell cell;
    cell.type = SQLITE_INTEGER;
    cell.integer = value;
    return cell;
}

// SQLite has no NaN; NULL stands for it.
Cell FloatCell(float value) {
    Cell cell;
    if (!std::isnan(value)) {
        cell.type = SQLITE_FLOAT;
        cell.real = value;
    }
    return cell;
}

} // namespace

void PrefsStore::SetInt(std::string_view key, int value) {
    impl_->Write(key, {Op::Set, kInt, IntCell(value), 0});
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    impl_->Write(key, {Op::Set, kFloat, FloatCell(value), 0});
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Cell cell;
    cell.type = SQLITE_TEXT;
    cell.bytes = value;
    impl_->Write(key, {Op::Set, kString, std::move(cell), 0});
}

void PrefsStore::RaiseInt(std::string_view key, int value, int ceiling) {
    impl_->Write(key, {Op::Raise, kInt, IntCell(value), double(ceiling)});
}

void PrefsStore::RaiseFloat(std::string_view key, float value, float ceiling) {
    impl_->Write(key, {Op::Raise, kFloat, FloatCell(value), double(ceiling)});
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
    return impl_->ReadAs(key, kInt, fallback, "an int", [](const Cell& cell) -> std::optional<int> {
        const bool fits = cell.type == SQLITE_INTEGER && cell.integer >= std::numeric_limits<int>::min() &&
                          cell.integer <= std::numeric_limits<int>::max();
        return fits ? std::optional<int>(int(cell.integer)) : std::nullopt;
    });
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    return impl_->ReadAs(key, kFloat, fallback, "a float", [](const Cell& cell) -> std::optional<float> {
        if (cell.type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        if (cell.type != SQLITE_FLOAT) return std::nullopt;
        return float(cell.real);
    });
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    return impl_->ReadAs(key, kString, std::string(fallback), "a text",
                         [](const Cell& cell) -> std::optional<std::string> {
                             if (cell.type != SQLITE_TEXT) return std::nullopt;
                             return cell.bytes;
                         });
}

bool PrefsStore::HasKey(std::string_view key) const { return impl_->Lookup(key).has_value(); }

void PrefsStore::DeleteKey(std::string_view key) { impl_->Write(key, {Op::Remove, kInt, Cell{}, 0}); }

void PrefsStore::DeleteAll() { impl_->RemoveAll(); }

void PrefsStore::Checkpoint() {
    impl_->Refresh();
    impl_->Flush();
    if (impl_->checkpointer) impl_->checkpointer->FoldSoon();
}

const std::filesystem::path& PrefsStore::file() const { return impl_->file; }
bool PrefsStore::persistent() const { return impl_->persistent; }
const std::optional<std::string>& PrefsStore::problem() const { return impl_->problem; }
std::optional<std::string> PrefsStore::TakeNotice() { return std::exchange(impl_->notice, std::nullopt); }

namespace {
std::unique_ptr<PrefsStore> gStore;
std::uint64_t gStoreGeneration = 0;
} // namespace

PrefsStore& Prefs::Store() {
    if (!gStore || gStoreGeneration != DataDir::Generation()) {
        gStore.reset();
        gStoreGeneration = DataDir::Generation();
        gStore = std::make_unique<PrefsStore>(DataDir::Get() / PrefsStore::kFileName);
    }
    return *gStore;
}

void Prefs::Save() {
    if (gStore) gStore->Checkpoint();
}

void Prefs::Close() { gStore.reset(); }

std::optional<std::string> Prefs::TakeNotice() { return gStore ? gStore->TakeNotice() : std::nullopt; }

} // namespace nb
