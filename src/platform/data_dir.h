// The per-user folder where the game keeps what it stores (the preferences store lives there).
//
//   DataDir::Set(dir);   from the command line's --data-dir, or a test's temporary folder
//   DataDir::Get();      the folder, created when missing
//
// Without Set, the folder is the platform's per-user data folder for numbrawl; when the
// platform gives none, the working directory (with one log line).
//
// Depends on: platform/user_folder.h (the per-user folder), the log.
#pragma once

#include <cstdint>
#include <filesystem>

namespace nb {

class DataDir {
  public:
    static std::filesystem::path Get();
    static void Set(std::filesystem::path dir);
    // Back to the platform's folder.
    static void Reset();
    // Changes on every Set or Reset, so holders of files inside the folder know to reopen them.
    static std::uint64_t Generation();
};

} // namespace nb
