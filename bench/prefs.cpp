// Latency of the preferences store: each committed write (p50, p99, max), a read, and the
// checkpoint that folds the writes into the file at quit. Runs on a local-disk folder, since a
// memory file system would hide the cost of reaching the disk.
#include "platform/prefs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr long kTmpfsMagic = 0x01021994;
constexpr int kWrites = 5000;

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

double Percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    return samples[index];
}

const std::string kKeys[] = {"IsWin", "Score",      "Best",        "Level",         "Diamond",
                             "Coin",  "PlayerName", "IsVibration", "PlayerSkinIdx", "LevelIdx"};

void BM_PrefsDurableWrite(benchmark::State& state) {
    const fs::path folder = LocalScratchFolder();
    std::vector<double> micros;
    micros.reserve(kWrites);
    double checkpointMs = 0;
    {
        nb::PrefsStore store(folder / nb::PrefsStore::kFileName);
        int i = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            store.SetInt(kKeys[i % std::size(kKeys)], i);
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            ++i;
        }
        const auto start = std::chrono::steady_clock::now();
        store.Checkpoint();
        checkpointMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["max_us"] = Percentile(micros, 1.0);
    state.counters["checkpoint_ms"] = checkpointMs;
    std::printf("prefs: %d durable writes in %s: p50 %.1f us, p99 %.1f us, max %.1f us; checkpoint %.2f ms\n",
                kWrites, folder.c_str(), Percentile(micros, 0.50), Percentile(micros, 0.99),
                Percentile(micros, 1.0), checkpointMs);
    fs::remove_all(folder);
}
BENCHMARK(BM_PrefsDurableWrite)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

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
