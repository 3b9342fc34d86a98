// The include rules of the layer graph (src/layers.txt, the file the build makes its libraries
// from), checked over every file under src/. A file may include its own layer and the layers
// its layer builds on, directly or through others; layers that meet only from above (siblings)
// never include each other. Includes are written from src/ ("core/mb.h"). Inside platform the
// folders follow platform/ → physics/ → render/ → ui/ → sdl/. Only platform/sdl/ includes SDL
// or GL headers, a wrapped library is included only by the layer that wraps it (Bullet, SQLite,
// stb and fontconfig by platform/, RE2 by util/), and only platform/sdl/ and app/ include the
// backend's headers. Each broken rule is reported with its file and line.
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

// Lowest first: a folder's position here is its rank, which PlatformLayer returns and Violations
// compares. Violations tests for the backend with a literal 4, the place of "sdl", so a folder
// added or moved here means changing that number too.
const std::vector<std::string> kPlatformChain = {"", "physics", "render", "ui", "sdl"};

// The graph as the build reads it: layers lowest first, and for each the layers it may include
// (itself and all it builds on, directly or not).
struct Graph {
    // Kept beside the map because the map sorts by name and would lose the lowest-first order that
    // Allowed prints.
    std::vector<std::string> layers;
    // Each set is already the full closure, so MayInclude is a single lookup with no walk through
    // the graph.
    std::map<std::string, std::set<std::string>> reach;

    bool Has(const std::string& layer) const { return reach.count(layer) != 0; }
    // `from` must be a layer of the graph, since at() throws for an unknown one; an unknown `to`
    // just gives false.
    bool MayInclude(const std::string& from, const std::string& to) const {
        return reach.at(from).count(to) != 0;
    }
};

// "layer: the layers it builds on" per line, lowest first; '#' starts a comment.
Graph ParseGraph(std::istream& in) {
    Graph graph;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            // A blank or comment-only line is skipped, but any other text without a colon stops
            // the parse, so a mistyped line can't silently drop a layer.
            if (line.find_first_not_of(" \t") != std::string::npos)
                throw std::runtime_error("line " + std::to_string(number) + ": no ':' after the layer");
            continue;
        }
        // Taken as written, with no trimming: the name has to start the line and touch its colon
        // to match a folder name.
        const std::string layer = line.substr(0, colon);
        std::set<std::string> reach = {layer};
        std::istringstream below(line.substr(colon + 1));
        for (std::string lower; below >> lower;) {
            // The layer itself is entered only after this loop, so "loop: loop" fails here just as
            // a layer defined further down does. This is what keeps the graph free of cycles.
            if (!graph.Has(lower))
                throw std::runtime_error("line " + std::to_string(number) + ": " + layer + " builds on " +
                                         lower + ", which is not a line above it");
            // The lower layer's set is complete by now, so one merge is enough: for "top: left
            // right" it adds {base, left} and {base, right} to {top}.
            reach.insert(graph.reach[lower].begin(), graph.reach[lower].end());
        }
        graph.layers.push_back(layer);
        graph.reach[layer] = reach;
    }
    return graph;
}

const Graph& TheGraph() {
    // Read once, on first use. If the file is missing or malformed the exception leaves the static
    // unset, and the next call tries again.
    static const Graph graph = [] {
        std::ifstream in(fs::path(NB_SOURCE_DIR) / "src" / "layers.txt");
        if (!in) throw std::runtime_error("src/layers.txt was not found under " NB_SOURCE_DIR);
        return ParseGraph(in);
    }();
    return graph;
}

struct Include {
    std::string file; // from src/: "util/Crt.cpp"
    int line = 0;
    std::string target; // as written: "core/a.h", "SDL2/SDL.h"
    bool angled = false;
};

// Splits at the slashes: "core/a.h" gives "core" and "a.h". An empty path gives no parts, which
// Layer can't take; the pattern in Scan requires at least one character in a target.
std::vector<std::string> Parts(const std::string& path) {
    std::vector<std::string> parts;
    for (const auto& part : fs::path(path))
        parts.push_back(part.string());
    return parts;
}

// The layer of a path from src/: its first folder, or empty when that is no layer.
std::string Layer(const std::string& path) {
    const std::string folder = Parts(path).front();
    // A bare "bot.h" is its own first part, so it is no layer either; Violations relies on this to
    // catch includes not written from src/.
    return TheGraph().Has(folder) ? folder : "";
}

