/*
 * Tells official data from other data by marker and agency, converts between OLE dates and
 * FILETIME, and fills and serializes the information record.
 */
#include "outside/chartengine/store/InfoRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ce {

namespace {
constexpr double kDaysFrom1601To1899 = 109205.0;  // 1601-01-01 .. 1899-12-30
constexpr double kTicksPerDay = 864000000000.0;   // 100 ns ticks
}  // namespace

bool isOfficialData(const DatasetInfoRecord& r)
{
    if (r.marker != 0) return false;
    switch (r.agency) {
    case 0xFFFF: case -1: case 3000: case 3001: case 3005: case 3008: case 3011: return false;
    default: return true;
    }
}

uint64_t fileTimeFromOleDate(double oleDate)
{
    const double days = oleDate + kDaysFrom1601To1899;
    // Written as a negation so that NaN is caught too. OLE date 0 gives 109205 days, or
    // 94353120000000000 ticks.
    if (!(days >= 0) || !std::isfinite(days)) return 0;
    return uint64_t(std::llround(days * kTicksPerDay));
}

double oleDateFromFileTime(uint64_t fileTime) { return double(fileTime) / kTicksPerDay - kDaysFrom1601To1899; }

void setRecordName(DatasetInfoRecord& r, std::string_view text)
{
    // The whole field is cleared first: toBytes copies all 512 bytes, and the last one stays zero
    // as the terminator.
    std::memset(r.name, 0, sizeof r.name);
    std::memcpy(r.name, text.data(), std::min(text.size(), sizeof r.name - 1));
}

std::vector<uint8_t> toBytes(const DatasetInfoRecord& r)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&r);
    return std::vector<uint8_t>(p, p + sizeof r);
}

}  // namespace ce
