// The layer settings table of the weather manager: the accessors, the records of the weather
// window, the view properties of point symbols and units, and [Weather Params] of Weather.ini.
#include <set>

#include "platform/win/Trace.h"
#include "weather/NumberText.h"
#include "weather/WeatherIni.h"
#include "weather/WeatherManager2.h"
#include "weather/WeatherVocabulary.h"

namespace korvan::weather {

namespace {

using namespace ce::weather;
constexpr const char* kSection = "Weather Params";

// Builds the numbered ini keys: key("Class", 3) gives "Class3". Saving and loading both use it, so
// the two stay in step.
std::string key(const char* name, int i) { return name + std::to_string(i); }

}  // namespace

// The result of ReadRecord can be ignored here: its one failure is a null output pointer. A class
// without a record reads as 0, which is inactive.
int32_t WeatherManager2::GetActive(int32_t cls) const
{
    int32_t active = 0;
    ReadRecord(cls, &WeatherObject::Active, &active);
    return active;
}

// A class the table does not hold is passed over with S_OK, so success does not prove that
// something was stored.
HRESULT WeatherManager2::SetActive(int32_t cls, int32_t active)
{
    std::lock_guard g(lock_);
    if (const auto o = Objects.Find(cls)) o->record->Active = active;
    return win::S_OK;
}

// Shared body of the getters; the member pointer picks the field to read under the lock. An
// unknown class gives 0 with S_OK, so a caller cannot tell it from a stored 0.
HRESULT WeatherManager2::ReadRecord(int32_t cls, int32_t WeatherObject::*field, int32_t* out) const
{
    std::lock_guard g(lock_);
    if (!out) return win::E_INVALIDARG;
    const WeatherObject* o = Objects.Record(cls);
    *out = o ? o->*field : 0;
    return win::S_OK;
}

HRESULT WeatherManager2::GetMetrics(int32_t cls, int32_t* bits) const { return ReadRecord(cls, &WeatherObject::Metrics, bits); }

HRESULT WeatherManager2::SetMetrics(int32_t cls, int32_t bits)
{
    std::lock_guard g(lock_);
    if (const auto o = Objects.Find(cls)) o->record->Metrics = bits;
    return win::S_OK;
}

HRESULT WeatherManager2::GetPointSymbol(int32_t cls, int32_t* mode) const
{
    return ReadRecord(cls, &WeatherObject::PointSymbol, mode);
}

HRESULT WeatherManager2::GetUnits(int32_t cls, int32_t* unit) const { return ReadRecord(cls, &WeatherObject::Units, unit); }

// Both values start at -1, and a property still at -1 afterwards means the class and mode have no
// view property, so nothing is sent. The callers here release lock_ before calling, which keeps
// the view call outside their locked blocks.
void WeatherManager2::PassPointSymbol(int32_t cls, int32_t mode)
{
    int32_t property = -1, value = -1;
    cWeatherObjects::GetPointSymbolProperty(cls, mode, &property, &value);
    if (property != -1 && View) View->SetProperty(property, value);
}

void WeatherManager2::PassUnits(int32_t cls, int32_t unit)
{
    int32_t property = -1, value = -1;
    // Detailed wind arrows count in knots whatever unit the wind has.
    cWeatherObjects::GetUnitsProperty(cls, cls == kWind && WindInKnots ? int32_t(kUnitKnots) : unit, &property, &value);
    if (property != -1 && View) View->SetProperty(property, value);
}

// The record is changed first, in a block of its own, and the view is told after the lock is
// released. An unknown class ends with S_OK before the view hears of it.
HRESULT WeatherManager2::SetPointSymbol(int32_t cls, int32_t mode)
{
    if (!View) return win::E_FAIL;
    {
        std::lock_guard g(lock_);
        const auto o = Objects.Find(cls);
        if (!o) return win::S_OK;
        o->record->PointSymbol = mode;
    }
    PassPointSymbol(cls, mode);
    return win::S_OK;
}

// The table keeps the unit asked for even when PassUnits sends knots for the wind, so the chosen
// wind unit is not lost while WindInKnots is set.
HRESULT WeatherManager2::SetUnits(int32_t cls, int32_t unit)
{
    if (!View) return win::E_FAIL;
    {
        std::lock_guard g(lock_);
        const auto o = Objects.Find(cls);
        if (!o) return win::S_OK;
        o->record->Units = unit;
    }
    PassUnits(cls, unit);
    return win::S_OK;
}

bool WeatherManager2::GetWindInKnots() const { return WindInKnots; }
// Changes the flag alone; the wind unit in the view follows at the next PassUnits for kWind.
void WeatherManager2::SetWindInKnots(bool on) { WindInKnots = on; }

// r works both ways: the caller puts the class in Type, and the other fields are filled in from
// the table and the class's capabilities.
HRESULT WeatherManager2::GetParam(TWParam* r)
{
    if (!IsDataLoaded()) return win::E_ABORT;
    if (!r || r->Type == 0) return win::E_INVALIDARG;
    try {
        // Kept aside because the reset on the next line wipes Type too.
        const int32_t cls = r->Type;
        *r = TWParam{};
        r->Type = cls;
        r->Present = true;
        r->Name = LayerName(cls);
        const ClassCapabilities can = CapabilitiesOf(cls);
        r->CanArea = can.area;
        r->CanLines = can.lines;
        r->CanValues = can.values;
        r->CanPointSymbol = can.pointSymbol;
        r->Active = GetActive(cls) != 0;
        int32_t bits = 0;
        if (const HRESULT hr = GetMetrics(cls, &bits); hr < 0) return hr;
        // A stored bit is shown only where the class can be drawn that way, so bits left in the
        // table for an unsupported form read as false.
        r->ShowArea = can.area && (bits & kMetricsArea);
        r->ShowLines = can.lines && (bits & kMetricsLines);
        r->ShowValues = can.values && (bits & kMetricsValues);
        if (can.pointSymbol) {
            int32_t mode = 0;
            if (const HRESULT hr = GetPointSymbol(cls, &mode); hr < 0) return hr;
            // Mode 1 is the point symbol; other modes, such as the 2 that ApplyParam stores, read
            // as false.
            r->PointSymbol = mode == 1;
        }
        return GetUnits(cls, &r->Units);
    } catch (const std::exception&) {
        return win::E_UNEXPECTED;
    }
}

// Writes one record back step by step and stops at the first failure; steps already done stay.
// Without a view, for instance, metrics and activity are stored before SetPointSymbol returns
// E_FAIL.
HRESULT WeatherManager2::ApplyParam(const TWParam& r)
{
    const int32_t cls = r.Type;
    // The whole bit set is rebuilt from the three flags, so other bits held in Metrics are
    // dropped.
    HRESULT hr = SetMetrics(cls, (r.ShowArea ? kMetricsArea : 0) | (r.ShowLines ? kMetricsLines : 0) | (r.ShowValues ? kMetricsValues : 0));
    if (hr < 0) return hr;
    hr = SetActive(cls, r.Active ? 1 : 0);
    if (hr < 0) return hr;
    // A class that cannot choose its symbol gets 1. One that can gets 1 with PointSymbol set and 2
    // without it.
    int32_t mode = r.PointSymbol || !r.CanPointSymbol ? 1 : 2;
    if (cls == kPressureCentres || cls == kAlarmZone || cls == kCyclone) mode = 2;
    if (cls != kWindWaves && cls != kDewPoint && cls != kAlarmZone && cls != kCycloneTrack)
        if (hr = SetPointSymbol(cls, mode); hr < 0) return hr;
    // Units 0 means no unit was given and leaves the stored one alone.
    if (cls != kIceConcentration && cls != kCloudCover && cls != kAlarmZone && r.Units != 0)
        if (hr = SetUnits(cls, r.Units); hr < 0) return hr;
    return hr;
}

HRESULT WeatherManager2::SetParam(const TWParam* r)
{
    if (!IsDataLoaded()) return win::E_ABORT;
    if (!r || r->Type == 0) return win::E_INVALIDARG;
    try {
        return ApplyParam(*r);
    } catch (const std::exception&) {
        return win::E_UNEXPECTED;
    }
}

// The list is emptied first and filled in layer order. When a layer fails, the entries added
// before it stay in the list, so the result must be checked before the list is used.
HRESULT WeatherManager2::GetParamList(std::vector<TWParam>* list)
{
    if (!IsDataLoaded()) return win::E_ABORT;
    if (!list) return win::E_INVALIDARG;
    try {
        list->clear();
        int32_t count = 0;
        {
            std::lock_guard g(lock_);
            // The count is copied so that the lock is not held over the loop; the calls inside
            // take it for themselves.
            count = LayerCount;
        }
        for (int32_t i = 0; i < count; ++i) {
            int32_t cls = 0;
            if (const HRESULT hr = GetLayerClass(i, &cls); hr < 0) return hr;
            if (cls == kWindWaves) continue;  // wind waves never appear in the list
            TWParam p;
            p.Type = cls;
            if (const HRESULT hr = GetParam(&p); hr < 0) return hr;
            list->push_back(std::move(p));
        }
        return win::S_OK;
    } catch (const std::exception&) {
        return win::E_UNEXPECTED;
    }
}

// Stops at the first record that fails, without undoing the earlier ones.
HRESULT WeatherManager2::SetParamList(const std::vector<TWParam>* list, bool redraw)
{
    if (!IsDataLoaded()) return win::E_ABORT;
    if (!list) return win::E_INVALIDARG;
    HRESULT hr = win::S_OK;
    try {
        for (const TWParam& p : *list)
            if (hr = SetParam(&p); hr < 0) break;
    } catch (const std::exception&) {
        hr = win::E_UNEXPECTED;
    }
    // Reached after a failure too, because records before the failing one may already have changed
    // what is drawn.
    RefreshIfShown(redraw);
    return hr;
}

HRESULT WeatherManager2::SaveParamSettings()
{
    try {
        const std::unique_ptr<win::IniFile> ini = OpenWeatherIni();
        win::IniFile::BatchScope batch(*ini);
        // Held over the whole loop, so the file gets one consistent state of the table.
        std::lock_guard g(lock_);
        ini->WriteString(kSection, "WindInKnots", WindInKnots ? "1" : "0");
        ini->WriteString(kSection, "NumParams", std::to_string(cWeatherObjects::kCount));
        for (int i = 0; i < cWeatherObjects::kCount; ++i) {
            const WeatherObject& o = Objects.At(i);
            ini->WriteString(kSection, key("Class", i), std::to_string(o.Class));
            ini->WriteString(kSection, key("Metrics", i), std::to_string(o.Metrics));
            ini->WriteString(kSection, key("PointSymbol", i), std::to_string(o.PointSymbol));
            ini->WriteString(kSection, key("Units", i), std::to_string(o.Units));
            ini->WriteString(kSection, key("Active", i), std::to_string(o.Active));
        }
        // The commit comes before LastWriteResult is asked, so that the answer covers the batch.
        batch.Commit();
        return ini->LastWriteResult() ? win::S_OK : win::E_UNEXPECTED;
    } catch (const std::exception& e) {
        win::LogError("WeatherManager2::SaveParamSettings", e.what());
        return win::E_UNEXPECTED;
    }
}

void WeatherManager2::ReadParams(const win::IniFile& ini, long count, std::set<std::string>& faults)
{
    // Text that does not parse becomes -1, which below means "leave this setting as it is".
    const auto integer = [&](const std::string& name) { return ParseInteger(ini.ReadString(kSection, name, "")).value_or(-1); };
    // Always 17 when written; a count beyond any the table could hold is read no further.
    constexpr long kMostParams = 1000;
    // A count of -1, from an absent or unreadable NumParams, runs no round at all.
    for (long i = 0; i < count && i < kMostParams; ++i) {
        const int n = int(i);
        const int32_t cls = int32_t(integer(key("Class", n)));
        const long metrics = integer(key("Metrics", n)), symbol = integer(key("PointSymbol", n));
        const long units = integer(key("Units", n)), active = integer(key("Active", n));
        if (!Objects.Find(cls)) {
            faults.insert(key("Class", n) + " names no weather class");
            continue;
        }
        if (metrics != -1) SetMetrics(cls, int32_t(metrics));
        if (active != -1) SetActive(cls, int32_t(active));
        // Stored directly instead of through SetPointSymbol, with the lock released again before
        // the view is told.
        if (symbol != -1) {
            {
                std::lock_guard g(lock_);
                Objects.Find(cls)->record->PointSymbol = int32_t(symbol);
            }
            PassPointSymbol(cls, int32_t(symbol));
        }
        if (units == -1) continue;
        int32_t property = -1, value = -1;
        // Called here just to test the unit from the file; PassUnits looks the property up again.
        // With WindInKnots set, a wind record in m/s is therefore tested and stored as m/s, while
        // the view gets knots.
        if (cWeatherObjects::GetUnitsProperty(cls, int32_t(units), &property, &value) == win::E_FAIL) {
            // a unit the class's values are not shown in: the class keeps its unit
            faults.insert(key("Units", n) + "=" + std::to_string(units) + " is no unit of " + LayerName(cls));
            continue;
        }
        {
            std::lock_guard g(lock_);
            Objects.Find(cls)->record->Units = int32_t(units);
        }
        PassUnits(cls, int32_t(units));
    }
}

HRESULT WeatherManager2::LoadParamSettings()
{
    if (!View) return win::E_ABORT;
    try {
        const std::unique_ptr<win::IniFile> ini = OpenWeatherIni();
        const auto integer = [&](const char* name) { return ParseInteger(ini->ReadString(kSection, name, "-1")).value_or(-1); };
        const long knots = integer("WindInKnots");
        // Must be set before ReadParams, whose PassUnits calls depend on it. 1 turns it on, -1
        // keeps the present value, and other numbers turn it off.
        if (knots != -1) WindInKnots = knots == 1;
        std::set<std::string> faults;  // each logged once
        try {
            ReadParams(*ini, integer("NumParams"), faults);
        } catch (const std::exception& e) {
            faults.insert(std::string("reading ended: ") + e.what());  // the records read so far stay
        }
        for (const std::string& f : faults) win::LogError("WeatherManager2::LoadParamSettings", "Weather.ini [Weather Params] " + f);
        // Faulty records are logged but do not fail the load; the good ones have been applied.
        return win::S_OK;
    } catch (const std::exception& e) {
        win::LogError("WeatherManager2::LoadParamSettings", e.what());
        return win::E_UNEXPECTED;
    }
}

}  // namespace korvan::weather
