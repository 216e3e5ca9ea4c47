#pragma once
// What travels on the bus's sockets: fixed 48-byte frame headers, each followed by its
// payload, and the socket calls that move them with a deadline. Both ends run on the same
// machine, so numbers are in the machine's own byte order.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace korvan::win::bus {

enum class FrameKind : std::uint16_t { Post = 1, Send = 2, Reply = 3 };

#pragma pack(push, 1)
struct FrameHeader {
    std::uint32_t magic = 0;
    std::uint16_t version = 0;
    std::uint16_t kind = 0;
    std::uint32_t target = 0;  // window handle
    std::uint32_t msg = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;   // the handler's result in a reply
    std::uint64_t dwData = 0;
    std::uint32_t flags = 0;
    std::uint32_t payloadLength = 0;
};
#pragma pack(pop)
static_assert(sizeof(FrameHeader) == 48);

inline constexpr std::uint32_t kMagic = 0x5355424B;  // "KBUS"
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::uint32_t kFlagCopyData = 1;    // Send: the payload is a WM_COPYDATA block
inline constexpr std::uint32_t kFlagDelivered = 1;   // Reply: the handler ran
inline constexpr std::uint32_t kMaxPayload = 16u << 20;

// A header that can be acted on: right magic and version, known kind, bounded payload.
bool HeaderValid(const FrameHeader& header);

using Deadline = std::chrono::steady_clock::time_point;

// A non-blocking, close-on-exec stream socket connected to `socketPath`, whose listener must
// belong to this user. -1 on failure, with the reason in `error`.
int ConnectTo(const std::filesystem::path& socketPath, std::string& error);
// The listening socket at `socketPath` (an old socket file there is replaced). -1 on failure.
int ListenAt(const std::filesystem::path& socketPath, std::string& error);
// The uid and pid of the peer of a connected socket; false when the system cannot tell.
bool PeerCredentials(int fd, uid_t& uid, pid_t& pid);

// Writes header and payload before the deadline; false on failure or time-out.
bool WriteFrame(int fd, const FrameHeader& header, std::string_view payload, Deadline deadline);

// Gathers one frame from a non-blocking socket across calls.
class FrameReader {
public:
    enum class Status { Incomplete, Complete, Closed, Invalid };
    // Reads what the socket has; Complete when a whole frame is in header()/payload() (call
    // Next() before reading on).
    Status ReadFrom(int fd);
    const FrameHeader& header() const { return header_; }
    std::string& payload() { return payload_; }
    void Next();

private:
    FrameHeader header_{};
    std::size_t headerBytes_ = 0;
    std::string payload_;
    std::size_t payloadBytes_ = 0;
};

}  // namespace korvan::win::bus
