#include "platform/prefs.h"

#include "platform/data_dir.h"
#include "platform/log.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

namespace nb {
namespace {

// Marks a database as ours, so another program's file in our place is recognised as such.
constexpr int kApplicationId = 0x6E627266;
constexpr int kSchemaVersion = 1;

// Only a runaway session grows the write-ahead log this far (about 64 MB); normal play folds it
// into the file at open, at Save and at close, so no write ever pays for a checkpoint.
constexpr int kAutoCheckpointPages = 16384;

enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// What opening a file found.
enum class Verdict { Ok, Damaged, Unavailable };

struct Outcome {
    Verdict verdict = Verdict::Ok;
    std::string reason;
};

Outcome Fail(sqlite3* db, int rc, Verdict whenNotDamage = Verdict::Unavailable) {
    const int primary = rc & 0xff;
    const bool damage = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
    return {damage ? Verdict::Damaged : whenNotDamage, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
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

// Is this a store we can use? Reads the whole page structure (quick_check) and the identity.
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

    if (*objects == 0 && *applicationId == 0) return {}; // a new, empty file
    if (*applicationId != kApplicationId) return {Verdict::Damaged, "not a preferences store"};
    if (*version != kSchemaVersion) {
        return {Verdict::Damaged, "unknown store version " + std::to_string(*version)};
    }
    return {};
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
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::error_code& error) {
    const std::string base = file.string() + ".damaged-" + UtcStamp();
    std::filesystem::path target = base;
    for (int n = 2; std::filesystem::exists(target, error); ++n)
        target = base + "-" + std::to_string(n);
    std::filesystem::rename(file, target, error);
    if (error) return std::nullopt;
    for (const char* companion : {"-wal", "-shm"}) {
        const std::filesystem::path from = file.string() + companion;
        std::error_code ignored;
        if (std::filesystem::exists(from, ignored)) {
            std::filesystem::rename(from, target.string() + companion, error);
            if (error) return std::nullopt;
        }
    }
    return target;
}

} // namespace

struct PrefsStore::Impl {
    std::filesystem::path file;
    bool persistent = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Impl() { Close(); }

    void Close() {
        for (sqlite3_stmt** statement : {&upsert, &select, &remove, &removeAll}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        // Closing the last connection checkpoints the log into the file and removes it.
        sqlite3_close_v2(db);
        db = nullptr;
    }

    Outcome OpenAt(const std::string& name) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) return Fail(db, rc);
        sqlite3_busy_timeout(db, 100);
        sqlite3_extended_result_codes(db, 1);

        if (Outcome inspected = Inspect(db); inspected.verdict != Verdict::Ok) return inspected;

        // In WAL mode a commit is complete once its frames are written to the log file, so a
        // process killed right after a Set loses nothing; synchronous=NORMAL leaves out the
        // fsync per commit, which only guards against the whole machine losing power.
        // Small pages (a new file only) keep each commit's frame small; statement journals in
        // memory spare each upsert a heap round trip through a temporary file buffer.
        const char* setup = "PRAGMA page_size=1024;"
                            "PRAGMA journal_mode=WAL;"
                            "PRAGMA synchronous=NORMAL;"
                            "PRAGMA temp_store=MEMORY;"
                            "PRAGMA journal_size_limit=4194304;"
                            "CREATE TABLE IF NOT EXISTS prefs ("
                            "  key TEXT PRIMARY KEY NOT NULL,"
                            "  kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
                            "  value) WITHOUT ROWID;"
                            "PRAGMA application_id=1851945574;"
                            "PRAGMA user_version=1;";
        static_assert(kApplicationId == 1851945574 && kSchemaVersion == 1, "keep the setup text in step");
        rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(db, rc);
        sqlite3_wal_autocheckpoint(db, kAutoCheckpointPages);
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);

