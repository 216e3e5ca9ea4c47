#pragma once
// Starting other programs and waiting for them. A program is always started with an argument
// vector, never through a shell, so blanks and quotes in paths and arguments reach it as they
// are.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::win {

// Exit codes the callers read when there is no real one: still running (nothing read yet), and
// the code cannot be read (the process was killed by a signal, or waiting failed).
inline constexpr int kExitCodeNotRead = -99;
inline constexpr int kExitCodeUnreadable = -98;

struct StartOptions {
    std::filesystem::path workingFolder;  // empty: the caller's current folder
    bool newProcessGroup = false;         // the child leads a new process group
};

class Process {
public:
    // Starts `program` (a path, or a bare name looked up in PATH) with `arguments` (argv[1..]).
    // nullopt when it cannot be started; `error` then holds the system's reason.
    static std::optional<Process> Start(const std::filesystem::path& program,
                                        const std::vector<std::string>& arguments,
                                        const StartOptions& options = {},
                                        std::string* error = nullptr);

    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    // A process still running is left running (as closing its handle does); it is reaped later
    // by the next Start or IsProcessRunning, so it does not linger as a zombie.
    ~Process();

    pid_t Id() const { return pid_; }

    // Waits up to `timeout` for the end, testing every `pollInterval`; true when it has ended.
    bool Wait(std::chrono::milliseconds timeout,
              std::chrono::milliseconds pollInterval = std::chrono::milliseconds(100));
    void WaitForever();
    bool HasEnded();

    // The exit code once ended: the code the program passed to exit(), with 128..255 read back
    // as -128..-1 (so a program ending with exit(-1) reads -1, as on Windows).
    // kExitCodeNotRead while running, kExitCodeUnreadable after a signal killed it.
    int ExitCode();
    // The signal that ended the process, 0 when it exited by itself or still runs.
    int TermSignal();

    // Sends SIGTERM (or SIGKILL with force) to the process (and its group, when it leads one).
    bool Kill(bool force = true);

private:
    Process(pid_t pid, bool groupLeader) : pid_(pid), groupLeader_(groupLeader) {}
    void Poll(bool block);
    void Release();  // hands a still running child to the reaper

    pid_t pid_ = -1;
    bool groupLeader_ = false;
    bool ended_ = false;
    int status_ = 0;
    bool waitFailed_ = false;
};

// True when a running process of this user or another has the file name `fileName`, compared
// without regard to case and with a trailing ".exe" dropped on both sides ("Vidorra.exe" finds
// "vidorra"). Looks at each process's executable, its command name and its argv[0]; processes
// that have ended but are not yet reaped do not count.
bool IsProcessRunning(std::string_view fileName);

}  // namespace korvan::win
