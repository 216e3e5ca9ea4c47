#include "apps/scrindel/MulticastManager.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "apps/scrindel/SenderNeeds.h"

namespace korvan::scrindel {

MulticastManager::MulticastManager(ScreenForSender& screen, NetworkSettingsForSender& network)
    : screen_(screen), network_(network) {
    // Two 15-bit draws of a generator seeded with the time make the first block identifier.
    std::minstd_rand draws(static_cast<unsigned>(std::time(nullptr)));
    std::uniform_int_distribution<std::uint32_t> fifteenBits(0, 32767);
    const std::uint32_t high = fifteenBits(draws);
    next_block_id = high << 16 | fifteenBits(draws);
    portRandom_.seed(static_cast<unsigned>(std::time(nullptr)) ^ 0x5A5Au);
    msRandom_.seed(static_cast<unsigned>(std::time(nullptr)) ^ 0xA5A5u);
}

std::string MulticastManager::TakeLastError() {
    std::string text;
    text.swap(last_error);
    return text;
}

float MulticastManager::GetSyncStart() const {
    if (std::isnan(sync_start) || sync_start < 0.0f || sync_start > 14.0f) return 8.0f;
    return sync_start;
}

bool MulticastManager::IsLogTruncTime() const {
    const DateTimeParts now = DecodeDateTime(LocalNow());
    return now.hour == log_trunc_time.hour && now.minute == log_trunc_time.minute;
}

bool MulticastManager::GetMulticastPort(int& port) {
    if (multicast_port < 60021 || multicast_port > 60030) {
        last_error = "Error MCE-105: Illegal port number '" + std::to_string(multicast_port) + "'";
        return false;
    }
    port = multicast_port;
    image_group = port >= 60026;
    return true;
}

bool MulticastManager::GetMulticastGroup(std::string& group) {
    if (multicast_port < 60021 || multicast_port > 60030) {
        group.clear();
        last_error = "Error MCE-107: Illegal port number '" + std::to_string(multicast_port) + "'";
        return false;
    }
    group = "239.192.0." + std::to_string(multicast_port - 60000);
    return true;
}

bool MulticastManager::PickLocalPort(int& port) {
    std::uniform_int_distribution<int> draw(0, 32767);
    do {
        port = static_cast<int>(std::floor(draw(portRandom_) / 32767.0 * 16383.0)) + 49152;
    } while (port >= 60001 && port <= 60064);
    return true;
}

float MulticastManager::DefaultSyncStart() const {
    return network_.KorvanIp() == kBackupChartStationIp ? 12.0f : 8.0f;
}

}  // namespace korvan::scrindel
