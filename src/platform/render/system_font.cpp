#include "platform/render/system_font.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <system_error>

namespace nb {
namespace {

namespace fs = std::filesystem;

bool IsFontFile(const fs::path& file) {
    std::error_code error;
    const std::string extension = file.extension().string();
    return (extension == ".ttf" || extension == ".otf") && fs::is_regular_file(file, error);
}

// The family's own file in the first folder that has it, else the first font file found there.
std::string FromFontFolders(const std::string& family) {
    std::string file;
    for (char c : family)
        if (c != ' ') file += c;
    for (const char* folder : kFontFolders)
        if (IsFontFile(fs::path(folder) / (file + ".ttf")))
            return (fs::path(folder) / (file + ".ttf")).string();
    for (const char* folder : kFontFolders) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (IsFontFile(it->path())) return it->path().string();
    }
    return {};
}

std::string FromFontconfig(const std::string& family) {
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

} // namespace

std::string FindSystemFont(const std::string& family) {
    std::string path = FromFontconfig(family);
    return path.empty() ? FromFontFolders(family) : path;
}

} // namespace nb
