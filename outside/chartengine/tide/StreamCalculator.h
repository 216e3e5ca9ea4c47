#pragma once
// The tidal stream calculator: rate, direction and flood or ebb at a tidal stream object
// (classes 53360, 53361, 53363), predicted from the object's harmonic constants along its flood
// axis (Harmonics.h). An object without them answers OLE_E_BLANK ("no data", type 255) once a
// date and the object are set, and E_UNEXPECTED before. The date is GMT unless the input time
// base is set to the object's local time.

#include <cstdint>
#include <memory>

#include "outside/chartengine/tide/Harmonics.h"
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
    HRESULT setInputTimeGmtStatus(int32_t gmt);  // 1 GMT, 0 local; E_INVALIDARG otherwise
    HRESULT setGeoObject(std::shared_ptr<ChartObject> stream);
    // Type kStreamFlood or kStreamEbb, or kStreamNone for a stream without an ebb direction
    // (the direction is then the flood direction or its reverse).
    HRESULT getStream(double& rateKnots, double& directionDeg, uint8_t& type) const;

private:
    TideTime time_;
    bool gmtIn_ = true;
    std::shared_ptr<ChartObject> stream_;
    ObjectHarmonics harmonics_;
};

}  // namespace ce::tide
