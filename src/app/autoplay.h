// Autoplay: plays levels of the scene "Main" the way a player does, through Input only.
//
//   Autoplay autoplay(engine, {.levels = 3});   // joins the engine's frame
//   RunHeadless(engine, options);               // ... until autoplay.finished() quits the engine
//   autoplay.results();  autoplay.exitStatus();
//
// At the end of every frame it looks at the scene as a player would and queues the pointer
// feeds of the next frames:
//   - Starting: a tap on the menu's Play button, or without one (a game controller that starts
//     on any tap) on a spot where no block or fighter lies, starts the level;
//   - Playing, a challenge running and its equation popped in: it reads the live equation's
//     answer, looks for a free number block with that digit whose face it can touch (a press
//     at the chosen screen point picks that block, by ChoseController::BodyAt), and drags it
//     from there to the point right of the answer slot at the slot's height at the dragging
//     depth; with `keys` it presses the answer's digit key instead;
//   - a result: one line per level to `out`, with the score, the knock-outs, the exchanges and
//     the level's playing time ("level 1: completed, score 412, kills 6, exchanges 14, 69.0 s");
//     after a level completed it taps the screen's NEXT once it shows, after a game over the
//     result screen's Replay button (with no screens it calls A::Replay). When `levels` levels
//     have been played it quits the engine.
// `thinkSeconds` makes it wait that long of game time after each equation appears before it
// starts the drag (at least the pop-in), as a slow thinker would.
// A level that takes longer than `maxSecondsPerLevel` of game time, plus a minute for every
// second of thinking, ends the run with a "stuck" line and exit status 1; with `replayStuck`
// the stuck level counts as played and "Main" is reloaded, as a player who gives up starts
// again (long runs that watch memory), and the exit status is still 1.
//
// Depends on: platform (engine, input, camera, physics), core/game_controller.h, core/board.h,
// challenge/ (MathCompiler, Answer, Number, ChoseController, LevelCode), content/main_scene.h.
#pragma once

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/ref.h"
#include "platform/values.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace nb {

class Answer;
class Board;
class Camera;
class GameController;
class Number;

struct AutoplayOptions {
    int levels = 1;
    bool keys = false; // answer by the digit keys instead of dragging
    float maxSecondsPerLevel = 600;
    float thinkSeconds = 0;
    bool replayStuck = false;
    std::FILE* out = stdout; // null: no lines
};

struct LevelResult {
    bool completed = false; // false: game over (or stuck)
    bool stuck = false;
    float score = 0;
    int level = 0;
    int kills = 0;
    int exchanges = 0; // actions the player fired
    float seconds = 0; // the level's playing time (the result screen's clock)
    std::string Line() const;
};

// What a player's eye and finger find (also for the whole-game tests):
// a screen point on `block` where a press picks that block and no other (by the scene's
// ChoseController, else by the first thing the ray meets), if any;
std::optional<Vec2> TouchPointOn(Camera& camera, Number& block);
// the screen point right of `answer`'s slot, level with it, where a block held at the
// dragging depth lies on the slot's leftward line, if it is on screen.
std::optional<Vec2> DropPointFor(Camera& camera, Answer& answer);

class Autoplay {
  public:
    Autoplay(Engine& engine, AutoplayOptions options);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    bool finished() const { return finished_; }
    const std::vector<LevelResult>& results() const { return results_; }
    // 0 when every level ended in a result, 1 when one got stuck.
    int exitStatus() const;

  private:
    void EndOfFrame();
    void StartLevel(GameController* controller);
    void Report(bool completed, bool stuck);
    void Tap(Vec2 at);
    void TapToStart();
    // Taps the shown button of that name; with no screens at all, reloads the level itself.
    void TapOrReplay(const char* button);
    float SecondsBeforeAnswer() const;
    float StuckAfter() const;
    void Answer();
    void DragDigit(Camera& camera, nb::Answer& answer);
    void PressDigit(int digit);

    Engine& engine_;
    AutoplayOptions options_;
    HookId hook_;
    std::vector<LevelResult> results_;
    bool finished_ = false;

    Ref<GameController> controller_; // of the level being played
    Connection fired_;
    bool reported_ = false;
    bool tapped_ = false;
    int exchanges_ = 0;
    double levelStart_ = 0;
    Ref<nb::Answer> seenAnswer_;
    double seenAt_ = 0;
    int busyFrames_ = 0; // frames the last queued drag still runs
};

} // namespace nb
