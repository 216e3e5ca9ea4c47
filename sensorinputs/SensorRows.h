#pragma once
// The texts of the sensor inputs table: one row per sensor source slot 0..14, from the slot's
// input channel byte, sentence kind code and time-out count. Pure functions, no widgets.

#include <array>
#include <cstdint>
#include <string>

namespace korvan::sensorinputs {

constexpr int kShownSlots = 15;  // sensor source slots 0..14, grid rows 1..15

// Slots of the sensor source table that the table's rules name.
enum SensorSlot : int {
    kSlotPosition1 = 0,
    kSlotPosition2 = 1,
    kSlotRadarTargets1 = 7,
    kSlotRadarTargets2 = 8,
    kSlotDepth = 12,
    kSlotRelativeWind = 13,
};

// Input channel byte of the IEC 61162-450 input (input channel 18 + 1).
constexpr uint8_t kIec450ChannelByte = 19;

// Column titles of row 0 and the row names of slots 0..14.
extern const std::array<const char*, 5> kColumnTitles;
extern const std::array<const char*, kShownSlots> kRowNames;

// "source": " ---" for channel byte 0, "COM n" for 1..12, the slot's SFI for 19, otherwise
// "IP n" with n = byte - 12.
std::string SourceText(uint8_t channelByte, const std::string& sfi);

// "id": the name of the slot's sentence kind code. The Rel. wind row reads the Depth row's
// code (NMEA 2000 depth means NMEA 2000 wind). A code outside its row's group shows the name
// the setup program gives it (a slot whose kind was never chosen holds 0, "GNS" there too).
std::string IdText(int slot, uint8_t kindCode, uint8_t depthKindCode);

// "status": "data" while the slot's time-out count is above 0, else "no data".
std::string StatusText(int32_t timeoutCount);

}  // namespace korvan::sensorinputs
