#pragma once
// Where the UDP payload of a captured frame lies. The link header's size follows the capture's
// data link type (Ethernet with any VLAN tags, Linux cooked capture v1 and v2, raw IP); the
// IPv4 header length, the UDP length field and every offset are checked against the frame, so
// a malformed frame is refused instead of giving a negative or overlong payload.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace korvan::iec450 {

struct UdpPayloadRef {
    uint32_t ipOffset = 0;  // of the IPv4 header in the frame
    uint32_t offset = 0;  // of the payload in the frame
    uint32_t length = 0;  // payload bytes (the UDP length less its header, within the frame)
    int32_t port = 0;     // UDP destination port, host order
};

// nullopt for an unsupported link type, a frame that is not IPv4 UDP, or one whose lengths do
// not fit.
std::optional<UdpPayloadRef> LocateUdpPayload(const uint8_t* frame, size_t length, int linkType);

// The UDP checksum of a located datagram: Absent when its field is 0 (the sender computed
// none), Wrong when it does not verify over the pseudo header, header and payload.
enum class UdpChecksum { Valid, Absent, Wrong };
UdpChecksum CheckUdpChecksum(const uint8_t* frame, const UdpPayloadRef& ref);

// True when the checksum field holds only the folded sum of the pseudo header: the form the
// computer leaves in a datagram it sends itself over the loopback adapter, where no network card
// finishes the checksum. A capture on that adapter takes such a datagram as sound; any other
// checksum that does not verify stays wrong.
bool HasUnfinishedUdpChecksum(const uint8_t* frame, const UdpPayloadRef& ref);

}  // namespace korvan::iec450
