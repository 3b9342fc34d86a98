/*
 * Runs the game's binary as a child with its stdout and stderr on two pipes, and keeps what it
 * prints and how it ended. Output is collected only while a caller is inside ReadUntil or Wait,
 * both of which loop over Read. Once status_ is set, Signal does nothing and Wait returns the
 * stored value. The default time limit is scaled by a factor measured by playing one level through
 * this same class.
 */
#include "app/game_process.h"

#include "support/temp_folder.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nb::test {

namespace {

// A copy of the game's binary that the unprivileged user can run, made on first use and removed
// when the test program ends.
class ReachableCopy {
  public:
    ReachableCopy() {
        try {
            folder_ = test::MakeTempFolder("nb_binary_");
        } catch (const std::runtime_error&) {
            return;
        }
        const std::filesystem::path copy = folder_ / "numbrawl";
        std::error_code error;
        std::filesystem::copy_file(NB_GAME_BINARY, copy, error);
        // Both modes matter to another user: the folder must let it in and the copy must be
        // executable. binary_ is set only after every step worked, so an empty one tells
        // ReachableBinary to fall back to the build's own path.
        if (error || chmod(folder_.c_str(), 0755) != 0 || chmod(copy.c_str(), 0755) != 0) return;
        binary_ = copy.string();
    }
    ~ReachableCopy() {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    const std::string& binary() const { return binary_; }

  private:
    std::filesystem::path folder_;
    std::string binary_;
};

const std::string& ReachableBinary() {
    static const ReachableCopy copy;
    static const std::string original = NB_GAME_BINARY;
    return copy.binary().empty() ? original : copy.binary();
}

// What one headless level of seed 1 takes on a quiet machine with a plain build.
constexpr std::chrono::duration<double> kQuietLevel{0.3};

} // namespace

std::optional<User> UnprivilegedUser() {
    // Only root can switch to another user, so any other caller gets none.
    if (geteuid() != 0) return std::nullopt;
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) return std::nullopt;
    return User{nobody->pw_uid, nobody->pw_gid};
}

double SpeedFactor() {
    static const double factor = [] {
        std::filesystem::path folder;
        try {
            folder = test::MakeTempFolder("nb_speed_");
        } catch (const std::runtime_error&) {
            return 10.0;
        }
        const auto begun = GameProcess::Clock::now();
        GameProcess game({"--headless", "--autoplay", "1", "--seed", "1", "--data-dir", folder.string()});
        // The limit is explicit because Wait() without one calls SpeedFactor(), which would
        // re-enter the initialisation of this very static.
        game.Wait(std::chrono::minutes(10));
        const std::chrono::duration<double> took = GameProcess::Clock::now() - begun;
        std::filesystem::remove_all(folder);
        // A level that took 1.5 s gives 1.5 / 0.3 = 5; one that took 0.2 s is raised to 1, so
        // waits never shrink.
        const double measured = std::max(1.0, took / kQuietLevel);
        std::printf("game process: a level takes %.2f s here, so waits are %.1f times as long\n",
                    took.count(), measured);
        return measured;
    }();
    return factor;
}

GameProcess::Clock::duration Scaled(GameProcess::Clock::duration quiet) {
    return std::chrono::duration_cast<GameProcess::Clock::duration>(quiet * SpeedFactor());
}

GameProcess::GameProcess(const std::vector<std::string>& args, bool unprivileged) {
    int out[2];
    int err[2];
    // Close-on-exec keeps these descriptors out of the game; the dup2 copies on stdout and stderr
    // do not inherit the flag.
    if (pipe2(out, O_CLOEXEC) != 0) return;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return;
    }
    const std::optional<User> user = unprivileged ? UnprivilegedUser() : std::nullopt;
    std::vector<char*> argv;
    std::string binary = user ? ReachableBinary() : NB_GAME_BINARY;
    argv.push_back(binary.data());
    // execv wants writable char pointers, so argv points into these copies, which must not be
    // resized or destroyed before the call.
    std::vector<std::string> copies = args;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        // Groups go first and the user last, since after setuid the child may no longer change its
        // groups. _exit skips the static destructors, which would otherwise delete the parent's
        // copied binary.
        if (user && (setgroups(0, nullptr) != 0 || setgid(user->gid) != 0 || setuid(user->uid) != 0))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held a write end open, its reads would never see the end of the stream.
    close(out[1]);
    close(err[1]);
    outPipe_ = out[0];
    errPipe_ = err[0];
    if (pid_ < 0) status_ = -1;
}

