// The per-user folder where the game keeps what it stores (the preferences store lives there).
//
//   DataDir::Set(dir);   from the command line's --data-dir, or a test's temporary folder
//   DataDir::Get();      the folder, created when missing
//   if (auto why = DataDir::Problem()) ...   a folder named with Set that cannot be used
//
// Without Set, the folder is the per-user data folder for numbrawl ($XDG_DATA_HOME/numbrawl or
// ~/.local/share/numbrawl, platform/user_folder.h), into which what earlier builds kept in
// numbrawl/numbrawl there is moved once; without a home folder, the working directory (with one
// log line). A folder that cannot be made
// is logged by Get, and the store then lives in memory; a program that was told a folder checks
// Problem first, so that a wrong name ends the run instead of losing its progress quietly.
//
// Depends on: platform/user_folder.h (the per-user folder), the log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace nb {

class DataDir {
  public:
    static std::filesystem::path Get();
    static void Set(std::filesystem::path dir);
    // The folder given to Set, if any.
    static std::optional<std::filesystem::path> Chosen();
    // Makes the folder given to Set when missing and tells why it cannot hold the game's files
    // (it is not a folder, cannot be made or cannot be read); nothing when it can or when Set
    // was not called. Logs nothing.
    static std::optional<std::string> Problem();
    // Back to the platform's folder.
    static void Reset();
    // Changes on every Set or Reset, so holders of files inside the folder know to reopen them.
    static std::uint64_t Generation();
};

} // namespace nb
