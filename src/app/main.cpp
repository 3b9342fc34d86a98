// numbrawl's entry point: the command line, then a run in a window or headless.
//
//   (no option)        the game in a window
//   --headless         no video device: fixed 1/60 s frames, nothing drawn
//   --scene NAME       open another registered scene ("Main", the game, by default)
//   --demo             the rendering demo scene (--scene Demo)
//   --screenshot FILE  save the last frame as a PNG (with --frames)
//   --frames N         stop after N frames
//   --data-dir DIR     where stored progress lives
//   --size WxH         window size in points (1280x720 when not given; 540x960 for the demo)
//   --autoplay N       play N levels by itself, one line per level, then exit
//   --keys             autoplay answers with the digit keys instead of dragging
//   --replay-stuck     with --autoplay: start a stuck level again instead of ending the run
//   --think S          autoplay waits S seconds of game time before each answer
//   --calm             calm mode this run (the stored switch is left as it is)
//   --level N          start at level N (stored as the player's level before the game starts)
//   --seed S           seed the shared random generator (a repeatable run)
//   --set NAME         practise this fact set (stored, as the menu's chooser stores it)
//   --code XXXXXX      play a challenge code: its seed, set, calm mode and level, as a practice
//                      round (the stored progress is left as it is)
//   --dev              a development build: the error overlay, F6/F7 restyling tools
//   --mute             no sound this run (the player's stored sound switch is left as it is)
//   --ui-tree FILE     keep FILE describing what the screen shows (app/ui_tree.h)
//   --version, --help
// A run with a window plays sound when there is a sound device (headless runs are silent); the
// effects are made when it starts (content/sounds.h).
// At exit the application-quit callbacks run and the preferences store is folded to disk.
#include "app/arg_numbers.h"
#include "app/autoplay.h"
#include "app/demo_scene.h"
#include "app/ui_tree.h"
#include "challenge/challenge_code.h"
#include "challenge/fact_sets.h"
#include "challenge/level_code.h"
#include "content/main_scene.h"
#include "content/sounds.h"
#include "core/calm_mode.h"
#include "core/dev_build.h"
#include "core/extension_data.h"
#include "core/level_number.h"
#include "platform/audio.h"
#include "platform/data_dir.h"
#include "platform/data_lock.h"
#include "platform/echo.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/render/system_font.h"
#include "platform/render/text_atlas.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/rumble.h"
#include "platform/sdl/window.h"
#include "platform/version.h"
#include "platform/vibration.h"
#include "prototypes/heat_map_scene.h"
#include "prototypes/prototypes_scene.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A desktop game: the canvas is laid out for a landscape window of this size.
constexpr int kDefaultWindowWidth = 1280;
constexpr int kDefaultWindowHeight = 720;
// The demo scene is laid out for a portrait window.
constexpr const char* kDemoScene = "Demo";
constexpr int kDemoWindowWidth = 540;
constexpr int kDemoWindowHeight = 960;

struct Settings {
    Settings() {
        run.window.width = kDefaultWindowWidth;
        run.window.height = kDefaultWindowHeight;
    }
    bool headless = false;
    std::string scene = nb::kMainScene;
    bool mute = false;
    bool sizeGiven = false;
    int autoplayLevels = 0;
    bool autoplayKeys = false;
    bool replayStuck = false;
    float thinkSeconds = 0;
    int level = 0; // 0: the stored level
    bool calm = false;
    std::optional<uint64_t> seed;
    std::optional<std::string> set; // a fact set's id
    std::optional<nb::ChallengeCode> code;
    std::string uiTree;
    nb::RunOptions run;
    std::string why; // set by an option that refuses its value with a reason of its own
};

struct Option {
    const char* name;
    const char* value; // null: a switch
    const char* help;
    std::function<bool(Settings&, const std::string&)> apply; // false: a bad value
};

using nb::ParseInt;
using nb::ParseSeconds;
using nb::ParseSeed;