        const struct {
            sqlite3_stmt** statement;
            const char* sql;
        } statements[] = {
            {&upsert, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
            {&select, "SELECT kind, value FROM prefs WHERE key = ?1"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
            {&removeAll, "DELETE FROM prefs"},
        };
        for (const auto& s : statements) {
            rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
            // Our identity with a table we cannot use means a damaged or tampered file.
            if (rc != SQLITE_OK) return Fail(db, rc, Verdict::Damaged);
        }
        return {};
    }

    void Open(const std::filesystem::path& path) {
        file = path;
        std::error_code ignored;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);

        Outcome outcome = OpenAt(path.string());
        if (outcome.verdict == Verdict::Damaged) {
            Close();
            std::error_code error;
            if (auto movedTo = MoveAside(path, error)) {
                Log::Warning("Preferences file " + path.string() + " is not a readable store (" +
                             outcome.reason + "); moved it to " + movedTo->string() +
                             " and started with defaults");
                outcome = OpenAt(path.string());
            } else {
                outcome = {Verdict::Unavailable,
                           outcome.reason + "; could not move it aside: " + error.message()};
            }
        }
        persistent = outcome.verdict == Verdict::Ok;
        if (persistent) return;

        Close();
        Log::Error("Cannot open the preferences file " + path.string() + " (" + outcome.reason +
                   "); this run's preferences will not be kept");
        const Outcome inMemory = OpenAt(":memory:");
        if (inMemory.verdict != Verdict::Ok)
            Log::Error("Cannot open a preferences store: " + inMemory.reason);
    }

    void Run(sqlite3_stmt* statement, std::string_view key) {
        if (!statement) return;
        StatementUse use{statement};
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) {
            Log::Error("Preferences: could not write \"" + std::string(key) + "\": " + sqlite3_errmsg(db));
        }
    }

    void Write(std::string_view key, Kind kind, auto bindValue) {
        if (!upsert) return;
        BindText(upsert, 1, key);
        sqlite3_bind_int(upsert, 2, kind);
        bindValue(upsert);
        Run(upsert, key);
    }

    // Calls `read` with the statement positioned on the key's value when the key holds `kind`.
    template <class T, class Read> T ReadAs(std::string_view key, Kind kind, T fallback, Read read) const {
        if (!select) return fallback;
        StatementUse use{select};
        BindText(select, 1, key);
        const int rc = sqlite3_step(select);
        if (rc == SQLITE_ROW) {
            if (sqlite3_column_int(select, 0) == kind) return read(select, fallback);
        } else if (rc != SQLITE_DONE) {
            Log::Error("Preferences: could not read \"" + std::string(key) + "\": " + sqlite3_errmsg(db));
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

int PrefsStore::GetInt(std::string_view key, int fallback) const {
    return impl_->ReadAs(key, kInt, fallback, [](sqlite3_stmt* s, int otherwise) {
        const std::int64_t value = sqlite3_column_int64(s, 1);
        const bool fits =
            value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(value) : otherwise;
    });
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    return impl_->ReadAs(key, kFloat, fallback, [](sqlite3_stmt* s, float) {
        if (sqlite3_column_type(s, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(sqlite3_column_double(s, 1));
    });
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    return impl_->ReadAs(key, kString, std::string(fallback), [](sqlite3_stmt* s, std::string otherwise) {
        const unsigned char* text = sqlite3_column_text(s, 1);
        if (!text) return otherwise;
        return std::string(reinterpret_cast<const char*>(text),
                           static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
    });
}

bool PrefsStore::HasKey(std::string_view key) const {
    if (!impl_->select) return false;
    StatementUse use{impl_->select};
    BindText(impl_->select, 1, key);
    return sqlite3_step(impl_->select) == SQLITE_ROW;
}

void PrefsStore::DeleteKey(std::string_view key) {
    if (!impl_->remove) return;
    BindText(impl_->remove, 1, key);
    impl_->Run(impl_->remove, key);
}

void PrefsStore::DeleteAll() { impl_->Run(impl_->removeAll, "(all keys)"); }

void PrefsStore::Checkpoint() {
    if (impl_->db) sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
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
