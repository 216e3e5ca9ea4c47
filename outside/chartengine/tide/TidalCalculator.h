#pragma once
// The tidal height calculator: height of tide and the high and low waters of a day at a tide
// port (class 53362), predicted from the port's harmonic constants (Harmonics.h). A port without
// them (or with values that are no model) answers OLE_E_BLANK ("no data") once a date and the
// port are set; anything asked before answers E_UNEXPECTED. Local times are the port's: GMT =
// local time + its time-zone attribute.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "outside/chartengine/tide/Harmonics.h"
#include "outside/chartengine/tide/TideTime.h"

namespace ce::tide {

#pragma pack(push, 1)
// One high or low water, 40 bytes.
struct HighLowWater {
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t reserved1;
    double hourOfDay;
    double heightMetres;
    uint8_t reserved2;
    uint8_t highWater;  // non-zero high water, 0 low water
    uint8_t reserved3[6];
};
#pragma pack(pop)
static_assert(sizeof(HighLowWater) == 40);
static_assert(offsetof(HighLowWater, hourOfDay) == 16);
static_assert(offsetof(HighLowWater, heightMetres) == 24);
static_assert(offsetof(HighLowWater, highWater) == 33);

class TidalCalculator {
public:
    HRESULT setDateTime(int32_t year, int32_t month, int32_t day, double hourOfDay)
    {
        return time_.setDateTime(year, month, day, hourOfDay);
    }
    HRESULT setInputTimeGmtStatus(int32_t gmt);   // 1 GMT, 0 local; E_INVALIDARG otherwise
    HRESULT setOutputTimeGmtStatus(int32_t gmt);
    HRESULT setGeoObject(std::shared_ptr<ChartObject> port);
    HRESULT getHeight(double& metres) const;
    // Fills `out` with the high and low waters of the set day (00:00 to 24:00 in the input time
    // base), in time order, times in the output time base: count1 high and count2 low waters.
    // A day with more turns than `out` has room for keeps the first ones.
    HRESULT getHighLowWaters(std::span<HighLowWater> out, int32_t& count1, int32_t& count2) const;

private:
    HRESULT ready() const;
    TideTime time_;
    bool gmtIn_ = true, gmtOut_ = true;
    std::shared_ptr<ChartObject> port_;
    ObjectHarmonics harmonics_;
};

}  // namespace ce::tide
