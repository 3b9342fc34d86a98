// Latency of the preferences store next to raw SQLite with the same settings: 100,000 committed
// writes each, nonstop, as p50, p99 and max and the count over 1 ms (goal: none over 1 ms, p99
// at most 50 us); the largest the write-ahead log grew; for the store, what Save() and closing
// cost the calling thread, right after the burst and after a game's few writes; and a read. Runs on a
// local-disk folder, since a memory file system would hide the cost of reaching the disk.
#include "platform/prefs.h"
#include "platform/prefs_checkpointer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/vfs.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr long kTmpfsMagic = 0x01021994;
constexpr int kWrites = 100000;
constexpr int kLogSampleEvery = 256;
constexpr double kStallMicros = 1000;

bool OnTmpfs(const fs::path& dir) {
    struct statfs info {};
    return statfs(dir.c_str(), &info) == 0 && static_cast<long>(info.f_type) == kTmpfsMagic;
}

// A fresh folder on the first candidate that is a real disk.
fs::path LocalScratchFolder() {
    std::vector<fs::path> candidates;
    if (const char* tmp = std::getenv("TMPDIR")) candidates.emplace_back(tmp);
    candidates.insert(candidates.end(), {"/var/tmp", "/tmp", fs::current_path()});
    for (const fs::path& base : candidates) {
        std::error_code error;
        if (!fs::is_directory(base, error) || OnTmpfs(base)) continue;
        std::string pattern = (base / "nb_prefs_bench_XXXXXX").string();
        if (mkdtemp(pattern.data())) return pattern;
    }
    std::fprintf(stderr, "no local-disk scratch folder found; the figures would not mean much\n");
    std::exit(1);
}

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

const std::string kKeys[] = {"IsWin", "Score",      "Best",        "Level",         "Diamond",
                             "Coin",  "PlayerName", "IsVibration", "PlayerSkinIdx", "LevelIdx"};

// Times each write of a benchmark loop and watches the size of the log beside `file`.
class WriteLatencies {
  public:
    explicit WriteLatencies(fs::path file) : log_(file.string() + "-wal") { micros_.reserve(kWrites); }

    template <class Write> void Run(benchmark::State& state, Write write) {
        int i = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            write(kKeys[i % std::size(kKeys)], i);
            micros_.push_back(MicrosSince(start));
            if (++i % kLogSampleEvery == 0) {
                std::error_code error;
                const auto size = fs::file_size(log_, error);
                if (!error) largestLog_ = std::max<std::uintmax_t>(largestLog_, size);
            }
        }
    }

    // Prints one line and sets the benchmark's counters.
    void Report(benchmark::State& state, const char* name, const std::string& extra) {
        std::vector<double> sorted = micros_;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&](double fraction) {
            return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1))];
        };
        const auto stalls =
            std::count_if(sorted.begin(), sorted.end(), [](double us) { return us > kStallMicros; });
        const double logMiB = static_cast<double>(largestLog_) / (1024.0 * 1024.0);
        state.counters["p50_us"] = at(0.50);
        state.counters["p99_us"] = at(0.99);
        state.counters["max_us"] = at(1.0);
        state.counters["over_1ms"] = static_cast<double>(stalls);
        state.counters["log_MiB"] = logMiB;
        std::printf("%s: %zu writes: p50 %.1f us, p99 %.1f us, max %.1f us, %td over 1 ms "
                    "(goal: 0 over 1 ms, p99 <= 50 us); log at most %.1f MiB%s\n",
                    name, sorted.size(), at(0.50), at(0.99), at(1.0), stalls, logMiB, extra.c_str());
    }

  private:
    fs::path log_;
    std::vector<double> micros_;
    std::uintmax_t largestLog_ = 0;
};

