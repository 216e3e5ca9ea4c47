#pragma once
// Runs a program of a benchmark (ours through its command-line driver, or a peer) as a whole
// process: its exit code, or -1 when it cannot be started (not installed) or did not exit
// normally, with its wall and CPU time (user and system, of the process and the threads it ran)
// and, when asked, what it wrote to its standard output (else discarded). spawnProgram starts
// one and leaves it running, with variables added to the environment ("NAME=value"). The load
// average of the machine goes beside each figure.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace korvan::bench {

struct ProgramRun {
    int exitCode = -1;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    std::string output;  // standard output, when captured
    double wallMs() const { return wallSeconds * 1e3; }
    double cpuMs() const { return cpuSeconds * 1e3; }
};

struct ProgramOptions {
    std::string inputFile;                      // standard input; none when empty
    bool captureOutput = false;                 // else the output is discarded
    std::vector<std::string> addedEnvironment;  // "NAME=value"
};

namespace detail {

// `args[0]` found on the PATH. Returns the process id (-1 when it cannot be started) and, with
// `outputPipe`, the read end of its standard output.
inline pid_t spawn(std::vector<std::string> args, const ProgramOptions& options, int* outputPipe)
{
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
    environment.insert(environment.end(), options.addedEnvironment.begin(), options.addedEnvironment.end());
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    int fds[2] = {-1, -1};
    if (outputPipe != nullptr && ::pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, options.inputFile.empty() ? "/dev/null" : options.inputFile.c_str(),
                                     O_RDONLY, 0);
    if (outputPipe != nullptr) {
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (outputPipe != nullptr) {
        ::close(fds[1]);
        if (rc != 0) ::close(fds[0]);
        *outputPipe = rc == 0 ? fds[0] : -1;
    }
    return rc == 0 ? pid : -1;
}

}  // namespace detail

// The started program's process id, or -1 when it cannot be started.
inline pid_t spawnProgram(std::vector<std::string> args, const std::vector<std::string>& addedEnvironment = {})
{
    ProgramOptions options;
    options.addedEnvironment = addedEnvironment;
    return detail::spawn(std::move(args), options, nullptr);
}

inline ProgramRun runProgramWith(std::vector<std::string> args, const ProgramOptions& options)
{
    ProgramRun run;
    int output = -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = detail::spawn(std::move(args), options, options.captureOutput ? &output : nullptr);
    if (pid < 0) return run;
    if (output >= 0) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(output, buffer, sizeof buffer)) > 0;) run.output.append(buffer, size_t(n));
        ::close(output);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Standard input from `inputFile` when one is named, else none; the output discarded.
inline ProgramRun timeProgram(std::vector<std::string> args, const std::string& inputFile = {})
{
    ProgramOptions options;
    options.inputFile = inputFile;
    return runProgramWith(std::move(args), options);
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

// The machine's processor time so far, in clock ticks: busy (user, nice, system) and stolen by
// the host of a virtual machine (waiting for a real processor while it had work).
struct MachineTicks {
    double busy = 0, stolen = 0;
};

inline MachineTicks machineTicks()
{
    std::ifstream stat("/proc/stat");
    std::string cpu;
    double user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
    if (!(stat >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal) || cpu != "cpu") return {};
    return {user + nice + system + irq + softirq, steal};
}

// The ticks at the last report, first at the program's start.
inline MachineTicks lastReportedTicks = machineTicks();

// Reports the machine's load average over the last minute, and the share of the machine's processor time that its
// host took since the last report (or the program's start): a virtual machine's figures are
// slower by about that share.
inline void reportLoad(benchmark::State& state)
{
    double load[1] = {0.0};
    if (getloadavg(load, 1) == 1) state.counters["load_1min"] = load[0];
    const MachineTicks now = machineTicks();
    const double busy = now.busy - lastReportedTicks.busy, stolen = now.stolen - lastReportedTicks.stolen;
    if (busy + stolen > 0) state.counters["stolen_pct"] = 100.0 * stolen / (busy + stolen);
    lastReportedTicks = now;
}

}  // namespace korvan::bench
