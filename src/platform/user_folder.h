// The platform's per-user folder for an application's data, as the windowing backend knows it
// (platform/sdl/user_folder.cpp).
//
//   std::optional<std::filesystem::path> folder = UserDataFolder("numbrawl", "numbrawl");
//
// The folder is created when missing; nothing comes back when the platform has no such folder.
//
// Depends on: the standard library.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace nb {

std::optional<std::filesystem::path> UserDataFolder(const std::string& organisation,
                                                    const std::string& application);

} // namespace nb
