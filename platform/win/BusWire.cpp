/*
 * Moves frames over Unix stream sockets: a fixed header, then as many payload bytes as it
 * announces. ConnectTo and ListenAt return non-blocking sockets. Writing waits in poll up to the
 * deadline, while FrameReader takes what is there and keeps its place for the next call.
 * HeaderValid stands between a received header and the payload buffer sized from it.
 */
#include "platform/win/BusWire.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace korvan::win::bus {
namespace {

bool FillAddress(const fs::path& socketPath, sockaddr_un& addr, std::string& error) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    const std::string path = socketPath.string();
    // The terminating zero needs room too: with Linux's 108-byte sun_path, 107 characters is the
    // longest path that fits.
    if (path.size() >= sizeof addr.sun_path) {
        error = "socket path too long: " + path;
        return false;
    }
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Cuts to whole milliseconds: 0.9 ms left gives 0, which WriteBytes takes as expired. The 60 s cap
// keeps the value within poll's int; with a later deadline WriteBytes simply polls again.
int MillisecondsLeft(Deadline deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, 60'000));
}

bool WriteBytes(int fd, const char* p, std::size_t n, Deadline deadline) {
    while (n > 0) {
        // Without MSG_NOSIGNAL a peer that has closed would raise SIGPIPE, which ends the process
        // by default. The deadline is looked at once the socket's buffer is full, so bytes that
        // fit at once go out even after it.
        const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w > 0) {
            p += w;
            n -= static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const int ms = MillisecondsLeft(deadline);
            if (ms == 0) return false;
            pollfd pfd{fd, POLLOUT, 0};
            if (::poll(&pfd, 1, ms) < 0 && errno != EINTR) return false;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace

bool HeaderValid(const FrameHeader& h) {
    return h.magic == kMagic && h.version == kVersion && h.kind >= 1 && h.kind <= 3 &&
           h.payloadLength <= kMaxPayload;
}

bool PeerCredentials(int fd, uid_t& uid, pid_t& pid) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return false;
    uid = cred.uid;
    pid = cred.pid;
    return true;
}

int ConnectTo(const fs::path& socketPath, std::string& error) {
    sockaddr_un addr{};
    if (!FillAddress(socketPath, addr, error)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        // The text is built before close, which could overwrite errno.
        error = socketPath.string() + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    uid_t uid = 0;
    pid_t pid = 0;
    if (!PeerCredentials(fd, uid, pid) || uid != ::getuid()) {
        error = socketPath.string() + ": the listener belongs to another user";
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

// A file already at the path is unlinked first, since bind fails with EADDRINUSE on an existing
// one. That also displaces a live listener's path, so one path must have one owner.
int ListenAt(const fs::path& socketPath, std::string& error) {
    sockaddr_un addr{};
    if (!FillAddress(socketPath, addr, error)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    ::unlink(addr.sun_path);
    // The folder is private already; the socket is closed to others as well.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::chmod(addr.sun_path, 0600) != 0 || ::listen(fd, 64) != 0) {
        error = socketPath.string() + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

// After false, part of the frame may already be out, so the stream cannot carry another frame.
bool WriteFrame(int fd, const FrameHeader& header, std::string_view payload, Deadline deadline) {
    return WriteBytes(fd, reinterpret_cast<const char*>(&header), sizeof header, deadline) &&
           WriteBytes(fd, payload.data(), payload.size(), deadline);
}

// Asks for no more than the current part still lacks, so bytes of a following frame stay in the
// socket. An empty payload completes right after the header. Closed also covers an end in
// mid-frame and receive errors.
FrameReader::Status FrameReader::ReadFrom(int fd) {
    for (;;) {
        char* dest;
        std::size_t want;
        if (headerBytes_ < sizeof header_) {
            dest = reinterpret_cast<char*>(&header_) + headerBytes_;
            want = sizeof header_ - headerBytes_;
        } else if (payloadBytes_ < header_.payloadLength) {
            dest = payload_.data() + payloadBytes_;
            want = header_.payloadLength - payloadBytes_;
        } else {
            return Status::Complete;
        }
        const ssize_t n = ::recv(fd, dest, want, 0);
        if (n == 0) return Status::Closed;
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return Status::Incomplete;
            return Status::Closed;
        }
        if (headerBytes_ < sizeof header_) {
            headerBytes_ += static_cast<std::size_t>(n);
            if (headerBytes_ == sizeof header_) {
                // Checked before the length is used, which bounds the buffer to 16 MiB. After
                // Invalid, payload_ has not been sized for this header, so the connection must be
                // dropped, not read on.
                if (!HeaderValid(header_)) return Status::Invalid;
                payload_.assign(header_.payloadLength, '\0');
            }
        } else {
            payloadBytes_ += static_cast<std::size_t>(n);
        }
    }
}

void FrameReader::Next() {
    headerBytes_ = 0;
    payloadBytes_ = 0;
    payload_.clear();
}

}  // namespace korvan::win::bus
