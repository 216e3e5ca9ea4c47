#pragma once
// What the main window's network sentence inputs store of what they receive: each read goes
// into a network channel's receive text (core::NetworkChannelTexts), which the main loop's
// input pass hands to the decoder. Channels 0..3 belong to WSocket1..WSocket4 (input channels
// 12..15), channels 4 and 5 to radar datagram sources 1 and 2 (input channels 16 and 17).
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvan::mainwindow {

constexpr int kNetworkInputSockets = 4;          // WSocket1..WSocket4
constexpr std::size_t kStreamReadBytes = 1024;    // one read of a TCP input
constexpr std::size_t kDatagramReadBytes = 1025;  // one datagram of a UDP input
constexpr std::size_t kNetworkLineLimit = 65536;  // a longer TCP input line closes the socket
constexpr int kNoRadarSource = -1;

// The network channel of the radar source that sends from `sender` (IPv4 in host byte
// order): 4 for radar source 1, 5 for radar source 2, kNoRadarSource for any other sender.
int RadarChannelOfSender(std::uint32_t sender);

// Appends one read to network channel `channel`'s text: from its first "$" or "!" up to its
// first zero byte. A read of fewer than 9 bytes, or with neither character, stores nothing.
// A read for a socket's own text (`ownText`) is dropped whole while that text is longer than
// 131072 characters; the radar texts have no such limit. True when something was stored.
bool StoreNetworkRead(int channel, std::string_view bytes, bool ownText);

}  // namespace korvan::mainwindow
