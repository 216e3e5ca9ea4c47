#include "outside/chartengine/tide/StreamCalculator.h"

namespace ce::tide {

using namespace korvan::win;

HRESULT StreamCalculator::setGeoObject(std::shared_ptr<ChartObject> stream)
{
    const HRESULT hr = checkTideObject(stream, {kClassTidalStreamPanel, kClassTidalStreamHarmonic, kClassTidalStreamTable});
    if (hr == S_OK) stream_ = std::move(stream);
    return hr;
}

HRESULT StreamCalculator::getStream(double& rateKnots, double& directionDeg, uint8_t& type) const
{
    rateKnots = directionDeg = 0;
    type = kStreamNone;
    if (!time_.isSet() || !stream_) return E_UNEXPECTED;
    return OLE_E_BLANK;  // no stream data for the object
}

}  // namespace ce::tide
