#include "platform/win/Process.h"

#include "platform/win/Trace.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>

extern char** environ;

namespace fs = std::filesystem;

namespace korvan::win {
namespace {

// Children whose Process object went away while they still ran; reaped when they end.
std::mutex gOrphansMutex;
std::vector<pid_t> gOrphans;

void ReapOrphans() {
    std::lock_guard lock(gOrphansMutex);
    std::erase_if(gOrphans, [](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void AdoptOrphan(pid_t pid) {
    std::lock_guard lock(gOrphansMutex);
    gOrphans.push_back(pid);
}

// Lower case, ".exe" dropped: the form in which process file names are compared.
std::string ComparableName(std::string_view name) {
    std::string s(name);
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (s.size() > 4 && s.ends_with(".exe")) s.resize(s.size() - 4);
    return s;
}

std::string ReadSmallFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    std::getline(in, text, '\0');
    return text;
}

// The process's state letter from /proc/<pid>/stat ('R', 'S', 'Z' ...), or 0.
char ProcessState(const fs::path& procDir) {
    std::ifstream in(procDir / "stat");
    std::string line;
    std::getline(in, line);
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '\0';
}

// The names under which a process can be known: executable, command name, argv[0].
std::vector<std::string> ProcessNames(const fs::path& procDir) {
    std::vector<std::string> names;
    std::error_code ec;
    std::string exe = fs::read_symlink(procDir / "exe", ec).string();
    if (!ec) {
        if (exe.ends_with(" (deleted)")) exe.resize(exe.size() - 10);
        names.push_back(fs::path(exe).filename().string());
    }
    std::string comm = ReadSmallFile(procDir / "comm");
    while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\r')) comm.pop_back();
    if (!comm.empty()) names.push_back(comm);
    const std::string argv0 = ReadSmallFile(procDir / "cmdline");
    if (!argv0.empty()) names.push_back(fs::path(argv0).filename().string());
    return names;
}

}  // namespace

std::optional<Process> Process::Start(const fs::path& program,
                                      const std::vector<std::string>& arguments,
                                      const StartOptions& options, std::string* error) {
    ReapOrphans();
    std::vector<std::string> argvText;
    argvText.reserve(arguments.size() + 1);
    argvText.push_back(program.string());
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    int rc = 0;
    if (!options.workingFolder.empty()) {
        rc = posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
    }
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (options.newProcessGroup) {
        flags |= POSIX_SPAWN_SETPGROUP;
        posix_spawnattr_setpgroup(&attr, 0);
    }
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGCHLD, SIGHUP}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, flags);

    pid_t pid = -1;
    if (rc == 0) {
        const bool searchPath = program.string().find('/') == std::string::npos;
        rc = searchPath ? ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ)
                        : ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        const std::string text = program.string() + ": " + std::strerror(rc);
        Trace("Process::Start", text);
        if (error != nullptr) *error = std::strerror(rc);
        return std::nullopt;
    }
    return Process(pid, options.newProcessGroup);
}

Process::Process(Process&& other) noexcept { *this = std::move(other); }

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        Release();
        pid_ = std::exchange(other.pid_, -1);
        groupLeader_ = other.groupLeader_;
        ended_ = other.ended_;
        status_ = other.status_;
        waitFailed_ = other.waitFailed_;
    }
    return *this;
}

Process::~Process() { Release(); }

void Process::Release() {
    if (pid_ <= 0) return;
    Poll(false);
    if (!ended_) AdoptOrphan(pid_);
    pid_ = -1;
}

void Process::Poll(bool block) {
    if (ended_ || pid_ <= 0) return;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == pid_) {
        ended_ = true;
        status_ = status;
    } else if (r < 0) {
        LogError("Process::Wait", "pid " + std::to_string(pid_) + ": " + std::strerror(errno));
        ended_ = true;
        waitFailed_ = true;
    }
}

bool Process::Wait(std::chrono::milliseconds timeout, std::chrono::milliseconds pollInterval) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    pollInterval = std::max(pollInterval, std::chrono::milliseconds(1));
    for (;;) {
        Poll(false);
        if (ended_) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pollInterval, deadline - now));
    }
}

void Process::WaitForever() { Poll(true); }

bool Process::HasEnded() {
    Poll(false);
    return ended_;
}

int Process::ExitCode() {
    Poll(false);
    if (!ended_) return kExitCodeNotRead;
    if (waitFailed_ || !WIFEXITED(status_)) return kExitCodeUnreadable;
    return static_cast<signed char>(WEXITSTATUS(status_));
}

int Process::TermSignal() {
    Poll(false);
    return ended_ && !waitFailed_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0;
}

bool Process::Kill(bool force) {
    Poll(false);
    if (ended_ || pid_ <= 0) return false;
    return ::kill(groupLeader_ ? -pid_ : pid_, force ? SIGKILL : SIGTERM) == 0;
}

bool IsProcessRunning(std::string_view fileName) {
    ReapOrphans();
    const std::string wanted = ComparableName(fs::path(std::string(fileName)).filename().string());
    if (wanted.empty()) return false;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ec)) {
        const std::string pidText = entry.path().filename().string();
        if (pidText.empty() || !std::all_of(pidText.begin(), pidText.end(), ::isdigit)) continue;
        const char state = ProcessState(entry.path());
        if (state == '\0' || state == 'Z' || state == 'X') continue;
        for (const std::string& name : ProcessNames(entry.path())) {
            if (ComparableName(name) == wanted) return true;
        }
    }
    if (ec) LogError("IsProcessRunning", "/proc: " + ec.message());
    return false;
}

}  // namespace korvan::win
