// InChild: runs a measurement in a forked child of the benchmark, so that it starts from the
// process as it stands (nothing of SDL, GL or the game made yet, if the caller made none) and
// leaves nothing behind, and hands back the figures it found.
//
//   std::optional<std::vector<double>> figures = InChild(2, [] { return std::vector{a, b}; });
//
// The child runs `measure`, writes the figures to a pipe and ends with _exit, skipping every
// destructor and exit handler of the parent's. Empty when the child made no `count` figures.
//
// Depends on: POSIX fork, pipe, waitpid.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <vector>

namespace nb {

inline std::optional<std::vector<double>> InChild(size_t count,
                                                  const std::function<std::vector<double>()>& measure) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::vector<double> figures = measure();
        const ssize_t bytes = ssize_t(figures.size() * sizeof(double));
        _exit(figures.size() == count && write(fds[1], figures.data(), size_t(bytes)) == bytes ? 0 : 1);
    }
    close(fds[1]);
    std::vector<double> figures(count);
    const ssize_t bytes = ssize_t(count * sizeof(double));
    const bool read_ok = child > 0 && read(fds[0], figures.data(), size_t(bytes)) == bytes;
    close(fds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (!read_ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return figures;
}

} // namespace nb