void BM_PrefsWrite(benchmark::State& state) {
    const fs::path folder = LocalScratchFolder();
    const fs::path file = folder / nb::PrefsStore::kFileName;
    WriteLatencies latencies(file);
    double saveMicros = 0;
    double closeMicros = 0;
    {
        auto store = std::make_unique<nb::PrefsStore>(file);
        latencies.Run(state, [&](const std::string& key, int value) { store->SetInt(key, value); });
        auto start = Clock::now();
        store->Checkpoint();
        saveMicros = MicrosSince(start);
        start = Clock::now();
        store.reset();
        closeMicros = MicrosSince(start);
    }
    state.counters["save_us"] = saveMicros;
    state.counters["close_us"] = closeMicros;
    char extra[96];
    std::snprintf(extra, sizeof extra, "; Save() %.1f us and closing %.1f us on the calling thread",
                  saveMicros, closeMicros);
    latencies.Report(state, "prefs store", extra);
    fs::remove_all(folder);
}
BENCHMARK(BM_PrefsWrite)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

// The store's table, statement and pragmas on one connection, with SQLite checkpointing by
// itself on the writing thread (every 1,000 pages).
void BM_RawSqliteWrite(benchmark::State& state) {
    const fs::path folder = LocalScratchFolder();
    const fs::path file = folder / nb::PrefsStore::kFileName;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    const bool ready =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK &&
        sqlite3_exec(
            db,
            "PRAGMA page_size=1024; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
            "PRAGMA temp_store=MEMORY;"
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;",
            nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v3(db,
                           "INSERT INTO prefs (key, kind, value) VALUES (?1, 0, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) == SQLITE_OK;
    if (!ready) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    WriteLatencies latencies(file);
    latencies.Run(state, [&](const std::string& key, int value) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    });
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    latencies.Report(state, "raw SQLite", "");
    fs::remove_all(folder);
}
BENCHMARK(BM_RawSqliteWrite)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

// What the game does: a level's end writes a few keys, play goes on, and the run ends with Save
// and close. Times the calling thread's share of each.
void BM_PrefsSaveAndCloseAfterPlay(benchmark::State& state) {
    const fs::path folder = LocalScratchFolder();
    const fs::path file = folder / nb::PrefsStore::kFileName;
    std::vector<double> writeMicros;
    std::vector<double> saveMicros;
    std::vector<double> closeMicros;
    for (auto _ : state) {
        auto store = std::make_unique<nb::PrefsStore>(file);
        for (const char* key : {"IsWin", "Score", "Level"}) {
            const auto start = Clock::now();
            store->SetInt(key, 2);
            writeMicros.push_back(MicrosSince(start));
        }
        state.PauseTiming();
        std::this_thread::sleep_for(nb::PrefsCheckpointer::kPause * 3);
        state.ResumeTiming();
        auto start = Clock::now();
        store->Checkpoint();
        saveMicros.push_back(MicrosSince(start));
        start = Clock::now();
        store.reset();
        closeMicros.push_back(MicrosSince(start));
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    state.counters["write_us"] = median(writeMicros);
    state.counters["save_us"] = median(saveMicros);
    state.counters["close_us"] = median(closeMicros);
    std::printf("prefs store after play (%zu runs, medians): a level's writes %.1f us each, Save() %.1f us, "
                "closing %.1f us on the calling thread\n",
                closeMicros.size(), median(writeMicros), median(saveMicros), median(closeMicros));
    fs::remove_all(folder);
}
BENCHMARK(BM_PrefsSaveAndCloseAfterPlay)->Iterations(15)->Unit(benchmark::kMicrosecond);

void BM_PrefsRead(benchmark::State& state) {
    const fs::path folder = LocalScratchFolder();
    {
        nb::PrefsStore store(folder / nb::PrefsStore::kFileName);
        for (const std::string& key : kKeys)
            store.SetInt(key, 1);
        int i = 0;
        for (auto _ : state)
            benchmark::DoNotOptimize(store.GetInt(kKeys[i++ % std::size(kKeys)], 0));
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_PrefsRead)->Unit(benchmark::kMicrosecond);

} // namespace
