// The include rules of the layer chain (README, "Layout"), checked over every file under src/:
//
//   platform → util → core → behaviours → challenge → combat → presentation → ui → content → app
//
// A file may include its own layer and the layers before it, always written from src/
// ("core/mb.h"). Inside platform the folders follow platform/ → physics/ → render/ → ui/ → sdl/.
// Only platform/sdl/ includes SDL or GL headers, a wrapped library is included only by the layer
// that wraps it (Bullet, SQLite, stb and fontconfig by platform/, RE2 by util/), and only
// platform/sdl/ and app/ include the backend's headers. Each broken rule is reported with its file and line.
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kChain = {"platform", "util",         "core", "behaviours", "challenge",
                                         "combat",   "presentation", "ui",   "content",    "app"};
const std::vector<std::string> kPlatformChain = {"", "physics", "render", "ui", "sdl"};

struct Include {
    std::string file; // from src/: "util/Crt.cpp"
    int line = 0;
    std::string target; // as written: "core/a.h", "SDL2/SDL.h"
    bool angled = false;
};

std::vector<std::string> Parts(const std::string& path) {
    std::vector<std::string> parts;
    for (const auto& part : fs::path(path))
        parts.push_back(part.string());
    return parts;
}

int Layer(const std::string& path) {
    auto it = std::find(kChain.begin(), kChain.end(), Parts(path).front());
    return it == kChain.end() ? -1 : int(it - kChain.begin());
}

// The platform folder of a path under platform/ ("" for the root's own files).
int PlatformLayer(const std::string& path) {
    std::vector<std::string> parts = Parts(path);
    std::string folder = parts.size() > 2 ? parts[1] : "";
    auto it = std::find(kPlatformChain.begin(), kPlatformChain.end(), folder);
    return it == kPlatformChain.end() ? 0 : int(it - kPlatformChain.begin());
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool IsWindowingOrGl(const std::string& target) {
    return StartsWith(target, "SDL") || StartsWith(target, "epoxy/") || StartsWith(target, "GL/");
}

// The layer that wraps the library a header belongs to; empty for any other header.
std::string WrappingLayer(const std::string& target) {
    for (const char* prefix : {"sqlite3", "stb/", "fontconfig/", "bt", "bullet/", "BulletCollision/",
                               "BulletDynamics/", "LinearMath/"})
        if (StartsWith(target, prefix)) return "platform";
    if (StartsWith(target, "re2/")) return "util";
    return {};
}

std::string Where(const Include& inc) { return "src/" + inc.file + ":" + std::to_string(inc.line) + ": "; }

std::string Allowed(int layer) {
    std::string list;
    for (int i = 0; i <= layer; ++i)
        list += (i ? ", " : "") + kChain[size_t(i)];
    return list;
}

std::vector<std::string> Violations(const std::vector<Include>& includes) {
    std::vector<std::string> found;
    for (const Include& inc : includes) {
        const int from = Layer(inc.file);
        if (from < 0) {
            found.push_back(Where(inc) + "the folder is not in the layer chain; add it to the chain");
            continue;
        }
        const bool inPlatform = kChain[size_t(from)] == "platform";
        const bool inBackend = inPlatform && PlatformLayer(inc.file) == 4;
        if (inc.angled) {
            if (IsWindowingOrGl(inc.target) && !inBackend)
                found.push_back(Where(inc) + "includes <" + inc.target +
                                ">: only platform/sdl/ uses SDL or GL");
            else if (const std::string wrapper = WrappingLayer(inc.target);
                     !wrapper.empty() && wrapper != kChain[size_t(from)])
                found.push_back(Where(inc) + "includes <" + inc.target + ">: only " + wrapper +
                                "/ uses the library it wraps");
            continue;
        }
        const int to = Layer(inc.target);
        if (to < 0) {
            found.push_back(Where(inc) + "includes \"" + inc.target + "\": write includes from src/");
            continue;
        }
        if (to > from) {
            found.push_back(Where(inc) + "includes \"" + inc.target + "\" (" + kChain[size_t(to)] +
                            "): " + kChain[size_t(from)] + " may include only " + Allowed(from));
            continue;
        }
        if (kChain[size_t(to)] != "platform") continue;
        const int toFolder = PlatformLayer(inc.target);
        if (toFolder == 4 && !inBackend && kChain[size_t(from)] != "app")
            found.push_back(Where(inc) + "includes \"" + inc.target +
                            "\": only platform/sdl/ and app/ include the backend's headers");
        else if (inPlatform && toFolder > PlatformLayer(inc.file))
            found.push_back(Where(inc) + "includes \"" + inc.target + "\": inside platform, " +
                            "root → physics → render → ui → sdl, and a folder includes only those before it");
    }
    return found;
}

std::vector<Include> Scan(const fs::path& src) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch m;
            if (std::regex_search(text, m, include))
                found.push_back({fs::relative(entry.path(), src).generic_string(), line, m[2], m[1] == "<"});
        }
    }
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(Layers, EveryIncludeUnderSrcFollowsTheChain) {
    const std::vector<Include> includes = Scan(fs::path(NB_SOURCE_DIR) / "src");
    ASSERT_GT(includes.size(), 500u) << "the source tree was not found at " << NB_SOURCE_DIR;
    const std::vector<std::string> broken = Violations(includes);
    EXPECT_TRUE(broken.empty()) << broken.size() << " include(s) break the layer chain:\n" << Joined(broken);
}

