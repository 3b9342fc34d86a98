/*
 * Starts the game with fork and execv and collects its two output streams through pipes. Read does
 * one round of polling, ReadUntil repeats it until a condition or deadline, and Wait drains what
 * is left before reaping the child. status_ stays empty until the game is reaped, and running()
 * relies on that.
 */
#include "app/game_process.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nb::test {

GameProcess::GameProcess(const std::vector<std::string>& args, bool unprivileged) {
    int out[2];
    int err[2];
    // The close-on-exec flag does not carry over to dup2's copies, so the game keeps only its
    // stdout and stderr ends.
    if (pipe2(out, O_CLOEXEC) != 0) return;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return;
    }
    std::vector<char*> argv;
    std::string binary = NB_GAME_BINARY;
    argv.push_back(binary.data());
    // argv points into these strings, so they must stay alive and unmoved until execv.
    std::vector<std::string> copies = args;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        constexpr uid_t kNobody = 65534;
        // The group goes first, because a process that has given up root can no longer change it.
        if (unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
        execv(argv[0], argv.data());
        // _exit leaves the parent's exit handlers and copied stdio buffers alone in the child.
        _exit(127);
    }
    // While the parent held a write end, its reads would never see the end of the stream.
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
    // A timeout counts as still open, so the caller decides whether to go on.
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
        // A chunk may end in mid-line; the rest waits in outPartial_, and out() shows finished
        // lines only.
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
        // Short slices of at most 20 ms bring control back to done() even when the game is silent.
        if (left <= 0 || !Read(static_cast<int>(std::min<long long>(left, 20)))) return done();
    }
    return true;
}

void GameProcess::Kill() {
    if (running()) kill(pid_, SIGKILL);
}

int GameProcess::Wait() {
    // A child can be reaped only once, so later calls return the saved status.
    if (status_) return *status_;
    ReadUntil(Clock::now() + std::chrono::minutes(1), [] { return false; });
    if (outPipe_ >= 0 || errPipe_ >= 0) kill(pid_, SIGKILL); // still printing after a minute: hung
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = status;
    return status;
}

std::optional<int> ResultLevel(const std::string& line) {
    if (line.rfind("level ", 0) != 0) return std::nullopt;
    char* end = nullptr;
    const long level = std::strtol(line.c_str() + 6, &end, 10);
    // For "level 12: completed" strtol stops at the colon and gives 12; without digits `end` does
    // not move.
    if (end == line.c_str() + 6 || *end != ':') return std::nullopt;
    return static_cast<int>(level);
}

bool IsCompletedLine(const std::string& line) {
    return ResultLevel(line) && line.find(": completed") != std::string::npos;
}

} // namespace nb::test