const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--headless", nullptr, "run without a window (fixed 1/60 s frames)",
         [](Settings& s, const std::string&) { return s.headless = true; }},
        {"--scene", "NAME", "open the named scene (default Main; the list is below)",
         [](Settings& s, const std::string& v) {
             s.scene = v;
             if (nb::SceneManager::IsRegistered(v)) return true;
             std::string names;
             for (const std::string& name : nb::SceneManager::Names())
                 names += (names.empty() ? "" : ", ") + name;
             s.why = "no scene '" + nb::Echo(v) + "'; the scenes are " + names;
             return false;
         }},
        {"--demo", nullptr, "show the rendering demo scene (--scene Demo)",
         [](Settings& s, const std::string&) {
             s.scene = kDemoScene;
             return true;
         }},
        {"--screenshot", "FILE", "save the last frame as a PNG (needs --frames)",
         [](Settings& s, const std::string& v) {
             s.run.screenshot = v;
             return !v.empty();
         }},
        {"--frames", "N", "stop after N frames",
         [](Settings& s, const std::string& v) { return ParseInt(v, s.run.frames); }},
        {"--data-dir", "DIR", "folder for stored progress",
         [](Settings&, const std::string& v) {
             nb::DataDir::Set(v);
             return !v.empty();
         }},
        {"--size", "WxH", "window size in points (default 1280x720)",
         [](Settings& s, const std::string& v) {
             s.sizeGiven = true;
             size_t x = v.find('x');
             return x != std::string::npos && ParseInt(v.substr(0, x), s.run.window.width) &&
                    ParseInt(v.substr(x + 1), s.run.window.height) && s.run.window.width > 0 &&
                    s.run.window.height > 0;
         }},
        {"--autoplay", "N", "play N levels by itself, print one line per level, then exit",
         [](Settings& s, const std::string& v) {
             return ParseInt(v, s.autoplayLevels) && s.autoplayLevels > 0;
         }},
        {"--keys", nullptr, "with --autoplay: answer with the digit keys instead of dragging",
         [](Settings& s, const std::string&) { return s.autoplayKeys = true; }},
        {"--replay-stuck", nullptr, "with --autoplay: start a stuck level again instead of ending the run",
         [](Settings& s, const std::string&) { return s.replayStuck = true; }},
        {"--think", "S", "autoplay waits S seconds of game time before each answer",
         [](Settings& s, const std::string& v) { return ParseSeconds(v, s.thinkSeconds); }},
        {"--calm", nullptr, "calm mode this run: slower drain, power never below 8 (the stored switch is kept)",
         [](Settings& s, const std::string&) { return s.calm = nb::CalmMode::requested = true; }},
        {"--level", "N", "start at level N (stored as the player's level)",
         [](Settings& s, const std::string& v) {
             return ParseInt(v, s.level) && s.level >= 1 && s.level <= nb::kMaxLevel;
         }},
        {"--seed", "S", "seed the random generator (a repeatable run)",
         [](Settings& s, const std::string& v) { return ParseSeed(v, s.seed); }},
        {"--set", "NAME", "practise this fact set (the list is below)",
         [](Settings& s, const std::string& v) {
             if (nb::FindFactSet(v)) return bool(s.set = v);
             std::string names;
             for (const nb::FactSetRow& set : nb::FactSets())
                 names += (names.empty() ? "" : ", ") + std::string(set.id);
             s.why = "no fact set '" + nb::Echo(v) + "'; the sets are " + names;
             return false;
         }},
        {"--code", "XXXXXX", "play a challenge code's level as a practice round (stored progress is kept)",
         [](Settings& s, const std::string& v) {
             nb::DecodedCode read = nb::DecodeCode(v);
             if (!read.code) s.why = nb::Echo(read.error, 2 * nb::kEchoedCharacters);
             s.code = read.code;
             return s.code.has_value();
         }},
        {"--dev", nullptr, "development build: error overlay, F6 recolour and F7 font tools",
         [](Settings&, const std::string&) { return nb::DevBuild::requested = true; }},
        {"--mute", nullptr, "no sound this run (the stored sound switch is kept)",
         [](Settings& s, const std::string&) { return s.mute = true; }},
        {"--ui-tree", "FILE", "keep FILE describing the screen's widgets as JSON (for tests)",
         [](Settings& s, const std::string& v) {
             s.uiTree = v;
             return !v.empty();
         }},
    };
    return options;
}

