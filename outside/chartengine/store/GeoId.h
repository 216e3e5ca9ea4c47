#pragma once
// 16-byte identifiers of data sets and chart objects.
//   data set:  update number (4, little-endian) | 0 (4) | cell name (8, NUL-padded)
//   object:    producing agency (2) | feature id number (4) | feature id subdivision (2) |
//              cell name (8); see makeRecordObjectId for records without their own identity
// The cell name sits in bytes 8..15 of both, so an object's id names its cell.

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/Com.h"

namespace ce {

struct GeoId {
    std::array<uint8_t, 16> bytes{};
    friend auto operator<=>(const GeoId&, const GeoId&) = default;
    bool isZero() const { return *this == GeoId{}; }
};

GeoId makeDataSetId(uint32_t updateNumber, std::string_view cellName);
// The key that names a cell whatever its update: 8 zero bytes, then the cell name (NUL-padded).
GeoId makeDatasetKey(std::string_view cellName);
bool isDatasetKey(const GeoId& id);
GeoId makeObjectId(uint16_t agency, uint32_t fidn, uint16_t fids, std::string_view cellName);
// The id of a feature record that has no identity of its own, or whose identity an earlier
// record of the cell holds: agency 0 (no producer has it), the record id as the feature id
// number and subdivision kRecordIdSubdivision.
inline constexpr uint16_t kRecordIdSubdivision = 0xFFFF;
GeoId makeRecordObjectId(uint32_t recordId, std::string_view cellName);
// The cell name held in bytes 8..15 (up to the first NUL).
std::string cellNameOf(const GeoId& id);
// Bytes 0..3 read as a little-endian number: a data set's update number.
uint32_t leadingWord(const GeoId& id);

// The id as a GUID (its bytes in GUID memory order) and back; the text form of that GUID
// names data sets in query restrictions.
korvan::win::Guid toGuid(const GeoId& id);
GeoId fromGuid(const korvan::win::Guid& guid);

}  // namespace ce
