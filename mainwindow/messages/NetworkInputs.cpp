/*
 * Received bytes are cut down to the part starting at a sentence character and appended to the
 * channel's text in the shared global state. For radar datagrams a table lookup turns the sender's
 * address into the channel number that StoreNetworkRead takes.
 */
#include "mainwindow/messages/NetworkInputs.h"

#include <array>

#include "core/state/GlobalState.h"

namespace korvan::mainwindow {
namespace {

constexpr std::size_t kShortestRead = 9;
constexpr std::size_t kOwnTextLimit = 131072;
constexpr int kRadarSource1 = 4;
constexpr int kRadarSource2 = 5;

constexpr std::uint32_t Ipv4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return a << 24 | b << 16 | c << 8 | d;
}

struct RadarSender {
    std::uint32_t address;
    int channel;
};

// The radars' fixed addresses on the ship's networks.
constexpr std::array<RadarSender, 6> kRadarSenders{{
    {Ipv4(172, 31, 3, 6), kRadarSource1},
    {Ipv4(172, 31, 3, 7), kRadarSource2},
    {Ipv4(172, 31, 3, 35), kRadarSource1},
    {Ipv4(172, 31, 3, 36), kRadarSource2},
    {Ipv4(192, 168, 31, 101), kRadarSource1},
    {Ipv4(192, 168, 31, 102), kRadarSource2},
}};

}  // namespace

int RadarChannelOfSender(std::uint32_t sender) {
    for (const RadarSender& radar : kRadarSenders)
        if (radar.address == sender) return radar.channel;
    return kNoRadarSource;
}

bool StoreNetworkRead(int channel, std::string_view bytes, bool ownText) {
    // The range check also turns away kNoRadarSource (-1).
    if (channel < 0 || channel >= core::kNetworkChannels || bytes.size() < kShortestRead) return false;
    const std::size_t start = bytes.find_first_of("$!");
    if (start == std::string_view::npos) return false;
    std::string& text = core::NetworkChannelTexts[std::size_t(channel)].text;
    // Tested before appending, so a text of exactly 131072 characters still takes one more read
    // and may end above the limit.
    if (ownText && text.size() > kOwnTextLimit) return false;
    std::string_view rest = bytes.substr(start);
    // Without a zero byte, find gives npos and the whole rest is kept.
    rest = rest.substr(0, rest.find('\0'));
    text.append(rest);
    return true;
}

}  // namespace korvan::mainwindow
