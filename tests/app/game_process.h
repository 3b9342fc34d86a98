// The game's own binary run as a child process, its output read line by line.
//
//   GameProcess game({"--headless", "--autoplay", "3", "--data-dir", dir});
//   game.ReadUntil(deadline, [&] { return !game.out().empty(); });  // stdout lines so far
//   game.Kill();                                                     // SIGKILL
//   game.Signal(SIGSTOP); ... game.Signal(SIGCONT);                  // hold it still meanwhile
//   const int status = game.Wait();                                  // a waitpid status
//   game.err();                                                      // all of stderr
//
// The build names the binary in NB_GAME_BINARY. With `unprivileged`, a run started by root runs
// as nobody, for whom root's read-only files are read-only: from a copy of the binary in a folder
// nobody can reach (the build tree may sit in root's own 0700 home). A test that needs that user
// asks UnprivilegedUser() first and skips when there is none.
//
// Waiting is bounded by SpeedFactor(), measured once per test program: how much slower than a
// quiet machine with a plain build this machine plays one level now (load and sanitizers
// included), so no limit is a wall-clock verdict that a busy machine fails.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace nb::test {

class GameProcess {
  public:
    using Clock = std::chrono::steady_clock;

    explicit GameProcess(const std::vector<std::string>& args, bool unprivileged = false);
    ~GameProcess(); // kills and reaps a game still running
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Reads the game's output until `done()` holds, the output ends or `deadline` passes;
    // returns done().
    bool ReadUntil(Clock::time_point deadline, const std::function<bool()>& done);
    void Kill();
    // Sends `signal` to the game while it runs (SIGSTOP and SIGCONT hold it still at a point).
    void Signal(int signal);
    // Reads the rest of the output and reaps the game (killing it if it still runs after a
    // minute, scaled by SpeedFactor()); the waitpid status.
    int Wait();
    int Wait(Clock::duration limit);
    bool running() const { return !status_; }

    const std::vector<std::string>& out() const { return outLines_; }
    const std::string& err() const { return err_; }

  private:
    bool Read(int timeoutMs); // false once both streams have ended

    pid_t pid_ = -1;
    int outPipe_ = -1;
    int errPipe_ = -1;
    std::string outPartial_;
    std::vector<std::string> outLines_;
    std::string err_;
    std::optional<int> status_;
};

// The user that `unprivileged` runs as, when the process is root and that user exists.
struct User {
    uid_t uid;
    gid_t gid;
};
std::optional<User> UnprivilegedUser();

// 1 on a quiet machine with a plain build; 10 when a level takes ten times as long (never below 1).
double SpeedFactor();
// `quiet` (what a wait takes on a quiet machine with a plain build) times SpeedFactor().
GameProcess::Clock::duration Scaled(GameProcess::Clock::duration quiet);

// Sets (or, with null, removes) an environment variable for the games started meanwhile.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// `text` cut at its newlines (a last line without one counts too).
std::vector<std::string> SplitLines(const std::string& text);

// The "level N: ..." result lines' level numbers, and those of the completed ones.
std::optional<int> ResultLevel(const std::string& line);
bool IsCompletedLine(const std::string& line);

} // namespace nb::test
