#pragma once
// The tidal stream calculator: rate, direction and flood or ebb at a tidal stream object
// (classes 53360, 53361, 53363). Our chart databases carry no stream data yet, so the reading
// answers OLE_E_BLANK ("no data", type 255) once a date and an object are set, and
// E_UNEXPECTED before.

#include <cstdint>
#include <memory>

#include "outside/chartengine/tide/TideTime.h"

namespace ce::tide {

inline constexpr uint8_t kStreamEbb = 0;
inline constexpr uint8_t kStreamFlood = 1;
inline constexpr uint8_t kStreamNone = 255;

class StreamCalculator {
public:
    HRESULT setDateTime(int32_t year, int32_t month, int32_t day, double hourOfDay)
    {
        return time_.setDateTime(year, month, day, hourOfDay);
    }
    HRESULT setGeoObject(std::shared_ptr<ChartObject> stream);
    HRESULT getStream(double& rateKnots, double& directionDeg, uint8_t& type) const;

private:
    TideTime time_;
    std::shared_ptr<ChartObject> stream_;
};

}  // namespace ce::tide
