/*
 * Predicts a tidal stream as one signed value along the flood axis, then splits it into a rate and
 * a direction. setGeoObject reads the constants once, and getStream evaluates them for the date
 * set.
 */
#include "outside/chartengine/tide/StreamCalculator.h"

#include <cmath>

#include "outside/chartengine/store/DataSet.h"

namespace ce::tide {

using namespace korvan::win;

HRESULT StreamCalculator::setInputTimeGmtStatus(int32_t gmt)
{
    if (gmt != 0 && gmt != 1) return E_INVALIDARG;
    gmtIn_ = gmt == 1;
    return S_OK;
}

HRESULT StreamCalculator::setGeoObject(std::shared_ptr<ChartObject> stream)
{
    const HRESULT hr = checkTideObject(stream, {kClassTidalStreamPanel, kClassTidalStreamHarmonic, kClassTidalStreamTable});
    if (hr != S_OK) return hr;
    // Read before the move below empties `stream`. A refused object has returned by now, leaving
    // the previous one in place.
    harmonics_ = HarmonicsOf(*stream);
    stream_ = std::move(stream);
    return S_OK;
}

HRESULT StreamCalculator::getStream(double& rateKnots, double& directionDeg, uint8_t& type) const
{
    rateKnots = directionDeg = 0;
    type = kStreamNone;
    if (!time_.isSet() || !stream_) return E_UNEXPECTED;
    const std::optional<HarmonicModel>& model = harmonics_.model;
    if (!model || !model->floodDeg) return OLE_E_BLANK;  // no stream data for the object
    const double along = model->valueAt(UtcOf(time_, gmtIn_, harmonics_.zoneHours));
    rateKnots = std::fabs(along);
    if (model->ebbDeg) {
        type = along >= 0 ? kStreamFlood : kStreamEbb;
        directionDeg = along >= 0 ? *model->floodDeg : *model->ebbDeg;
    } else {
        // The fmod keeps the reverse below 360: a flood direction of 250 gives 430, so 70.
        directionDeg = along >= 0 ? *model->floodDeg : std::fmod(*model->floodDeg + 180.0, 360.0);
    }
    return S_OK;
}

}  // namespace ce::tide
