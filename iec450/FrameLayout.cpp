#include "iec450/FrameLayout.h"

#include <pcap/dlt.h>

namespace korvan::iec450 {

namespace {

uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

constexpr uint16_t kEtherIpv4 = 0x0800;
constexpr uint16_t kEtherVlan = 0x8100;
constexpr uint16_t kEtherQinQ = 0x88A8;

// Offset of the IPv4 header, or nullopt.
std::optional<size_t> NetworkOffset(const uint8_t* frame, size_t length, int linkType) {
    size_t offset = 0;
    uint16_t type = 0;
    switch (linkType) {
    case DLT_EN10MB:
        if (length < 14) return std::nullopt;
        type = Be16(frame + 12);
        offset = 14;
        while (type == kEtherVlan || type == kEtherQinQ) {
            if (length < offset + 4) return std::nullopt;
            type = Be16(frame + offset + 2);
            offset += 4;
        }
        break;
    case DLT_LINUX_SLL:
        if (length < 16) return std::nullopt;
        type = Be16(frame + 14);
        offset = 16;
        break;
    case DLT_LINUX_SLL2:
        if (length < 20) return std::nullopt;
        type = Be16(frame);
        offset = 20;
        break;
    case DLT_RAW:
        return 0;
    default:
        return std::nullopt;
    }
    if (type != kEtherIpv4) return std::nullopt;
    return offset;
}

}  // namespace

std::optional<UdpPayloadRef> LocateUdpPayload(const uint8_t* frame, size_t length, int linkType) {
    if (frame == nullptr) return std::nullopt;
    const std::optional<size_t> ip = NetworkOffset(frame, length, linkType);
    if (!ip || length < *ip + 20) return std::nullopt;
    const uint8_t* h = frame + *ip;
    const unsigned version = h[0] >> 4;
    const size_t ihl = h[0] & 0x0F;
    if (version != 4 || ihl < 5 || h[9] != 17) return std::nullopt;
    if ((Be16(h + 6) & 0x3FFF) != 0) return std::nullopt;  // a fragment: no whole UDP datagram
    const size_t udp = *ip + 4 * ihl;
    if (length < udp + 8) return std::nullopt;
    const size_t udpLength = Be16(frame + udp + 4);
    if (udpLength < 8 || udp + udpLength > length) return std::nullopt;
    UdpPayloadRef ref;
    ref.offset = static_cast<uint32_t>(udp + 8);
    ref.length = static_cast<uint32_t>(udpLength - 8);
    ref.port = Be16(frame + udp + 2);
    return ref;
}

}  // namespace korvan::iec450
