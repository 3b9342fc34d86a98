#include "platform/data_dir.h"

#include "platform/log.h"
#include "platform/user_folder.h"

#include <optional>
#include <system_error>

namespace nb {
namespace {

std::optional<std::filesystem::path> gChosen;
std::optional<std::filesystem::path> gResolved;
std::uint64_t gGeneration = 1;

std::filesystem::path PlatformFolder() {
    if (std::optional<std::filesystem::path> folder = UserDataFolder("numbrawl", "numbrawl")) return *folder;
    Log::Warning("No per-user data folder available; storing data in the working directory");
    return std::filesystem::current_path();
}

} // namespace

std::filesystem::path DataDir::Get() {
    if (!gResolved) {
        std::filesystem::path folder = gChosen ? *gChosen : PlatformFolder();
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) Log::Error("Cannot create the data folder " + folder.string() + ": " + error.message());
        gResolved = std::move(folder);
    }
    return *gResolved;
}

void DataDir::Set(std::filesystem::path dir) {
    gChosen = std::move(dir);
    gResolved.reset();
    ++gGeneration;
}

void DataDir::Reset() {
    gChosen.reset();
    gResolved.reset();
    ++gGeneration;
}

std::uint64_t DataDir::Generation() { return gGeneration; }

} // namespace nb
