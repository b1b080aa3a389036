/*
 * Forks a child that saves and reports over a pipe, kills it in mid-work and gathers what it had
 * reported, so a test can compare that with the store.
 */
#include "platform/testing/KilledWriter.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace Engine::Testing {

namespace {
struct Report {
    std::uint32_t seq;
    std::int32_t record;
};
}  // namespace

void SaveReports::Saved(std::uint32_t seq, int record) {
    const Report report{seq, record};
    // _exit skips the exit handlers and static destructors inherited from the parent; status 3
    // means a failed report, 4 a writer that returned.
    if (write(fd_, &report, sizeof report) != sizeof report) _exit(3);
}

bool KillWriter(const std::function<void(SaveReports&)>& writer, int killAfter, int spin,
                std::int64_t* reported, size_t records, std::string* why) {
    int fds[2];
    if (pipe(fds) != 0) return *why = "no pipe", false;
    const pid_t child = fork();
    if (child < 0) return *why = "no fork", false;
    if (child == 0) {
        close(fds[0]);
        SaveReports reports(fds[1]);
        writer(reports);
        _exit(4);  // a writer that returns has stopped by itself
    }
    // The parent must drop its own write end, or read would never see the end of the pipe once the
    // child is dead.
    close(fds[1]);
    int seen = 0;
    bool killed = false;
    Report report{};
    while (read(fds[0], &report, sizeof report) == sizeof report) {
        if (report.record >= 0 && size_t(report.record) < records)
            reported[report.record] = std::max<std::int64_t>(reported[report.record], report.seq);
        // killAfter must be at least 1, as `seen` is already 1 here. Reading goes on after the
        // kill, because reports still in the pipe stand for finished saves.
        if (++seen == killAfter && !killed) {
            [[maybe_unused]] volatile int sink = 0;
            for (int i = 0; i < spin; ++i)
                sink = i;
            kill(child, SIGKILL);
            killed = true;
        }
    }
    close(fds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return *why = "the writer was lost", false;
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        return *why = "the writer stopped by itself, status " + std::to_string(status), false;
    return true;
}

}  // namespace Engine::Testing
