/*
 * Finds the per-user data folder from the environment, with the user database as fallback, and
 * moves an older folder's entries into a new place. The move reports failure through error codes
 * instead of exceptions, so one entry that cannot be moved does not stop the rest.
 */
#include "platform/user_folder.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace nb {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> Absolute(const char* text) {
    if (!text || !*text) return std::nullopt;
    fs::path path(text);
    return path.is_absolute() ? std::optional<fs::path>(path) : std::nullopt;
}

std::optional<fs::path> Home() {
    if (auto home = Absolute(std::getenv("HOME"))) return home;
    const passwd* user = getpwuid(getuid());
    return user ? Absolute(user->pw_dir) : std::nullopt;
}

} // namespace

std::optional<fs::path> UserDataFolder(const std::string& application) {
    if (auto data = Absolute(std::getenv("XDG_DATA_HOME"))) return *data / application;
    if (auto home = Home()) return *home / ".local" / "share" / application;
    return std::nullopt;
}

bool MoveFormerDataFolder(const fs::path& former, const fs::path& folder, const std::string& storeFile) {
    std::error_code error;
    // The store file in the new folder marks a finished move, which is why it must go last.
    if (!fs::is_directory(former, error) || fs::exists(folder / storeFile, error)) return false;
    fs::create_directories(folder, error);
    std::vector<fs::path> entries;
    // Names are gathered before anything is renamed, since changing a directory while iterating
    // over it may skip or repeat entries.
    for (fs::directory_iterator it(former, error), end; !error && it != end; it.increment(error))
        if (it->path().filename() != storeFile) entries.push_back(it->path().filename());
    entries.push_back(storeFile);
    bool moved = false;
    for (const fs::path& name : entries) {
        std::error_code missing;
        if (!fs::exists(former / name, missing) || fs::exists(folder / name, missing)) continue;
        std::error_code failed;
        // A failed rename, for instance across file systems, leaves the entry in the former
        // folder.
        fs::rename(former / name, folder / name, failed);
        moved = moved || !failed;
    }
    fs::remove(former, error); // only once empty
    return moved;
}

} // namespace nb
