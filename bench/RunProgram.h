#pragma once
// Runs a program of a benchmark (ours through its command-line driver, or a peer) as a whole
// process with its output discarded: its exit code, or -1 when it cannot be started (not
// installed) or did not exit normally; with its wall and CPU time (user and system, of the
// process and the threads it ran). The load average of the machine goes beside each figure.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace korvan::bench {

struct ProgramRun {
    int exitCode = -1;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
};

// `args[0]` found on the PATH; standard input from `inputFile` when one is named, else none.
inline ProgramRun timeProgram(std::vector<std::string> args, const std::string& inputFile = {})
{
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inputFile.empty() ? "/dev/null" : inputFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ProgramRun run;
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return run;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline int runProgram(std::vector<std::string> args) { return timeProgram(std::move(args)).exitCode; }

// Ours and the peer, each a whole process, run in turn on the same input; every run's times
// are summed, and the ratios are the peer's times over ours.
struct ProgramRace {
    ProgramRun ours, peer;
    int runs = 0;

    // False (with the benchmark skipped and the reason given) when a side failed.
    bool run(benchmark::State& state, const std::vector<std::string>& oursArgs, const std::vector<std::string>& peerArgs,
             const std::string& inputFile = {})
    {
        const ProgramRun a = timeProgram(oursArgs, inputFile);
        const ProgramRun b = timeProgram(peerArgs, inputFile);
        if (a.exitCode != 0) state.SkipWithError(("our side failed: " + oursArgs[0]).c_str());
        else if (b.exitCode != 0) state.SkipWithError(("the peer is not installed or failed: " + peerArgs[0]).c_str());
        if (a.exitCode != 0 || b.exitCode != 0) return false;
        ours.wallSeconds += a.wallSeconds;
        ours.cpuSeconds += a.cpuSeconds;
        peer.wallSeconds += b.wallSeconds;
        peer.cpuSeconds += b.cpuSeconds;
        ++runs;
        state.SetIterationTime(a.wallSeconds);
        return true;
    }

    // The counters: each side's mean wall and CPU milliseconds, the ratios, the load average.
    void report(benchmark::State& state) const
    {
        if (runs == 0) return;
        const double n = runs;
        state.counters["ours_wall_ms"] = ours.wallSeconds * 1e3 / n;
        state.counters["ours_cpu_ms"] = ours.cpuSeconds * 1e3 / n;
        state.counters["peer_wall_ms"] = peer.wallSeconds * 1e3 / n;
        state.counters["peer_cpu_ms"] = peer.cpuSeconds * 1e3 / n;
        state.counters["x_wall"] = peer.wallSeconds / ours.wallSeconds;
        state.counters["x_cpu"] = ours.cpuSeconds > 0 ? peer.cpuSeconds / ours.cpuSeconds : 0.0;
    }
};

// The machine's load average over the last minute, as a counter of the benchmark.
inline void reportLoad(benchmark::State& state)
{
    double load[1] = {0.0};
    if (getloadavg(load, 1) == 1) state.counters["load_1min"] = load[0];
}

}  // namespace korvan::bench
