#include "platform/render/system_font.h"

#include <fontconfig/fontconfig.h>

namespace nb {

std::string FindSystemFont(const std::string& family) {
    // A configuration of our own, released before returning: the font is looked up once, and
    // the library's process-wide one would be left allocated at exit.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) {
        FcConfigDestroy(config);
        return {};
    }
    // Only outline fonts: the text atlas renders glyphs at any pixel size.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    std::string path;
    FcChar8* file = nullptr;
    FcBool scalable = FcFalse;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable)
        path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcConfigDestroy(config);
    return path;
}

} // namespace nb
