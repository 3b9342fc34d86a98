// Fuzzes the preferences store's round trips: a random run of Set / Delete / reopen on random
// keys and values (any bytes), checked after every step against a plain map: a key holds what
// was last set, with its kind; the other kinds' getters give the fallback; floats come back
// bit for bit (NaN as a NaN); a deleted key is gone; and all of it survives closing and
// reopening the file. The store lives in a temporary folder, on /dev/shm when there is one.
#include "platform/prefs.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <variant>

namespace {

using Value = std::variant<int, float, std::string>;

void Fail(const char* what, const std::string& key) {
    std::fprintf(stderr, "prefs: %s (key of %zu bytes)\n", what, key.size());
    std::abort();
}

const std::filesystem::path& StoreFile() {
    static const std::filesystem::path file = [] {
        std::string folder = std::string(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") +
                             "/numbrawl-fuzz-prefs-XXXXXX";
        if (!mkdtemp(folder.data())) std::abort();
        return std::filesystem::path(folder) / nb::PrefsStore::kFileName;
    }();
    // Registered once the path stands, so it runs before the path is destroyed at exit.
    static const bool removedAtExit =
        std::atexit([] { std::filesystem::remove_all(StoreFile().parent_path()); }) == 0;
    (void)removedAtExit;
    return file;
}

std::unique_ptr<nb::PrefsStore>& Store() {
    static std::unique_ptr<nb::PrefsStore> store = std::make_unique<nb::PrefsStore>(StoreFile());
    return store;
}

bool SameFloat(float a, float b) {
    return std::isnan(a) ? std::isnan(b) : std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

void CheckKey(const nb::PrefsStore& store, const std::map<std::string, Value>& model,
              const std::string& key) {
    const auto found = model.find(key);
    if (store.HasKey(key) != (found != model.end())) Fail("HasKey", key);
    constexpr int kIntFallback = -7;
    constexpr float kFloatFallback = -7.5f;
    const std::string stringFallback = "fallback";
    const int* i = found == model.end() ? nullptr : std::get_if<int>(&found->second);
    const float* f = found == model.end() ? nullptr : std::get_if<float>(&found->second);
    const std::string* s = found == model.end() ? nullptr : std::get_if<std::string>(&found->second);
    if (store.GetInt(key, kIntFallback) != (i ? *i : kIntFallback)) Fail("GetInt", key);
    if (!SameFloat(store.GetFloat(key, kFloatFallback), f ? *f : kFloatFallback)) Fail("GetFloat", key);
    if (store.GetString(key, stringFallback) != (s ? *s : stringFallback)) Fail("GetString", key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    Store()->DeleteAll();
    std::map<std::string, Value> model;
    // A few keys per run, so that later steps meet earlier ones.
    std::string keys[4];
    for (std::string& key : keys)
        key = in.ConsumeRandomLengthString(48);
    for (int step = 0; step < 24 && in.remaining_bytes() > 0; ++step) {
        const std::string& key = keys[in.ConsumeIntegralInRange(0, 3)];
        switch (in.ConsumeIntegralInRange(0, 15)) { // reopening costs far more than a write
        case 0:
        case 1:
        case 2: {
            const int value = in.ConsumeIntegral<int>();
            Store()->SetInt(key, value);
            model[key] = value;
            break;
        }
        case 3:
        case 4:
        case 5: {
            const float value = std::bit_cast<float>(in.ConsumeIntegral<uint32_t>());
            Store()->SetFloat(key, value);
            model[key] = value;
            break;
        }
        case 6:
        case 7:
        case 8:
        case 9: {
            std::string value = in.ConsumeRandomLengthString(256);
            Store()->SetString(key, value);
            model[key] = std::move(value);
            break;
        }
        case 10:
        case 11:
            Store()->DeleteKey(key);
            model.erase(key);
            break;
        case 12: // what was committed is what the file holds
            Store().reset();
            Store() = std::make_unique<nb::PrefsStore>(StoreFile());
            if (!Store()->persistent()) Fail("reopened store is not persistent", key);
            break;
        default:
            break;
        }
        CheckKey(*Store(), model, key);
    }
    for (const std::string& key : keys)
        CheckKey(*Store(), model, key);
    return 0;
}
