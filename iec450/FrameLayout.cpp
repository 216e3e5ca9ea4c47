/*
 * Finds the UDP payload in a captured frame and judges its checksum. LocateUdpPayload comes first:
 * it steps over the link header, then the IPv4 and UDP headers, and returns offsets only after
 * checking them against the captured length. The two checksum functions take that reference as it
 * is and check no lengths of their own, so they need one that was made from the same frame.
 */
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
        // Each VLAN tag puts 4 bytes before the next type field, and tags may be stacked: with one
        // tag the IPv4 header starts at 18, with two at 22.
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
    // The mask leaves out the don't-fragment bit (0x4000), so that bit alone passes, while the
    // more-fragments bit or a nonzero fragment offset refuses the frame.
    if ((Be16(h + 6) & 0x3FFF) != 0) return std::nullopt;  // a fragment: no whole UDP datagram
    const size_t udp = *ip + 4 * ihl;
    if (length < udp + 8) return std::nullopt;
    const size_t udpLength = Be16(frame + udp + 4);
    if (udpLength < 8 || udp + udpLength > length) return std::nullopt;
    UdpPayloadRef ref;
    ref.ipOffset = static_cast<uint32_t>(*ip);
    ref.offset = static_cast<uint32_t>(udp + 8);
    ref.length = static_cast<uint32_t>(udpLength - 8);
    ref.port = Be16(frame + udp + 2);
    return ref;
}

namespace {

// Adds the carries back into the low 16 bits until none is left: 0x2FFFE gives 0xFFFE + 2 =
// 0x10000, then 1.
uint32_t Fold(uint32_t sum) {
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return sum;
}

// One's complement sum of the pseudo header: addresses, protocol, UDP length.
uint32_t PseudoHeaderSum(const uint8_t* frame, const UdpPayloadRef& ref) {
    const uint8_t* ip = frame + ref.ipOffset;
    uint32_t sum = 17 + ref.length + 8;
    for (int i = 12; i < 20; i += 2) sum += Be16(ip + i);
    return sum;
}

}  // namespace

UdpChecksum CheckUdpChecksum(const uint8_t* frame, const UdpPayloadRef& ref) {
    const uint8_t* udp = frame + ref.offset - 8;
    if (Be16(udp + 6) == 0) return UdpChecksum::Absent;
    // The pseudo header, the UDP header with its checksum and the payload, padded to whole
    // 16-bit words.
    const uint32_t udpLength = ref.length + 8;
    uint32_t sum = PseudoHeaderSum(frame, ref);
    uint32_t i = 0;
    for (; i + 1 < udpLength; i += 2) sum += Be16(udp + i);
    // An odd last byte is the high half of a word whose low half is zero: 0x41 adds 0x4100.
    if (i < udpLength) sum += static_cast<uint32_t>(udp[i]) << 8;
    return Fold(sum) == 0xFFFF ? UdpChecksum::Valid : UdpChecksum::Wrong;
}

bool HasUnfinishedUdpChecksum(const uint8_t* frame, const UdpPayloadRef& ref) {
    const uint8_t* udp = frame + ref.offset - 8;
    return Be16(udp + 6) == Fold(PseudoHeaderSum(frame, ref));
}

}  // namespace korvan::iec450
