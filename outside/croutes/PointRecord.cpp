/*
 * Packs path points into bytes and reads them back with shifts, so the layout depends neither on
 * the machine's byte order nor on struct padding.
 */
#include "outside/croutes/PointRecord.h"

namespace korvan::croutes {
namespace {

void Put(std::vector<uint8_t>& to, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) to.push_back(uint8_t(v >> (8 * i)));
}

uint32_t Get(std::span<const uint8_t> from, std::size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(from[at + i]) << (8 * i);
    return v;
}

}  // namespace

void AppendPointRecord(std::vector<uint8_t>& to, const PointRecord& r)
{
    // The unsigned cast keeps the bit pattern of negative coordinates, and the cast back in
    // ReadPointRecord restores them.
    Put(to, uint32_t(r.position.lon), 4);
    Put(to, uint32_t(r.position.lat), 4);
    Put(to, uint32_t(r.laneWidthM), 4);
    Put(to, 0, 2);
    Put(to, r.flags, 2);
}

PointRecord ReadPointRecord(std::span<const uint8_t> bytes, std::size_t index)
{
    // No bounds are checked here; `bytes` must reach at least to at + 16.
    const std::size_t at = index * kPointRecordSize;
    PointRecord r;
    r.position.lon = int32_t(Get(bytes, at, 4));
    r.position.lat = int32_t(Get(bytes, at + 4, 4));
    r.laneWidthM = int32_t(Get(bytes, at + 8, 4));
    r.flags = uint16_t(Get(bytes, at + 14, 2));
    return r;
}

}  // namespace korvan::croutes
