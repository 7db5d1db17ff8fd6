#pragma once

// Runs work in a child process that can be killed at any moment, as a power cut would end the
// program: the parent sends SIGKILL after a delay, or the child kills itself where its work
// calls KillSelf(). Fork before opening what the child uses (SQLite connections must not cross
// a fork); the child ends with _exit, so no destructor of the parent's objects runs twice.

#include <chrono>
#include <csignal>
#include <exception>
#include <functional>
#include <optional>
#include <thread>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

struct ChildEnd
{
    bool killed = false;
    int exitCode = -1; // when not killed
    // From the end of the setup to the end of the child.
    std::chrono::microseconds workTime{0};
};

// setup runs first (opening what the work needs); the delay before the kill counts from its
// end. The work ran to its end: exit code 0; an exception: 2.
inline ChildEnd RunKillableChild(const std::function<void()> &setup, const std::function<void()> &work,
                                 std::optional<std::chrono::microseconds> killAfter = std::nullopt)
{
    int ready[2];
    if (pipe(ready) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        int code = 0;
        try {
            setup();
            const char byte = 1;
            (void)!write(ready[1], &byte, 1);
            work();
        } catch (...) {
            code = 2;
        }
        _exit(code);
    }
    close(ready[1]);
    ChildEnd end;
    if (pid < 0) {
        close(ready[0]);
        return end;
    }
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    const auto workStart = std::chrono::steady_clock::now();
    if (killAfter && started) {
        std::this_thread::sleep_for(*killAfter);
        kill(pid, SIGKILL);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    end.workTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - workStart);
    end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status))
        end.exitCode = WEXITSTATUS(status);
    return end;
}

// Ends the calling (child) process at once, as SIGKILL from outside would.
[[noreturn]] inline void KillSelf()
{
    raise(SIGKILL);
    _exit(137);
}
