#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>

/// Runs `work` in a process of its own and returns the most memory that was resident in it, in MiB; nothing when the
/// work failed. The new process starts with what this one has resident, so call it while this one is small.
inline std::optional<double> InProcess(const std::function<bool()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(work() ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int status = -1;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || status != 0) {
        return std::nullopt;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024;
}
