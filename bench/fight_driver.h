// FightDriver: the scene "Main" held in a fight that never ends, for the benchmarks that time
// frames of play (bench/game_frame.cpp, bench/fight_render.cpp).
//
//   FightDriver fight("nb_bench_x");       // a fresh data folder under the temp folder
//   if (!fight.ok()) ...                    // the first challenge never started
//   fight.Drive(); fight.engine().Step(FightDriver::kDt);   // one frame, driven as a player would
//
// The constructor opens a 1280 x 720 screen (the window the game opens), seeds the random
// generator, loads "Main", taps Play and runs frames until the player stands at its first bot
// with a challenge running. Drive(), called between frames (outside any measured time),
// answers each equation as soon as it has popped in, the way the autoplay does, and keeps both
// fighters' health up so that nobody dies and the level never ends. So the frames include
// equations popping in and shrinking away, blocks gliding and flying back, walk-in attacks,
// badge copies, particles and popups. Probes that must run from the first frame are set up by
// the caller before it makes the driver (execution orders are static).
//
// Depends on: the game's content (content/main_scene.h), app/autoplay.h for the touch and drop
// points, platform (engine, input, prefs, data folder).
#pragma once

#include "app/autoplay.h"
#include "challenge/answer.h"
#include "challenge/chose_controller.h"
#include "challenge/math_compiler.h"
#include "challenge/number.h"
#include "combat/player.h"
#include "content/main_scene.h"
#include "core/board.h"
#include "core/game_controller.h"
#include "platform/camera.h"
#include "platform/data_dir.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/ui/selectable.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace nb {

class FightDriver {
  public:
    static constexpr float kDt = 1 / 60.0f;

    explicit FightDriver(const char* dataDirName) {
        dir_ = std::filesystem::temp_directory_path() / dataDirName;
        std::filesystem::remove_all(dir_);
        DataDir::Set(dir_);
        Log::SetEchoToStderr(false);
        Screen::SetSize(1280, 720);
        Random::InitState(5);
        engine_ = std::make_unique<Engine>();
        RegisterMainScene();
        engine_->LoadSceneNow(kMainScene);
    }
    ~FightDriver() {
        engine_.reset();
        Prefs::Close();
        DataDir::Reset();
        std::filesystem::remove_all(dir_);
    }
    FightDriver(const FightDriver&) = delete;
    FightDriver& operator=(const FightDriver&) = delete;

    // Taps Play and runs frames until the first challenge runs (after the caller's set-up).
    void Start() {
        engine_->RunFrames(2, kDt);
        for (Button* b : FindObjectsOfType<Button>())
            if (b->sceneObject()->name == "Play")
                Input::Play(std::make_shared<InputScript>(
                    InputScript().Tap(b->rectTransform()->screenRect().center())));
        for (int i = 0; i < 60 * 20 && !ChallengeRunning(); ++i) {
            Drive();
            engine_->Step(kDt);
        }
        if (Board* board = FindObjectOfType<Board>())
            fired_ = board->OnblockDestroyed += [this](Board*, const GemMatchEventArgs&) { ++actions; };
    }

    bool ok() const { return ChallengeRunning(); }
    Engine& engine() { return *engine_; }
    int actions = 0; // the player's actions fired since the fight began

    // The player's side, between frames.
    void Drive() {
        if (Player* player = FindObjectOfType<Player>()) {
            player->SetHealth(100);
            if (Character* bot = player->target.get()) bot->SetHealth(100);
        }
        if (Input::playing() || !ChallengeRunning()) return;
        ChoseController* chose = FindObjectOfType<ChoseController>();
        Answer* live = nullptr;
        for (Answer* a : FindObjectsOfType<Answer>())
            if (chose && chose->answer != a) live = a;
        if (!live || chose->correctGo || chose->selectedObject) {
            seen_.reset();
            return;
        }
        if (seen_ != live) {
            seen_ = live;
            seenAt_ = engine_->preciseTime();
        }
        if (engine_->preciseTime() - seenAt_ < 0.7) return;
        Camera* camera = Camera::main();
        std::optional<Vec2> drop = camera ? DropPointFor(*camera, *live) : std::nullopt;
        if (!drop) return;
        for (Number* block : FindObjectsOfType<Number>()) {
            if (block->number != live->answer || !block->GetComponent<Rigidbody>()) continue;
            if (std::optional<Vec2> from = TouchPointOn(*camera, *block)) {
                Input::Play(std::make_shared<InputScript>(InputScript().Drag(*from, *drop, 12)));
                return;
            }
        }
    }

  private:
    static bool ChallengeRunning() {
        MathCompiler* compiler = FindObjectOfType<MathCompiler>();
        return GameController::State == GameState::Playing && compiler && compiler->isStop;
    }

    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
    Ref<Answer> seen_;
    double seenAt_ = 0;
    Connection fired_;
};

} // namespace nb
