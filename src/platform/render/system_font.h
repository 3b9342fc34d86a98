// SystemFont: finds an installed font file by family name through fontconfig, the system's own
// font look-up, so the game carries no font path of its own.
//
//   std::string path = FindSystemFont("DejaVu Sans");   empty when no scalable font is installed
//
// When the family is missing, fontconfig answers with its closest scalable match (any such font
// serves the text atlas). The package depends on the font the game asks for.
//
// Depends on: fontconfig.
#pragma once

#include <string>

namespace nb {

std::string FindSystemFont(const std::string& family);

} // namespace nb
