#include "outside/chartengine/tide/TidalCalculator.h"

#include "outside/chartengine/store/DataSet.h"

namespace ce::tide {

using namespace korvan::win;

HRESULT TidalCalculator::setInputTimeGmtStatus(int32_t gmt)
{
    if (gmt != 0 && gmt != 1) return E_INVALIDARG;
    gmtIn_ = gmt == 1;
    return S_OK;
}

HRESULT TidalCalculator::setOutputTimeGmtStatus(int32_t gmt)
{
    if (gmt != 0 && gmt != 1) return E_INVALIDARG;
    gmtOut_ = gmt == 1;
    return S_OK;
}

HRESULT TidalCalculator::setGeoObject(std::shared_ptr<ChartObject> port)
{
    const HRESULT hr = checkTideObject(port, {kClassTidePort});
    if (hr == S_OK) port_ = std::move(port);
    return hr;
}

HRESULT TidalCalculator::ready() const
{
    if (!time_.isSet() || !port_) return E_UNEXPECTED;
    return OLE_E_BLANK;  // no harmonic constants for the port
}

HRESULT TidalCalculator::getHeight(double& metres) const
{
    metres = 0;
    return ready();
}

HRESULT TidalCalculator::getHighLowWaters(std::span<HighLowWater> out, int32_t& count1, int32_t& count2) const
{
    count1 = count2 = 0;
    for (HighLowWater& r : out) r = {};
    return ready();
}

}  // namespace ce::tide
