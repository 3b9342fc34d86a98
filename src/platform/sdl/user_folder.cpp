/*
 * SDL_GetPrefPath also creates the folder; its string must be released with SDL_free, so it is
 * copied first, and failure becomes nullopt.
 */
#include "platform/user_folder.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

namespace nb {

std::optional<std::filesystem::path> UserDataFolder(const std::string& organisation,
                                                    const std::string& application) {
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!path) return std::nullopt;
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

} // namespace nb
