#pragma once
// The engine's point record: 16 bytes, little-endian, records one after the other.
//   0  i32 longitude, 2^32 units = 360 degrees
//   4  i32 latitude, same units
//   8  i32 lane width in metres (the clearance the engine found around the point)
//  12  u16 not used (0)
//  14  u16 flags: kPointStop for the two ends of a path

#include <cstdint>
#include <span>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::croutes {

inline constexpr std::size_t kPointRecordSize = 16;
inline constexpr uint16_t kPointStop = 1u << 2;

struct PointRecord {
    ce::GeoPoint position{};
    int32_t laneWidthM = 0;
    uint16_t flags = 0;
};

void AppendPointRecord(std::vector<uint8_t>& to, const PointRecord& record);
// The record at `index` of `bytes`, which must hold it.
PointRecord ReadPointRecord(std::span<const uint8_t> bytes, std::size_t index);

}  // namespace korvan::croutes