void PrintHelp() {
    std::puts("usage: numbrawl [options]");
    for (const auto& o : Options()) {
        std::string left = std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
        std::printf("  %-20s %s\n", left.c_str(), o.help);
    }
    std::printf("  %-20s %s\n  %-20s %s\n", "--version", "print the version and exit", "--help",
                "print this help and exit");
    std::puts("scenes:");
    for (const std::string& name : nb::SceneManager::Names())
        std::printf("  %s%s\n", name.c_str(), name == nb::kMainScene ? " (the game, default)" : "");
    std::puts("fact sets (--set NAME):");
    for (const nb::FactSetRow& set : nb::FactSets()) {
        // A set of the player's own has no example before the store is open.
        const std::vector<nb::Fact> facts = set.shared ? set.facts() : std::vector<nb::Fact>{};
        const std::string example =
            facts.empty() ? "what you answered wrongly" : "e.g. " + facts[facts.size() / 2].printed;
        std::printf("  %-10s %s: %s%s\n", std::string(set.id).c_str(), std::string(set.title).c_str(),
                    example.c_str(), set.id == nb::kMixedSet ? " (default)" : "");
    }
}

// Every scene --scene can open; registered before the command line is read, so that it can
// name them.
void RegisterScenes() {
    nb::RegisterMainScene();
    nb::RegisterDemoScene();
    nb::RegisterHeatMapScene();
    nb::RegisterPrototypesScene();
}

