#pragma once
// The data-set information record: 576 bytes, little-endian, as the chart programs read it.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace ce {

#pragma pack(push, 1)
struct DatasetInfoRecord {
    GeoRect bounds;            //   0: west, south, east, north
    int32_t compilationScale;  //  16
    int32_t level;             //  20: 0 overview .. 7 plan (navigational purpose + 1)
    uint16_t edition;          //  24
    uint16_t updateNumber;     //  26
    uint64_t updateDate;       //  28: FILETIME (100 ns since 1601-01-01 UTC)
    uint64_t issueDate;        //  36: FILETIME
    int32_t marker;            //  44: 0 = official data
    int32_t field48;           //  48: 3000 for overview data
    int32_t agency;            //  52: producing agency (data type)
    int32_t kind;              //  56: 0 chart cells; 183, 189, 229 ... other kinds
    char name[512];            //  60: NUL-terminated name or source text
    int32_t word572;           // 572
};
#pragma pack(pop)
static_assert(sizeof(DatasetInfoRecord) == 576);
static_assert(offsetof(DatasetInfoRecord, compilationScale) == 16 && offsetof(DatasetInfoRecord, level) == 20);
static_assert(offsetof(DatasetInfoRecord, edition) == 24 && offsetof(DatasetInfoRecord, updateNumber) == 26);
static_assert(offsetof(DatasetInfoRecord, updateDate) == 28 && offsetof(DatasetInfoRecord, issueDate) == 36);
static_assert(offsetof(DatasetInfoRecord, marker) == 44 && offsetof(DatasetInfoRecord, agency) == 52);
static_assert(offsetof(DatasetInfoRecord, kind) == 56 && offsetof(DatasetInfoRecord, name) == 60);
static_assert(offsetof(DatasetInfoRecord, word572) == 572);
static_assert(std::endian::native == std::endian::little, "the record is written in host order");

// Agency values that mark data that is not official.
bool isOfficialData(const DatasetInfoRecord& r);

// OLE automation date (days since 1899-12-30) to FILETIME; 0 for a date before 1601 or NaN.
uint64_t fileTimeFromOleDate(double oleDate);
double oleDateFromFileTime(uint64_t fileTime);

// Copies the text into the name field, cut to fit with its terminating NUL.
void setRecordName(DatasetInfoRecord& r, std::string_view text);

std::vector<uint8_t> toBytes(const DatasetInfoRecord& r);

}  // namespace ce
