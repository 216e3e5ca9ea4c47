/*
 * Builds and takes apart the 16-byte ids, writing numbers byte by byte through putLe so that the
 * layout does not depend on the host's byte order. The make functions start from a zeroed GeoId,
 * put their numbers in bytes 0..7 and the cell name behind them through putCell. toGuid and
 * fromGuid carry the same 16 bytes in GUID fields and undo each other.
 */
#include "outside/chartengine/store/GeoId.h"

#include <algorithm>
#include <cstring>

namespace ce {

namespace {

void putLe(uint8_t* p, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) p[i] = uint8_t(v >> (8 * i));
}

uint64_t getLe(const uint8_t* p, int bytes)
{
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint64_t(p[i]) << (8 * i);
    return v;
}

void putCell(GeoId& id, std::string_view cell)
{
    // A name longer than 8 bytes is cut; a shorter one keeps the fresh id's zeros as its padding.
    std::copy_n(cell.begin(), std::min<size_t>(cell.size(), 8), id.bytes.begin() + 8);
}

}  // namespace

GeoId makeDataSetId(uint32_t updateNumber, std::string_view cellName)
{
    GeoId id;
    putLe(id.bytes.data(), updateNumber, 4);
    putCell(id, cellName);
    return id;
}

GeoId makeDatasetKey(std::string_view cellName) { return makeDataSetId(0, cellName); }

bool isDatasetKey(const GeoId& id)
{
    // An id from makeDataSetId with update number 0 passes too: its bytes are the same.
    return std::all_of(id.bytes.begin(), id.bytes.begin() + 8, [](uint8_t b) { return b == 0; });
}

GeoId makeObjectId(uint16_t agency, uint32_t fidn, uint16_t fids, std::string_view cellName)
{
    GeoId id;
    putLe(id.bytes.data(), agency, 2);
    putLe(id.bytes.data() + 2, fidn, 4);
    putLe(id.bytes.data() + 6, fids, 2);
    putCell(id, cellName);
    return id;
}

GeoId makeRecordObjectId(uint32_t recordId, std::string_view cellName)
{
    return makeObjectId(0, recordId, kRecordIdSubdivision, cellName);
}

std::string cellNameOf(const GeoId& id)
{
    const auto* p = reinterpret_cast<const char*>(id.bytes.data() + 8);
    // A name of 8 bytes has no NUL, hence the bounded length.
    return std::string(p, strnlen(p, 8));
}

uint32_t leadingWord(const GeoId& id) { return uint32_t(getLe(id.bytes.data(), 4)); }

korvan::win::Guid toGuid(const GeoId& id)
{
    korvan::win::Guid g;
    const uint8_t* p = id.bytes.data();
    // Bytes 01 02 03 04 give data1 0x04030201.
    g.data1 = uint32_t(getLe(p, 4));
    g.data2 = uint16_t(getLe(p + 4, 2));
    g.data3 = uint16_t(getLe(p + 6, 2));
    std::copy_n(p + 8, 8, g.data4.begin());
    return g;
}

GeoId fromGuid(const korvan::win::Guid& g)
{
    GeoId id;
    uint8_t* p = id.bytes.data();
    putLe(p, g.data1, 4);
    putLe(p + 4, g.data2, 2);
    putLe(p + 6, g.data3, 2);
    std::copy_n(g.data4.begin(), 8, p + 8);
    return id;
}

}  // namespace ce
