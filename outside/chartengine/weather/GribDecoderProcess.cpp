/*
 * Decodes each forecast file in a forked child and brings the messages back over a local stream
 * socket. A request is a length and a path; the answer is a run of kMessage records closed by one
 * kEnd record with the result. decode() starts the child when there is none and collects the
 * records, while serve() answers one request after another in the child. Both ends are the same
 * program, so values cross as raw memory and must be received with the types and order in which
 * they were sent.
 */
#include "outside/chartengine/weather/GribDecoderProcess.h"

#include <eccodes.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "outside/chartengine/weather/GribReader.h"

namespace ce::weather {

namespace {

enum Record : uint32_t { kMessage = 1, kEnd = 2 };
constexpr int kChildSocket = 3;
constexpr size_t kLongestPath = 4096;

// ---- both sides ----------------------------------------------------------------------------

bool sendAll(int fd, const void* data, size_t n)
{
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        // MSG_NOSIGNAL turns a write to an ended peer into an error return; otherwise SIGPIPE
        // could end the program along with the child.
        const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

template <typename T> bool sendValue(int fd, const T& v) { return sendAll(fd, &v, sizeof v); }

// Reads n bytes; false on the end, an error, or no byte for kSilenceSeconds (timeout set).
bool receiveAll(int fd, void* data, size_t n, bool* timedOut = nullptr)
{
    char* p = static_cast<char*>(data);
    while (n > 0) {
        // The wait starts anew for each piece received, so a long message may take longer in total
        // while bytes keep coming. The child passes no timedOut and waits for its next request
        // without limit.
        if (timedOut) {
            pollfd pfd{fd, POLLIN, 0};
            const int ready = ::poll(&pfd, 1, GribDecoderProcess::kSilenceSeconds * 1000);
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) {
                *timedOut = true;
                return false;
            }
            if (ready < 0) return false;
        }
        const ssize_t r = ::recv(fd, p, n, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        n -= size_t(r);
    }
    return true;
}

template <typename T> bool receiveValue(int fd, T& v, bool* timedOut) { return receiveAll(fd, &v, sizeof v, timedOut); }

// ---- the child -------------------------------------------------------------------------------

[[noreturn]] void childExit(int code) { ::_exit(code); }

// decode() reads the record kind and receiveMessage() the rest, in this order. An empty rowPoints
// sends a count of 0 and no bytes.
bool sendMessage(int fd, const RawMessage& m)
{
    const uint64_t rows = m.rowPoints.size(), values = m.values.size();
    return sendValue(fd, kMessage) && sendValue(fd, m.header) && sendValue(fd, rows) &&
           sendAll(fd, m.rowPoints.data(), rows * sizeof(long)) && sendValue(fd, values) &&
           sendAll(fd, m.values.data(), values * sizeof(float));
}

bool sendEnd(int fd, HRESULT code, const std::string& detail)
{
    const uint32_t length = uint32_t(detail.size());
    return sendValue(fd, kEnd) && sendValue(fd, code) && sendValue(fd, length) && sendAll(fd, detail.data(), length);
}

// Room for the largest forecast message: its values as doubles and as floats, and ecCodes' own.
constexpr unsigned long long kDecodingRoom = 4ULL << 30;

// A damaged message can ask ecCodes for hundreds of gigabytes: the child may take its present
// data and kDecodingRoom more, so that it fails instead of taking the computer's memory.
void limitMemory()
{
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's shadow memory counts as data
    char status[4096];
    const int fd = ::open("/proc/self/status", O_RDONLY);
    if (fd < 0) return;
    const ssize_t n = ::read(fd, status, sizeof status - 1);
    ::close(fd);
    if (n <= 0) return;
    status[n] = 0;
    const char* line = std::strstr(status, "VmData:");
    if (!line) return;
    // The line gives kilobytes: with 200000 kB in use the limit becomes 204,800,000 +
    // 4,294,967,296 = 4,499,767,296 bytes. The present size is added because the fork starts out
    // with the program's own data, which counts against the limit.
    const unsigned long long kb = std::strtoull(line + 7, nullptr, 10);
    const rlimit limit{kb * 1024 + kDecodingRoom, kb * 1024 + kDecodingRoom};
    ::setrlimit(RLIMIT_DATA, &limit);
#endif
}

[[noreturn]] void serve()
{
    limitMemory();
    // The fork inherits the program's signal handlers, which would otherwise run inside the child.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(sig, SIG_DFL);
    codes_context_set_logging_proc(codes_context_get_default(), [](const codes_context*, int, const char*) {});
    // A failed ecCodes assertion ends only the child; decode() then sees the stream close and
    // refuses the file.
    codes_set_codes_assertion_failed_proc([](const char*) { childExit(3); });
    while (true) {
        uint32_t length = 0;
        if (!receiveAll(kChildSocket, &length, sizeof length) || length == 0 || length > kLongestPath) childExit(0);
        std::string path(length, '\0');
        if (!receiveAll(kChildSocket, path.data(), length)) childExit(0);
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) {
            if (!sendEnd(kChildSocket, E_WEATHER_NO_ACCESS, "cannot open " + path)) childExit(0);
            continue;
        }
        bool sent = true;
        // After one failed send the remaining messages are skipped, as a partly sent record would
        // leave later ones unreadable.
        const GribReadResult r = readGribMessages(f, [&](RawMessage&& m) { sent = sent && sendMessage(kChildSocket, m); });
        std::fclose(f);
        if (!sent || !sendEnd(kChildSocket, r.code, r.detail)) childExit(0);
    }
}

// ---- the program's side ----------------------------------------------------------------------

std::optional<RawMessage> receiveMessage(int fd, bool& timedOut)
{
    RawMessage m;
    uint64_t rows = 0, values = 0;
    // Each count is checked before the resize it feeds, so a garbled stream cannot ask the program
    // for a huge allocation.
    if (!receiveValue(fd, m.header, &timedOut) || !receiveValue(fd, rows, &timedOut) || rows > 40000) return std::nullopt;
    m.rowPoints.resize(rows);
    if (!receiveAll(fd, m.rowPoints.data(), rows * sizeof(long), &timedOut)) return std::nullopt;
    if (!receiveValue(fd, values, &timedOut) || values > uint64_t(kMaxMessagePoints)) return std::nullopt;
    m.values.resize(values);
    if (!receiveAll(fd, m.values.data(), values * sizeof(float), &timedOut)) return std::nullopt;
    return m;
}

}  // namespace

GribDecoderProcess& GribDecoderProcess::instance()
{
    static GribDecoderProcess process;
    return process;
}

GribDecoderProcess::~GribDecoderProcess() { stop(); }

bool GribDecoderProcess::start()
{
    int pair[2];
    // Close-on-exec keeps both ends out of other programs started from here; a copy of the
    // program's end held elsewhere would hide its closing from the child.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pair[0]);
        ::close(pair[1]);
        return false;
    }
    if (pid == 0) {
        // Only the decoding socket stays open: the program's files, sockets and ports are not
        // held by the child.
        if (::dup2(pair[1], kChildSocket) < 0) childExit(1);
        ::close_range(kChildSocket + 1, ~0U, 0);
        // serve() does not return, so the child never runs the parent's lines below.
        serve();
    }
    ::close(pair[1]);
    socket_ = pair[0];
    child_ = pid;
    return true;
}

