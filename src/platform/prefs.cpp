#include "platform/prefs.h"

#include "platform/data_dir.h"
#include "platform/log.h"
#include "platform/prefs_checkpointer.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

namespace nb {
namespace {

namespace fs = std::filesystem;

// Marks a database as ours, so another program's file in our place is recognised as such.
constexpr int kApplicationId = 0x6E627266;
constexpr int kSchemaVersion = 1;

enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// The statements of every store, in the order of PrefsStore::Impl::statements.
enum Statement { kUpsert, kSelect, kRemove, kRemoveAll, kStatementCount };
constexpr const char* kStatementSql[kStatementCount] = {
    ("INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
     "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
    "SELECT kind, value FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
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

// Closes its connection when it goes out of scope.
struct Database {
    sqlite3* db = nullptr;
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { Close(); }
    void Close() {
        sqlite3_close_v2(db);
        db = nullptr;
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
    const auto applicationId = SingleInteger(db, "PRAGMA application_id", rc);
    if (!applicationId) return Fail(db, rc);
    const auto version = SingleInteger(db, "PRAGMA user_version", rc);
    if (!version) return Fail(db, rc);

    if (*objects == 0 && *applicationId == 0) return FreshFile();
    if (*applicationId != kApplicationId) return {Verdict::Damaged, "not a preferences store"};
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

// Opens `file` for reading only (so that looking cannot change it) and inspects it. Reading a
// store through its log needs a shared-memory file beside it; where that cannot be made (a
// folder we may not write) and no log holds writes, the file alone is the whole store and is
// read as immutable.
Outcome InspectReadOnly(const fs::path& file, Database& reader) {
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &reader.db, flags, nullptr);
    if (rc != SQLITE_OK) return Fail(reader.db, rc);
    sqlite3_busy_handler(reader.db, PrefsWaitForLock, nullptr);
    sqlite3_extended_result_codes(reader.db, 1);
    const Outcome inspected = Inspect(reader.db);
    if (inspected.verdict != Verdict::Unavailable || !IsReadOnly(inspected.code) ||
        inspected.code == SQLITE_READONLY_ROLLBACK || LogHoldsWrites(file))
        return inspected;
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

Outcome Examine(const fs::path& file, Database& reader) {
    const Outcome inspected = InspectReadOnly(file, reader);
    if (inspected.code != SQLITE_READONLY_ROLLBACK) return inspected;
    reader.Close();
    return RollBack(file) ? InspectReadOnly(file, reader) : inspected;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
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

} // namespace

struct PrefsStore::Impl {
    fs::path file;
    bool persistent = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* statements[kStatementCount] = {};
    std::unique_ptr<PrefsCheckpointer> checkpointer;

    ~Impl() { Close(); }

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
    }

    void Open(const fs::path& path) {
        file = path;
        std::error_code ignored;
        if (path.has_parent_path()) fs::create_directories(path.parent_path(), ignored);

        // Examined before anything writes to it, so a file that is not ours is moved aside as found.
        Database reader;
        bool fresh = true;
        if (fs::exists(path, ignored)) {
            Outcome examined = Examine(path, reader);
            if (examined.verdict == Verdict::Damaged) {
                reader.Close();
                examined = SetAside(examined.reason);
            }
            if (examined.verdict != Verdict::Ok) return GoOnInMemory(examined.reason);
            fresh = examined.fresh;
        }
        const Outcome opened = OpenForWriting(fresh);
        if (opened.verdict == Verdict::Ok) {
            reader.Close();
            persistent = true;
            StartCheckpointer();
            return;
        }
        Close();
        if (reader.db && IsReadOnly(opened.code)) return GoOnReadOnly(reader.db, opened.reason);
        GoOnInMemory(opened.reason);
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
        const bool logged =
            rc == SQLITE_OK && sqlite3_step(mode) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
        if (rc == SQLITE_OK) rc = sqlite3_finalize(mode);
        if (!logged) {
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

    void GoOnInMemory(const std::string& reason) {
        Log::Error(OneLine("Cannot open the preferences file " + file.string() + " (" + reason +
                           "); this run's preferences will not be kept"));
        OpenInMemory();
    }

    // The run plays on with what the file holds, kept in memory.
    void GoOnReadOnly(sqlite3* reader, const std::string& reason) {
        if (!OpenInMemory()) return;
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(reader, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* upsert = statements[kUpsert];
            while (sqlite3_step(rows) == SQLITE_ROW) {
                for (int column = 0; column < 3; ++column)
                    sqlite3_bind_value(upsert, column + 1, sqlite3_column_value(rows, column));
                sqlite3_step(upsert);
                sqlite3_reset(upsert);
            }
        }
        sqlite3_finalize(rows);
        Log::Warning(OneLine("Preferences file " + file.string() + " cannot be written (" + reason +
                             "); playing on with what it holds, but progress will not be saved"));
    }

    void ReportFoldFailure() {
        if (!checkpointer) return;
        if (const auto error = checkpointer->TakeError())
            Log::Error(OneLine("Preferences: could not fold the log into " + file.string() + ": " + *error));
    }

    void Run(Statement which, std::string_view key) {
        sqlite3_stmt* statement = statements[which];
        if (!statement) return;
        StatementUse use{statement};
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) {
            Log::Error(
                OneLine("Preferences: could not write \"" + std::string(key) + "\": " + sqlite3_errmsg(db)));
        }
        ReportFoldFailure();
    }

    void Write(std::string_view key, Kind kind, auto bindValue) {
        sqlite3_stmt* upsert = statements[kUpsert];
        if (!upsert) return;
        BindText(upsert, 1, key);
        sqlite3_bind_int(upsert, 2, kind);
        bindValue(upsert);
        Run(kUpsert, key);
    }

    // Calls `read(statement, type of the value, fallback)` with the statement on the key's value
    // when the key holds `kind`; otherwise the fallback. `read` checks the value's type itself.
    template <class T, class Read> T ReadAs(std::string_view key, Kind kind, T fallback, Read read) const {
        sqlite3_stmt* select = statements[kSelect];
        if (!select) return fallback;
        StatementUse use{select};
        BindText(select, 1, key);
        const int rc = sqlite3_step(select);
        if (rc == SQLITE_ROW) {
            if (sqlite3_column_int(select, 0) == kind)
                return read(select, sqlite3_column_type(select, 1), fallback);
        } else if (rc != SQLITE_DONE) {
            Log::Error(
                OneLine("Preferences: could not read \"" + std::string(key) + "\": " + sqlite3_errmsg(db)));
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

void PrefsStore::SetInt(std::string_view key, int value) {
    impl_->Write(key, kInt, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    // SQLite has no NaN; NULL stands for it.
    impl_->Write(key, kFloat, [value](sqlite3_stmt* s) {
        if (std::isnan(value)) {
            sqlite3_bind_null(s, 3);
        } else {
            sqlite3_bind_double(s, 3, value);
        }
    });
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    impl_->Write(key, kString, [value](sqlite3_stmt* s) { BindText(s, 3, value); });
}

// A value of another type than its kind's (a file edited by hand) reads as the fallback.
int PrefsStore::GetInt(std::string_view key, int fallback) const {
    return impl_->ReadAs(key, kInt, fallback, [](sqlite3_stmt* s, int type, int otherwise) {
        if (type != SQLITE_INTEGER) return otherwise;
        const std::int64_t value = sqlite3_column_int64(s, 1);
        const bool fits =
            value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(value) : otherwise;
    });
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    return impl_->ReadAs(key, kFloat, fallback, [](sqlite3_stmt* s, int type, float otherwise) {
        if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        if (type != SQLITE_FLOAT) return otherwise;
        return static_cast<float>(sqlite3_column_double(s, 1));
    });
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    return impl_->ReadAs(key, kString, std::string(fallback),
                         [](sqlite3_stmt* s, int type, std::string otherwise) {
                             if (type != SQLITE_TEXT) return otherwise;
                             const unsigned char* text = sqlite3_column_text(s, 1);
                             return std::string(reinterpret_cast<const char*>(text),
                                                static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
                         });
}

bool PrefsStore::HasKey(std::string_view key) const {
    sqlite3_stmt* select = impl_->statements[kSelect];
    if (!select) return false;
    StatementUse use{select};
    BindText(select, 1, key);
    return sqlite3_step(select) == SQLITE_ROW;
}

void PrefsStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* remove = impl_->statements[kRemove];
    if (!remove) return;
    BindText(remove, 1, key);
    impl_->Run(kRemove, key);
}

void PrefsStore::DeleteAll() { impl_->Run(kRemoveAll, "(all keys)"); }

void PrefsStore::Checkpoint() {
    if (impl_->checkpointer) impl_->checkpointer->FoldSoon();
}

const std::filesystem::path& PrefsStore::file() const { return impl_->file; }
bool PrefsStore::persistent() const { return impl_->persistent; }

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

} // namespace nb