TEST(Layers, EachBrokenRuleIsNamedWithItsFileAndLine) {
    struct Case {
        Include include;
        std::string message; // empty: allowed
    };
    const Case cases[] = {
        {{"util/Crt.cpp", 6, "core/a.h"},
         "src/util/Crt.cpp:6: includes \"core/a.h\" (core): util may include only platform, util"},
        {{"core/mb.cpp", 3, "combat/turn_manager.h"}, "core may include only platform, util, core"},
        {{"platform/render/text_atlas.cpp", 5, "SDL2/SDL_ttf.h", true}, "only platform/sdl/ uses SDL or GL"},
        {{"ui/canvas.cpp", 2, "sqlite3.h", true}, "only platform/ uses the library it wraps"},
        {{"core/names.cpp", 3, "re2/re2.h", true}, "only util/ uses the library it wraps"},
        {{"util/Rgx.cpp", 3, "re2/re2.h", true}, ""},
        {{"util/ATex.cpp", 4, "platform/sdl/screenshot.h"},
         "only platform/sdl/ and app/ include the backend"},
        {{"platform/camera.cpp", 4, "platform/ui/ui_system.h"}, "inside platform"},
        {{"platform/render/frame_collector.cpp", 9, "platform/ui/canvas.h"}, "inside platform"},
        {{"audio/mixer.cpp", 1, "platform/log.h"},
         "src/audio/mixer.cpp:1: the folder is not in the layer chain"},
        {{"combat/bot.cpp", 1, "bot.h"}, "write includes from src/"},
        {{"ui/leader_board.cpp", 3, "combat/leader_board_data.h"}, ""},
        {{"platform/ui/frame_collector.cpp", 6, "platform/render/renderer.h"}, ""},
        {{"platform/sdl/font_face.cpp", 3, "SDL2/SDL_ttf.h", true}, ""},
        {{"app/main.cpp", 9, "platform/sdl/backend.h"}, ""},
        {{"core/board.cpp", 2, "core/turn_manager.h"}, ""},
        {{"content/main_scene.cpp", 2, "vector", true}, ""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> found = Violations({c.include});
        if (c.message.empty()) {
            EXPECT_TRUE(found.empty()) << Joined(found);
        } else {
            ASSERT_EQ(found.size(), 1u) << c.include.file << " -> " << c.include.target;
            EXPECT_NE(found[0].find(c.message), std::string::npos) << found[0];
            EXPECT_TRUE(StartsWith(found[0], "src/" + c.include.file + ":" + std::to_string(c.include.line)))
                << found[0];
        }
    }
}

TEST(Layers, TheScanReadsEveryIncludeWithItsLine) {
    const fs::path root = nb::test::MakeTempFolder("nb_layers_scan_");
    fs::create_directories(root / "util");
    std::ofstream(root / "util" / "Q.cpp")
        << "#include \"util/Q.h\"\n\n  #  include <cmath>\n// #include later\n"
        << "#include \"core/a.h\" // a comment\n";
    std::vector<Include> found = Scan(root);
    fs::remove_all(root);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1].line, 3);
    EXPECT_TRUE(found[1].angled);
    EXPECT_EQ(found[2].target, "core/a.h");
    EXPECT_EQ(Joined(Violations(found)),
              "src/util/Q.cpp:5: includes \"core/a.h\" (core): util may include only "
              "platform, util\n");
}

} // namespace
