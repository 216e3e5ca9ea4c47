#pragma once
// The tidal height calculator: height of tide and the high and low waters of a day at a tide
// port (class 53362). Our chart databases carry no tide harmonics yet, so the readings answer
// OLE_E_BLANK ("no data") once a date and a port are set, and E_UNEXPECTED before.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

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
    // Fills `out` with the day's records; count1 + count2 records are valid.
    HRESULT getHighLowWaters(std::span<HighLowWater> out, int32_t& count1, int32_t& count2) const;

private:
    HRESULT ready() const;
    TideTime time_;
    bool gmtIn_ = true, gmtOut_ = true;
    std::shared_ptr<ChartObject> port_;
};

}  // namespace ce::tide
