// The per-user folder for an application's data, by the XDG base directory rules.
//
//   std::optional<std::filesystem::path> folder = UserDataFolder("numbrawl");
//       $XDG_DATA_HOME/numbrawl, or ~/.local/share/numbrawl
//
// XDG_DATA_HOME counts only when it holds an absolute path (the rules say to ignore an empty or
// relative one); the home folder is $HOME when that is absolute, else the user database's.
// Nothing comes back when there is no home folder either. The folder is not made here.
//
// MoveFormerDataFolder moves, once, what an earlier build kept in `former` into `folder`: every
// entry that `folder` does not hold already (nothing is overwritten, nothing deleted), the store's
// main file last, so that a run cut off half way finishes the move at its next start. It does
// nothing when `folder` already holds a store or `former` is missing; `former` goes once empty.
// Returns whether it moved anything.
//
// Depends on: the standard library, POSIX (the user database).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace nb {

std::optional<std::filesystem::path> UserDataFolder(const std::string& application);

bool MoveFormerDataFolder(const std::filesystem::path& former, const std::filesystem::path& folder,
                          const std::string& storeFile);

} // namespace nb