// The platform folder of a path under platform/ ("" for the root's own files).
int PlatformLayer(const std::string& path) {
    std::vector<std::string> parts = Parts(path);
    // Three parts or more mean a subfolder: "platform/ui/canvas.h" gives "ui", rank 3, while
    // "platform/log.h" has two parts and gives "", rank 0. A folder missing from the chain also
    // ranks 0, like the root.
    std::string folder = parts.size() > 2 ? parts[1] : "";
    auto it = std::find(kPlatformChain.begin(), kPlatformChain.end(), folder);
    return it == kPlatformChain.end() ? 0 : int(it - kPlatformChain.begin());
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool IsWindowingOrGl(const std::string& target) {
    return StartsWith(target, "SDL") || StartsWith(target, "epoxy/") || StartsWith(target, "GL/");
}

// The layer that wraps the library a header belongs to; empty for any other header.
std::string WrappingLayer(const std::string& target) {
    // These are plain, case-sensitive prefixes: "bt" takes in every angled header whose name
    // starts with those letters, not just a folder of that name.
    for (const char* prefix : {"sqlite3", "stb/", "fontconfig/", "bt", "bullet/", "BulletCollision/",
                               "BulletDynamics/", "LinearMath/"})
        if (StartsWith(target, prefix)) return "platform";
    if (StartsWith(target, "re2/")) return "util";
    return {};
}

std::string Where(const Include& inc) { return "src/" + inc.file + ":" + std::to_string(inc.line) + ": "; }

std::string Allowed(const std::string& layer) {
    std::string list;
    // Walks the ordered list rather than the reach set, so that util reads "platform, util" and
    // core "platform, util, core", lowest first; the expected messages below depend on that order.
    for (const std::string& lower : TheGraph().layers)
        if (TheGraph().MayInclude(layer, lower)) list += (list.empty() ? "" : ", ") + lower;
    return list;
}

// Goes by the paths alone and opens no file, so the tests can pass made-up includes. Each include
// yields at most one message, from the first rule it breaks, with the layer graph checked before
// the folders inside platform.
std::vector<std::string> Violations(const std::vector<Include>& includes) {
    const Graph& graph = TheGraph();
    std::vector<std::string> found;
    for (const Include& inc : includes) {
        const std::string from = Layer(inc.file);
        if (from.empty()) {
            found.push_back(Where(inc) + "the folder is not in the layer graph; add it to src/layers.txt");
            continue;
        }
        const bool inPlatform = from == "platform";
        const bool inBackend = inPlatform && PlatformLayer(inc.file) == 4;
        // Angled includes are checked only against the library rules; a header such as <vector>
        // matches no prefix and passes. Nothing angled goes on to the layer checks, where it would
        // be reported as not written from src/.
        if (inc.angled) {
            if (IsWindowingOrGl(inc.target) && !inBackend)
                found.push_back(Where(inc) + "includes <" + inc.target +
                                ">: only platform/sdl/ uses SDL or GL");
            else if (const std::string wrapper = WrappingLayer(inc.target);
                     !wrapper.empty() && wrapper != from)
                found.push_back(Where(inc) + "includes <" + inc.target + ">: only " + wrapper +
                                "/ uses the library it wraps");
            continue;
        }
        const std::string to = Layer(inc.target);
        if (to.empty()) {
            found.push_back(Where(inc) + "includes \"" + inc.target + "\": write includes from src/");
            continue;
        }
        if (!graph.MayInclude(from, to)) {
            // The include is already refused here; this only names the reason. If the target's
            // layer can reach this one it lies above it, as core does for util; if neither reaches
            // the other they are siblings, as ui and presentation are.
            const std::string kind = graph.MayInclude(to, from) ? "a higher layer" : "a sibling";
            found.push_back(Where(inc) + "includes \"" + inc.target + "\" (" + to + ", " + kind +
                            "): " + from + " may include only " + Allowed(from));
            continue;
        }
        // The layer graph treats platform as one layer, so only includes into it need the finer
        // folder rules.
        if (to != "platform") continue;
        const int toFolder = PlatformLayer(inc.target);
        // Tested before the folder order, so a platform file outside sdl/ that includes a backend
        // header gets this message and not the "inside platform" one.
        if (toFolder == 4 && !inBackend && from != "app")
            found.push_back(Where(inc) + "includes \"" + inc.target +
                            "\": only platform/sdl/ and app/ include the backend's headers");
        else if (inPlatform && toFolder > PlatformLayer(inc.file))
            found.push_back(Where(inc) + "includes \"" + inc.target + "\": inside platform, " +
                            "root → physics → render → ui → sdl, and a folder includes only those before it");
    }
    return found;
}

std::vector<Include> Scan(const fs::path& src) {
    // Anchored to the start of the line, so an include after "//" is not counted, while spaces
    // around the '#' are allowed. Lines are read as text without preprocessing, so an include
    // inside an #if counts whether or not it is built.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    // The order of the entries is unspecified, so messages from different files may come in any
    // order.
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch m;
            // The generic form has forward slashes on every platform, which the expected messages
            // are written with.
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

TEST(Layers, EveryIncludeUnderSrcFollowsTheGraph) {
    const std::vector<Include> includes = Scan(fs::path(NB_SOURCE_DIR) / "src");
    // An empty scan would break no rule and pass, so the test first demands a plausible number of
    // includes.
    ASSERT_GT(includes.size(), 500u) << "the source tree was not found at " << NB_SOURCE_DIR;
    const std::vector<std::string> broken = Violations(includes);
    EXPECT_TRUE(broken.empty()) << broken.size() << " include(s) break the layer graph:\n" << Joined(broken);
}

// The allowed lists in these messages come from the real src/layers.txt, so changing the graph can
// mean changing the cases too. The files named need not exist.
TEST(Layers, EachBrokenRuleIsNamedWithItsFileAndLine) {
    struct Case {
        Include include;
        std::string message; // empty: allowed
    };
    const Case cases[] = {
        {{"util/Crt.cpp", 6, "core/a.h"},
         "src/util/Crt.cpp:6: includes \"core/a.h\" (core, a higher layer): "
         "util may include only platform, util"},
        {{"core/mb.cpp", 3, "combat/turn_manager.h"}, "core may include only platform, util, core"},
        {{"ui/hud_time.cpp", 4, "presentation/hwp.h"},
         "src/ui/hud_time.cpp:4: includes \"presentation/hwp.h\" (presentation, a sibling): "
         "ui may include only platform, util, core, behaviours, challenge, combat, ui"},
        {{"presentation/hwp.cpp", 7, "ui/canvas_controller.h"}, "(ui, a sibling)"},
        {{"combat/player.cpp", 2, "challenge/answer.h"}, "(challenge, a sibling)"},
        {{"challenge/answer.cpp", 2, "combat/player.h"}, "(combat, a sibling)"},
        {{"content/main_scene.cpp", 5, "prototypes/water.h"}, "(prototypes, a higher layer)"},
        {{"behaviours/follow.cpp", 5, "prototypes/grid.h"}, "(prototypes, a higher layer)"},
        {{"prototypes/water.cpp", 3, "content/scene_kit.h"}, ""},
        {{"app/main.cpp", 30, "prototypes/heat_map_scene.h"}, ""},
        {{"ui/leader_board.cpp", 4, "challenge/fact_sets.h"}, ""},
        {{"presentation/hwp.cpp", 3, "combat/name_tag.h"}, ""},
        {{"platform/render/text_atlas.cpp", 5, "SDL2/SDL_ttf.h", true}, "only platform/sdl/ uses SDL or GL"},
        {{"ui/canvas.cpp", 2, "sqlite3.h", true}, "only platform/ uses the library it wraps"},
        {{"core/names.cpp", 3, "re2/re2.h", true}, "only util/ uses the library it wraps"},
        {{"util/Rgx.cpp", 3, "re2/re2.h", true}, ""},
        {{"util/ATex.cpp", 4, "platform/sdl/screenshot.h"},
         "only platform/sdl/ and app/ include the backend"},
        {{"platform/camera.cpp", 4, "platform/ui/ui_system.h"}, "inside platform"},
        {{"platform/render/frame_collector.cpp", 9, "platform/ui/canvas.h"}, "inside platform"},
        {{"audio/mixer.cpp", 1, "platform/log.h"},
         "src/audio/mixer.cpp:1: the folder is not in the layer graph"},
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
            // Exactly one: a second message for the same include would fail the case, and found[0]
            // below needs at least one.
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
    // Removed before the checks, so a failed ASSERT, which leaves the test at once, doesn't leave
    // the folder behind.
    fs::remove_all(root);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1].line, 3);
    EXPECT_TRUE(found[1].angled);
    EXPECT_EQ(found[2].target, "core/a.h");
    // Only the third include breaks a rule: "util/Q.h" is in the file's own layer and <cmath>
    // belongs to no wrapped library.
    EXPECT_EQ(Joined(Violations(found)),
              "src/util/Q.cpp:5: includes \"core/a.h\" (core, a higher layer): util may include only "
              "platform, util\n");
}

TEST(Layers, TheGraphReachesThroughWhatEachLayerBuildsOn) {
    std::istringstream text(
        "# lowest first\nbase:\nleft: base  # a comment\nright: base\ntop: left right\n\n");
    const Graph graph = ParseGraph(text);
    EXPECT_EQ(graph.layers, (std::vector<std::string>{"base", "left", "right", "top"}));
    EXPECT_EQ(graph.reach.at("top"), (std::set<std::string>{"base", "left", "right", "top"}));
    EXPECT_FALSE(graph.MayInclude("left", "right")) << "siblings";
    EXPECT_FALSE(graph.MayInclude("base", "left"));

    // In turn: a layer used before its own line, a layer that builds on itself, and a line with no
    // colon.
    for (const char* broken : {"top: left\nleft:\n", "base:\nloop: loop\n", "base\n"}) {
        std::istringstream in(broken);
        EXPECT_THROW(ParseGraph(in), std::runtime_error) << broken;
    }
}

} // namespace
