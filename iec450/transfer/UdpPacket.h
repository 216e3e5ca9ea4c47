#pragma once
// One datagram of a transfer as sent or received: 1460 data bytes and the count in use.

#include <array>
#include <cstdint>

namespace korvan::iec450 {

inline constexpr std::uint32_t kUdpPacketCapacity = 1460;

struct udp_packet {
    std::array<std::uint8_t, kUdpPacketCapacity> data{};
    std::uint32_t length = 34;  // a bare 2011/2016 header until something is written
};

}  // namespace korvan::iec450