// May be called at any stage, as each member is tested and set back to -1. The waitpid() collects
// the ended child, which would otherwise remain as a zombie.
void GribDecoderProcess::stop()
{
    if (socket_ >= 0) ::close(socket_);  // the child ends at the end of its requests
    socket_ = -1;
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        int status = 0;
        ::waitpid(child_, &status, 0);
    }
    child_ = -1;
}

GribDecoderProcess::Answer GribDecoderProcess::decode(const std::filesystem::path& file)
{
    // Held for the whole exchange, because requests and answers share one stream and carry no mark
    // of whose they are.
    std::lock_guard g(lock_);
    const std::string path = file.string();
    // An empty path must not be sent: serve() takes a length of 0 as a reason to exit.
    if (path.empty() || path.size() > kLongestPath) return {E_WEATHER_NO_ACCESS, "no usable file name", {}};
    if (child_ > 0) {
        int status = 0;
        if (::waitpid(child_, &status, WNOHANG) == child_) {  // ended since the last file
            // The child is already collected, so its number is cleared before stop(), which would
            // otherwise signal a number the system may have given to another process.
            child_ = -1;
            stop();
        }
    }
    if (child_ < 0 && !start()) return {E_WEATHER_NO_COMPONENT, std::string("no decoding process: ") + std::strerror(errno), {}};
    Answer answer;
    const uint32_t length = uint32_t(path.size());
    bool timedOut = false, ok = sendValue(socket_, length) && sendAll(socket_, path.data(), length);
    while (ok) {
        uint32_t record = 0;
        if (!receiveValue(socket_, record, &timedOut)) break;
        if (record == kMessage) {
            std::optional<RawMessage> m = receiveMessage(socket_, timedOut);
            if (!m) break;
            answer.messages.push_back(std::move(*m));
            continue;
        }
        uint32_t detail = 0;
        if (record != kEnd || !receiveValue(socket_, answer.code, &timedOut) || !receiveValue(socket_, detail, &timedOut) ||
            detail > kLongestPath)
            break;
        answer.detail.resize(detail);
        if (!receiveAll(socket_, answer.detail.data(), detail, &timedOut)) break;
        return answer;
    }
    // The child ended on this file, broke the exchange, or went silent: the file is refused.
    int status = 0;
    // A child that has already ended keeps its own status, so a segmentation fault shows as signal
    // 11. One still running, as after a timeout, shows the SIGKILL sent here, signal 9.
    if (child_ > 0) ::kill(child_, SIGKILL);
    if (child_ > 0) ::waitpid(child_, &status, 0);
    child_ = -1;
    stop();
    std::string why = timedOut ? "the decoding of the file did not end" : "the decoding of the file broke down";
    if (WIFSIGNALED(status)) why += " (signal " + std::to_string(WTERMSIG(status)) + ")";
    return {E_WEATHER_WRONG_FORMAT, why, {}};
}

}  // namespace ce::weather
