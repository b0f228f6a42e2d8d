// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Start-up, each sample in a fresh process: from starting a probe until its window's first
// paint. Qt starts once per process, so nothing less than a new process measures it.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Seconds from spawning the probe next to this executable until it reports its first paint;
// a negative value when it never does.
double secondsToFirstPaint(const char *probe)
{
    static const std::filesystem::path here
        = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string path = (here / probe).string();
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // Qt's remarks about the offscreen platform would only clutter the report.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char *const argv[] = {const_cast<char *>(path.c_str()), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) == 0;
    ::close(pipeEnds[1]);
    char reported = 0;
    const bool painted = spawned && ::read(pipeEnds[0], &reported, 1) == 1;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    ::close(pipeEnds[0]);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned)
        ::waitpid(pid, &status, 0);
    const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return painted && clean ? elapsed.count() : -1;
}

void Startup(benchmark::State &state, const char *probe)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (auto _ : state) {
        const double seconds = secondsToFirstPaint(probe);
        if (seconds < 0) {
            state.SkipWithError("the probe did not paint its window");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

BENCHMARK_CAPTURE(Startup, bare, "kumiro-startup-bare")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Startup, text, "kumiro-startup-text")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Startup, text_sound, "kumiro-startup-text-sound")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Startup, design, "kumiro-startup-design")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Startup, program, "kumiro-startup-program")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
