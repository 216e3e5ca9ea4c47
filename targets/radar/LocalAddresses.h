#pragma once
// The local network address that faces the radar network, and the host name the radar link
// uses: from the adapters' addresses (the registry's TCP/IP keys, then the adapter table), a
// 172.31.3.x address preferred, else the best match of the own address text, else the first.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::sorna {

// One local address: the four address bytes in network order, then the four mask bytes.
struct IPAddressAndSubnet {
    std::array<uint8_t, 4> address{};
    std::array<uint8_t, 4> mask{};
    friend bool operator==(const IPAddressAndSubnet&, const IPAddressAndSubnet&) = default;
};
static_assert(sizeof(IPAddressAndSubnet) == 8);

// A dotted address; an empty or unreadable text gives 0.0.0.0.
std::array<uint8_t, 4> DottedAddress(std::string_view text);

// The registry part: every adapter's static pairs (else its DHCP pairs), without 0.0.0.0,
// 127.0.0.1, empty texts and repeated addresses.
std::vector<IPAddressAndSubnet> ReadRegistryAddresses();
// Every IPv4 address and mask of every interface.
std::vector<IPAddressAndSubnet> ReadAdapterAddresses(bool* readable = nullptr);
// Both lists, the first first, without repeats.
std::vector<IPAddressAndSubnet> MergeAddressLists(const std::vector<IPAddressAndSubnet>& first,
                                                  const std::vector<IPAddressAndSubnet>& second);
std::vector<IPAddressAndSubnet> GetLocalAddresses();

struct RadarLinkAddress {
    IPAddressAndSubnet chosen;
    std::string hostName;  // "SORNA%03d" with the last octet
};
RadarLinkAddress ChooseLocalAddress(std::string_view ownAddressText, const std::vector<IPAddressAndSubnet>& list);

}  // namespace korvan::sorna