GameProcess::~GameProcess() {
    if (running()) {
        Kill();
        Wait();
    }
    if (outPipe_ >= 0) close(outPipe_);
    if (errPipe_ >= 0) close(errPipe_);
}

bool GameProcess::Read(int timeoutMs) {
    pollfd fds[2] = {{outPipe_, POLLIN, 0}, {errPipe_, POLLIN, 0}};
    if (outPipe_ < 0 && errPipe_ < 0) return false;
    // A timeout or interrupted poll means no news, not the end. poll skips a stream already
    // closed, as its descriptor is -1.
    if (poll(fds, 2, timeoutMs) <= 0) return true;
    char chunk[4096];
    for (pollfd& fd : fds) {
        if (fd.fd < 0 || !(fd.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = read(fd.fd, chunk, sizeof chunk);
        if (n <= 0) {
            close(fd.fd);
            (fd.fd == outPipe_ ? outPipe_ : errPipe_) = -1;
            continue;
        }
        if (fd.fd == errPipe_) {
            err_.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        // A chunk may stop mid-line: "level 1: comp" waits here until "leted\n" arrives. A last
        // line without a newline never reaches out().
        outPartial_.append(chunk, static_cast<std::size_t>(n));
        for (std::size_t end; (end = outPartial_.find('\n')) != std::string::npos;) {
            outLines_.push_back(outPartial_.substr(0, end));
            outPartial_.erase(0, end + 1);
        }
    }
    return outPipe_ >= 0 || errPipe_ >= 0;
}

bool GameProcess::ReadUntil(Clock::time_point deadline, const std::function<bool()>& done) {
    while (!done()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // The condition is asked again at least every 20 ms or so, and once more at the deadline.
        if (left <= 0 || !Read(static_cast<int>(std::min<long long>(left, 20)))) return done();
    }
    return true;
}

void GameProcess::Kill() { Signal(SIGKILL); }

void GameProcess::Signal(int signal) {
    // After reaping, the system may give the pid to another process.
    if (running()) kill(pid_, signal);
}

int GameProcess::Wait() { return Wait(Scaled(std::chrono::minutes(1))); }

int GameProcess::Wait(Clock::duration limit) {
    if (status_) return *status_;
    // A condition that never holds drains both pipes to their end, so the game cannot block on a
    // full one.
    ReadUntil(Clock::now() + limit, [] { return false; });
    if (outPipe_ >= 0 || errPipe_ >= 0) kill(pid_, SIGKILL); // still printing after the limit: hung
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = status;
    return status;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because setenv may invalidate getenv's pointer. An unset old_
    // differs from an empty string: the destructor then removes the variable.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
}

ScopedEnv::~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        // "a\n\nb" gives "a", "" and "b", while a final newline adds no empty line.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

std::optional<int> ResultLevel(const std::string& line) {
    if (line.rfind("level ", 0) != 0) return std::nullopt;
    char* end = nullptr;
    const long level = std::strtol(line.c_str() + 6, &end, 10);
    // "level 12: completed" gives 12; a line with no digits after the prefix, or no colon right
    // behind them, gives none.
    if (end == line.c_str() + 6 || *end != ':') return std::nullopt;
    return static_cast<int>(level);
}

bool IsCompletedLine(const std::string& line) {
    return ResultLevel(line) && line.find(": completed") != std::string::npos;
}

} // namespace nb::test
