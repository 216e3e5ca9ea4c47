// The forecast time of the weather manager: the current time within the forecast period, the
// period from the layers' times, the time offset, and the layer's faces for other users.
#include <limits>

#include "weather/VariantTime.h"
#include "weather/WeatherManager2.h"

namespace korvan::weather {

namespace {

using namespace ce::weather;
// Starting value of the minimum searches; a start still equal to it means that no layer gave a
// first time.
constexpr double kLargest = std::numeric_limits<double>::max();

}  // namespace

// Gathers the earliest first time and the latest last time separately for forecast and cyclone
// layers, then decides whether to join them. Layers with unreadable values are skipped, and the
// returned code is that of the last property read.
HRESULT WeatherManager2::RecomputePeriod()
{
    std::lock_guard g(lock_);
    double forecastStart = kLargest, forecastEnd = kNoTime, cycloneStart = kLargest, cycloneEnd = kNoTime;
    HRESULT last = win::S_OK;
    for (int32_t i = 0; i < LayerCount && Properties; ++i) {
        win::Variant first, lastTime, cls;
        last = Properties->GetLayerProperty(i, kPropLayerFirstTime, first);
        const win::OleDate* f = first.Get<win::OleDate>();
        if (last < 0 || !f) continue;
        last = Properties->GetLayerProperty(i, kPropLayerClass, cls);
        const int32_t* c = cls.Get<int32_t>();
        if (last < 0 || !c) continue;
        const bool cyclone = *c == kCycloneTrack || *c == kCyclone;
        double& start = cyclone ? cycloneStart : forecastStart;
        double& end = cyclone ? cycloneEnd : forecastEnd;
        start = std::min(start, f->days);
        last = Properties->GetLayerProperty(i, kPropLayerLastTime, lastTime);
        const win::OleDate* l = lastTime.Get<win::OleDate>();
        if (last < 0 || !l) continue;
        end = std::max(end, l->days);
    }
    // A group counts only when it has both a start and an end.
    const bool cyclones = cycloneStart != kLargest && cycloneEnd != kNoTime;
    const bool forecast = forecastStart != kLargest && forecastEnd != kNoTime;
    // Periods that do not meet are not joined; the later one wins. Forecast 10 to 15 with cyclones
    // 5 to 8 gives 10 to 15, while cyclones 13 to 18 overlap it and give 10 to 18.
    if (!cyclones || (forecast && cycloneEnd < forecastStart)) {
        StartTime = forecastStart;
        EndTime = forecastEnd;
    } else if (!forecast || forecastEnd < cycloneStart) {
        StartTime = cycloneStart;
        EndTime = cycloneEnd;
    } else {
        StartTime = std::min(forecastStart, cycloneStart);
        EndTime = std::max(forecastEnd, cycloneEnd);
    }
    if (CurrentTime < StartTime) CurrentTime = StartTime;
    // The end is applied last, so with no times at all, when the start is kLargest, the current
    // time finishes at kNoTime.
    if (CurrentTime > EndTime) CurrentTime = EndTime;
    return last;
}

// The time comes by reference so that the member is read after the lock is taken; by value it
// would be read before.
HRESULT WeatherManager2::TimeAsDateTime(const double& time, double* out) const
{
    std::lock_guard g(lock_);
    if (!Loaded()) return win::E_ABORT;
    if (!out) return win::E_INVALIDARG;
    try {
        *out = VariantTimeToDateTime(time);
        return win::S_OK;
    } catch (const std::exception&) {
        return win::E_UNEXPECTED;
    }
}

HRESULT WeatherManager2::GetCurrentTime(double* out) { return TimeAsDateTime(CurrentTime, out); }
HRESULT WeatherManager2::GetStartTime(double* out) { return TimeAsDateTime(StartTime, out); }
HRESULT WeatherManager2::GetEndTime(double* out) { return TimeAsDateTime(EndTime, out); }

double WeatherManager2::GetRawCurrentTime() const
{
    std::lock_guard g(lock_);
    return CurrentTime;
}

HRESULT WeatherManager2::SetCurrentTime(const double* dateTime, bool redraw)
{
    {
        std::lock_guard g(lock_);
        if (!Loaded()) return win::E_ABORT;
        if (!dateTime) return win::E_INVALIDARG;
        try {
            const double t = DateTimeToVariantTime(*dateTime);
            // A time outside the period is refused, not moved to the nearest end; both ends
            // themselves are allowed.
            if (t < StartTime || t > EndTime) return win::E_INVALIDARG;
            CurrentTime = t;
        } catch (const std::exception&) {
            return win::E_UNEXPECTED;
        }
    }
    RefreshIfShown(redraw);
    return win::S_OK;
}

// The order matters: the layer gets the offset, the period is recomputed from the layers' times,
// and then the current time moves. The calls inside take lock_ again on the same thread, so it has
// to be a recursive mutex.
HRESULT WeatherManager2::SetTimeOffset(double offset, bool redraw)
{
    HRESULT result = win::S_OK;
    try {
        std::lock_guard g(lock_);
        if (!Initialized || !Properties) return win::E_ABORT;
        if (const HRESULT hr = Properties->PutProperty(kPropTimeOffset, win::Variant(offset)); hr < 0) return hr;
        result = RecomputePeriod();
        // The current time moves with the offset, as far as the period lets it.
        double current = 0;
        if (GetCurrentTime(&current) != win::S_OK) current = 0;
        // The old offset comes off before the new one goes on: 100.5 with offset 0.25 becomes
        // 100.75 with offset 0.5. TimeOffset must therefore be updated afterwards.
        current = current - TimeOffset + offset;
        // The result is ignored: if the moved time is refused, the one RecomputePeriod left stays.
        // The redraw waits for the single refresh below.
        SetCurrentTime(&current, false);
        TimeOffset = offset;
    } catch (const std::exception&) {
        return win::E_UNEXPECTED;
    }
    RefreshIfShown(redraw);
    return result;
}

// Shares ownership of the same layer object; null when there is no layer or it does not offer
// WeatherData.
std::shared_ptr<ce::weather::WeatherData> WeatherManager2::GetDataInterface() const
{
    std::lock_guard g(lock_);
    return std::dynamic_pointer_cast<ce::weather::WeatherData>(Layer);
}

std::shared_ptr<ce::weather::WeatherGeoDatabase> WeatherManager2::GetLayerInterface() const
{
    std::lock_guard g(lock_);
    return Layer;
}

}  // namespace korvan::weather
