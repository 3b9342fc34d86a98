#include "platform/render/system_font.h"

#include <fontconfig/fontconfig.h>

namespace nb {

std::string FindSystemFont(const std::string& family) {
    if (!FcInit()) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return {};
    // Only outline fonts: the text atlas renders glyphs at any pixel size.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string path;
    FcChar8* file = nullptr;
    FcBool scalable = FcFalse;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable)
        path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    return path;
}

} // namespace nb
