/*
 * Predicts the height of tide at a moment and the high and low waters of a day from a port's
 * harmonic model. The day is scanned in short steps for a change of sign in the slope, and each
 * change is narrowed down by bisection. The search runs in UTC; only the results are shifted to
 * the output time base.
 */
#include "outside/chartengine/tide/TidalCalculator.h"

#include <cmath>

#include "outside/chartengine/store/DataSet.h"

namespace ce::tide {

using namespace korvan::win;

namespace {

constexpr double kScanStepDays = 6.0 / 1440.0;  // shorter than any half period of the table
constexpr int kRefineSteps = 30;

// The moment in [a, b] at which the slope changes sign.
double TurnBetween(const HarmonicModel& model, double a, double b)
{
    // The slope must have different signs at the two ends. Each pass halves the interval and keeps
    // the half with the change, so 30 passes shrink a 6-minute step to well under a microsecond.
    const bool risingAtA = model.slopeAt(a) > 0;
    for (int i = 0; i < kRefineSteps; ++i) {
        const double mid = (a + b) / 2;
        ((model.slopeAt(mid) > 0) == risingAtA ? a : b) = mid;
    }
    return (a + b) / 2;
}

}  // namespace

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
    if (hr != S_OK) return hr;
    harmonics_ = HarmonicsOf(*port);
    port_ = std::move(port);
    return S_OK;
}

HRESULT TidalCalculator::ready() const
{
    if (!time_.isSet() || !port_) return E_UNEXPECTED;
    return harmonics_.model ? S_OK : OLE_E_BLANK;
}

HRESULT TidalCalculator::getHeight(double& metres) const
{
    metres = 0;
    if (const HRESULT hr = ready(); hr != S_OK) return hr;
    metres = harmonics_.model->valueAt(UtcOf(time_, gmtIn_, harmonics_.zoneHours));
    return S_OK;
}

HRESULT TidalCalculator::getHighLowWaters(std::span<HighLowWater> out, int32_t& count1, int32_t& count2) const
{
    count1 = count2 = 0;
    for (HighLowWater& r : out) r = {};
    if (const HRESULT hr = ready(); hr != S_OK) return hr;
    const HarmonicModel& model = *harmonics_.model;
    TideTime midnight;
    midnight.setDateTime(time_.year(), time_.month(), time_.day(), 0.0);
    const double start = UtcOf(midnight, gmtIn_, harmonics_.zoneHours);
    // The reverse of UtcOf: with a zone of -1, local time is UTC plus one hour.
    const double outShift = gmtOut_ ? 0.0 : -harmonics_.zoneHours / 24.0;
    size_t written = 0;
    for (double a = start; a < start + 1.0 && written < out.size(); a += kScanStepDays) {
        // Cuts the last step off at the end of the day, so that a turn after it is not counted.
        const double b = std::min(a + kScanStepDays, start + 1.0);
        const double slopeA = model.slopeAt(a), slopeB = model.slopeAt(b);
        if ((slopeA > 0) == (slopeB > 0) || slopeA == 0) continue;
        const double turn = TurnBetween(model, a, b);
        // Date and hour are both taken from the shifted time, so the date can differ from the day
        // asked for: with zone -1, GMT input and local output, a turn at 23:30 GMT is 00:30 the
        // next day.
        const auto parts = DecodeOleDate(std::floor(turn + outShift));
        if (!parts) continue;
        HighLowWater& r = out[written++];
        r.year = parts->year;
        r.month = parts->month;
        r.day = parts->day;
        r.hourOfDay = (turn + outShift - std::floor(turn + outShift)) * 24.0;
        r.heightMetres = model.valueAt(turn);
        // A slope that was rising before the turn makes it a high water.
        r.highWater = slopeA > 0 ? 1 : 0;
        ++(r.highWater ? count1 : count2);
    }
    return S_OK;
}

}  // namespace ce::tide
