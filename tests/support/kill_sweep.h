#pragma once
// Kill sweeps over the steps that change files: `run` goes into a child process that is killed
// (SIGKILL, as a crash) just before its k-th file step, so that a test can look at what each kill
// point leaves.
#include "platform/text/file_writer.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// Runs `run` in a child killed at its `killAt`-th step (0: never). Returns the steps the child
// went through when it was not killed, killAt when it was, -1 when it ended otherwise.
inline int runKilledAt(const std::function<void()>& run, int killAt) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int k = 0;
        text::setFileStepHook([&](int) {
            if (++k == killAt) ::kill(::getpid(), SIGKILL);
        });
        try {
            run();
        } catch (...) {
            ::_exit(254);
        }
        ::_exit(std::min(k, 200));
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return killAt;
    if (WIFEXITED(status) && WEXITSTATUS(status) <= 200) return WEXITSTATUS(status);
    return -1;
}

} // namespace testsupport
