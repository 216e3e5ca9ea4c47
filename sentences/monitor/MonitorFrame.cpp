/*
 * Builds the byte frames of the monitor protocol, with MonitorCheckByte serving header and data
 * alike and MonitorIdOf giving the id byte.
 */
#include "sentences/monitor/MonitorFrame.h"

namespace korvan::sentences {

uint8_t MonitorCheckByte(std::span<const uint8_t> bytes) {
    uint8_t sum = 0;
    for (uint8_t b : bytes) sum = uint8_t(sum + b);
    return uint8_t(~sum);
}

std::vector<uint8_t> BuildMonitorFrame(uint8_t start, uint8_t id, std::string_view letters,
                                       std::span<const uint8_t> data) {
    std::vector<uint8_t> frame{start, id};
    for (std::size_t i = 0; i < 3; ++i) frame.push_back(i < letters.size() ? uint8_t(letters[i]) : uint8_t(' '));
    frame.push_back(uint8_t(data.size()));
    // The argument is evaluated before push_back appends, so the sum covers exactly bytes 0..5.
    // The data gets its own check byte below.
    frame.push_back(MonitorCheckByte(frame));
    if (!data.empty()) {
        frame.insert(frame.end(), data.begin(), data.end());
        frame.push_back(MonitorCheckByte(data));
    }
    return frame;
}

uint8_t MonitorIdOf(int32_t monitorAddress) {
    return monitorAddress >= 1 && monitorAddress <= 254 ? uint8_t(monitorAddress) : kMonitorAllIds;
}

}  // namespace korvan::sentences
