#pragma once
// Frames of the display monitor's serial control protocol. Commands and replies share one
// layout:
//
//   0  start: 7 (BEL) command, 6 (ACK) or 21 (NAK) reply
//   1  monitor id: 1..254, 255 = all monitors
//   2  three command letters
//   5  data length L
//   6  header check: complement of the 8-bit sum of bytes 0..5
//   7  L data bytes, then (only when L > 0) the data check: complement of their 8-bit sum

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace korvan::sentences {

constexpr uint8_t kMonitorCommandStart = 7;
constexpr uint8_t kMonitorAck = 6;
constexpr uint8_t kMonitorNak = 21;
constexpr uint8_t kMonitorAllIds = 255;
constexpr int kMonitorMaxDataLength = 74;  // the receiver accepts no more

// Complement of the 8-bit sum of the bytes.
uint8_t MonitorCheckByte(std::span<const uint8_t> bytes);

// A whole frame: 7 bytes without data, L + 8 with.
std::vector<uint8_t> BuildMonitorFrame(uint8_t start, uint8_t id, std::string_view letters,
                                       std::span<const uint8_t> data);

// The id byte for a configured monitor_address: the address when 1..254, else 255.
uint8_t MonitorIdOf(int32_t monitorAddress);

}  // namespace korvan::sentences
