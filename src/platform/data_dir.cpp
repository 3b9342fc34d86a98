/*
 * Resolves the data folder on first use and remembers it. A folder given to Set wins over the
 * platform's, and Get caches its answer in gResolved until Set or Reset clears it. Get and Problem
 * share one check, which also creates the folder: Get logs a failure and still returns the path,
 * while Problem hands the reason to its caller.
 */
#include "platform/data_dir.h"

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/user_folder.h"

#include <cerrno>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace nb {
namespace {

std::optional<std::filesystem::path> gChosen;
std::optional<std::filesystem::path> gResolved;
std::uint64_t gGeneration = 1;

std::filesystem::path PlatformFolder() {
    if (std::optional<std::filesystem::path> folder = UserDataFolder("numbrawl")) {
        // Builds before this one kept their data one folder deeper, in numbrawl/numbrawl.
        const std::filesystem::path former = *folder / "numbrawl";
        if (MoveFormerDataFolder(former, *folder, PrefsStore::kFileName))
            Log::Info("Moved the data of an earlier version from " + former.string() + " to " + folder->string());
        return *folder;
    }
    Log::Warning("No per-user data folder available; storing data in the working directory");
    return std::filesystem::current_path();
}

// Why `folder` (made when missing) cannot hold the game's files, if it cannot.
std::optional<std::string> Unusable(const std::filesystem::path& folder) {
    std::error_code error;
    // A query that fails counts as "does not exist" here; create_directories below then reports
    // the error.
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error))
        return "it is not a folder";
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot make it: " + error.message();
    // Write permission is not tested, so an existing read-only folder passes.
    if (access(folder.c_str(), R_OK | X_OK) != 0)
        return "cannot read it: " + std::generic_category().message(errno);
    return std::nullopt;
}

} // namespace

std::filesystem::path DataDir::Get() {
    if (!gResolved) {
        std::filesystem::path folder = gChosen ? *gChosen : PlatformFolder();
        if (const auto problem = Unusable(folder))
            Log::Error("Cannot use the data folder " + folder.string() + ": " + *problem);
        // Kept even after a problem, so later calls neither check nor log again until Set or
        // Reset.
        gResolved = std::move(folder);
    }
    return *gResolved;
}

std::optional<std::filesystem::path> DataDir::Chosen() { return gChosen; }

std::optional<std::string> DataDir::Problem() {
    if (!gChosen) return std::nullopt;
    auto problem = Unusable(*gChosen);
    // Spares the next Get a second check; on failure gResolved stays as it was.
    if (!problem) gResolved = gChosen;
    return problem;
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
