// SystemFont: finds an installed font file by family name through fontconfig, the system's own
// font look-up, and where fontconfig finds nothing (no configuration, an empty one) in the folders
// that font packages install into, so the game carries no font of its own.
//
//   std::string path = FindSystemFont("DejaVu Sans");   empty when no scalable font is installed
//   for (const char* folder : kFontFolders) ...          the folders looked in after fontconfig
//
// When the family is missing, fontconfig answers with its closest scalable match (any such font
// serves the text atlas). In the folders, the family's file is its name without blanks, as
// ".ttf" ("DejaVu Sans": DejaVuSans.ttf), or else any font file there. The game's own family is
// kGameFontFamily, from the package kGameFontPackage, which the game's package depends on.
//
// Depends on: fontconfig, the standard library's filesystem.
#pragma once

#include <string>

namespace nb {

inline constexpr const char* kGameFontFamily = "DejaVu Sans";
inline constexpr const char* kGameFontPackage = "fonts-dejavu-core";

inline constexpr const char* kFontFolders[] = {"/usr/share/fonts/truetype/dejavu",
                                               "/usr/share/fonts/TTF",
                                               "/usr/share/fonts/dejavu",
                                               "/usr/share/fonts/truetype",
                                               "/usr/local/share/fonts",
                                               "/Library/Fonts",
                                               "C:/Windows/Fonts"};

std::string FindSystemFont(const std::string& family);

} // namespace nb