// false (after printing why) when the command line cannot be used.
bool Parse(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            std::exit(0);
        }
        if (arg == "--version") {
            std::printf("numbrawl %s\n", nb::Version());
            std::exit(0);
        }
        const Option* found = nullptr;
        for (const auto& o : Options())
            if (arg == o.name) found = &o;
        if (!found) {
            std::fprintf(stderr, "numbrawl: unknown option '%s' (see --help)\n", nb::Echo(arg).c_str());
            return false;
        }
        std::string value;
        if (found->value) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "numbrawl: %s needs %s\n", found->name, found->value);
                return false;
            }
            value = argv[++i];
        }
        if (!found->apply(settings, value)) {
            if (settings.why.empty())
                std::fprintf(stderr, "numbrawl: bad value '%s' for %s\n", nb::Echo(value).c_str(), found->name);
            else
                std::fprintf(stderr, "numbrawl: %s\n", settings.why.c_str());
            return false;
        }
    }
    // A code fixes the seed, the set, calm mode and the level itself: another value beside it
    // would change the challenge that the code names.
    if (settings.code) {
        const char* fixed = settings.seed    ? "seed (drop --seed)"
                            : settings.set   ? "fact set (drop --set)"
                            : settings.level ? "level (drop --level)"
                            : settings.calm  ? "calm mode (drop --calm)"
                                             : nullptr;
        if (fixed) {
            std::fprintf(stderr, "numbrawl: --code already fixes the %s\n", fixed);
            return false;
        }
    }
    if (!settings.run.screenshot.empty() && settings.headless) {
        std::fprintf(stderr, "numbrawl: --screenshot needs a window (drop --headless)\n");
        return false;
    }
    if (!settings.run.screenshot.empty() && settings.run.frames <= 0) {
        std::fprintf(stderr, "numbrawl: --screenshot needs --frames N (N > 0)\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    RegisterScenes();
    Settings settings;
    if (!Parse(argc, argv, settings)) return 2;
    // A data folder named on the command line must be usable: playing on without it would lose
    // the player's progress without a word.
    if (const auto problem = nb::DataDir::Problem()) {
        std::fprintf(stderr, "numbrawl: cannot use the data folder %s: %s\n",
                     nb::Echo(nb::DataDir::Chosen()->string()).c_str(), problem->c_str());
        return 2;
    }
    // One game per data folder: a second one would write its own progress over the first's.
    const nb::DataLock lock = nb::DataLock::Take(nb::DataDir::Get());
    if (lock.busy()) {
        std::fprintf(stderr, "numbrawl: %s\n", lock.busy()->message.c_str());
        if (!settings.headless) nb::ShowErrorBox("numbrawl", lock.busy()->message);
        return 2;
    }
    // The store opens before the log's first line, so that a file it cannot use at all ends the
    // run with one line (playing on would lose the progress without a word); what opening it
    // logged follows the version.
    std::vector<nb::LogMessage> opening;
    {
        const bool echo = nb::Log::EchoToStderr();
        nb::Log::SetEchoToStderr(false);
        const nb::ScopedLogSubscription keep([&](const nb::LogMessage& m) { opening.push_back(m); });
        nb::Prefs::Store();
        nb::Log::SetEchoToStderr(echo);
    }
    if (const auto& problem = nb::Prefs::Store().problem()) {
        std::fprintf(stderr, "numbrawl: cannot open the store %s: %s\n",
                     nb::Echo(nb::Prefs::Store().file().string()).c_str(), problem->c_str());
        return 2;
    }
    // Without a font the blocks have no digits and the sums no text: the game cannot be played.
    if (nb::TextAtlas::DefaultFont().empty()) {
        std::fprintf(stderr, "numbrawl: no font found; install the %s package\n", nb::kGameFontPackage);
        return 1;
    }
    // The log opens with the version, so that a report names the build it came from.
    nb::Log::Info(std::string("numbrawl ") + nb::Version());
    for (const nb::LogMessage& message : opening)
        nb::Log::Write(message.kind, message.text);
    if (settings.autoplayLevels > 0 && settings.scene != nb::kMainScene) {
        std::fprintf(stderr, "numbrawl: --autoplay plays the game (scene Main), not %s\n",
                     nb::Echo(settings.scene).c_str());
        return 2;
    }
    if (settings.scene == kDemoScene && !settings.sizeGiven) {
        settings.run.window.width = kDemoWindowWidth;
        settings.run.window.height = kDemoWindowHeight;
    }
    if (settings.thinkSeconds > 0 && settings.autoplayLevels == 0) {
        std::fprintf(stderr, "numbrawl: --think paces --autoplay; give --autoplay N too\n");
        return 2;
    }
    if (settings.level > 0) nb::ExtensionData::Set(nb::Data::Level, settings.level);
    if (settings.seed) nb::Random::InitState(*settings.seed);
    if (settings.set) nb::ExtensionData::Set(nb::Data::FactSet, *settings.set);
    if (settings.code) nb::LevelCode::Use(*settings.code);
    // Without a window the screen still has the window's size, so that a headless run lays
    // out and plays the scene as a windowed one does.
    if (settings.headless) nb::Screen::SetSize(settings.run.window.width, settings.run.window.height);
    int status = 0;
    // Opened before the engine and closed after it, so that every sound the game asks for has
    // a mixer that plays it.
    std::unique_ptr<nb::AudioDevice> audio;
    if (!settings.headless) audio = nb::AudioDevice::Open(nb::Audio::mixer());
    if (audio) nb::InstallSounds(nb::Audio::mixer());
    if (settings.mute) nb::Audio::mixer().SetVolume(nb::AudioBus::Master, 0);
    // A window's run rumbles a connected game controller; a headless one keeps its requests
    // without a word (every blow asks for one).
    std::unique_ptr<nb::Vibrator> rumble = settings.headless ? nullptr : nb::OpenControllerRumble();
    nb::Vibration::Install(rumble ? std::move(rumble) : std::make_unique<nb::RecordingVibrator>(false));
    {
        nb::Engine engine;
        engine.LoadSceneNow(settings.scene);
        std::unique_ptr<nb::UiTreeWriter> uiTree;
        if (!settings.uiTree.empty()) uiTree = std::make_unique<nb::UiTreeWriter>(engine, settings.uiTree);
        std::unique_ptr<nb::Autoplay> autoplay;
        if (settings.autoplayLevels > 0)
            autoplay = std::make_unique<nb::Autoplay>(
                engine, nb::AutoplayOptions{.levels = settings.autoplayLevels,
                                            .keys = settings.autoplayKeys,
                                            .thinkSeconds = settings.thinkSeconds,
                                            .replayStuck = settings.replayStuck});
        status =
            settings.headless ? nb::RunHeadless(engine, settings.run) : nb::RunWindowed(engine, settings.run);
        engine.Quit(); // the backends have already sent it unless they could not start
        if (autoplay && status == 0) status = autoplay->exitStatus();
    }
    nb::Vibration::Install(nullptr); // lets the controller go before SDL does
    audio.reset();
    nb::Prefs::Close(); // folds the store's log into its file and ends its thread
    return status;
}
