/*
 * Keeps two result slots and derives from each loaded response the weather parameters and the
 * route colouring. LoadResponseFile empties a slot, then LoadResponseInto fills it in a fixed
 * order: response, request, status, parameters, colouring, stopping at the first step that fails.
 * The selected pointers borrow from the slot named by selectedSlot, so a step that replaces a
 * slot's response or request has to repoint them. The alarm limits are shared by both slots, and a
 * new limit rebuilds both colourings. The static functions convert units, dates and durations
 * without touching the slots.
 */
#include "weatherrouting/SWRoutingManager.h"

#include <array>
#include <exception>
#include <utility>

#include "routingformats/SWRoutingAcceptor.h"
#include "routingformats/SWRoutingValues.h"
#include "weather/VariantTime.h"
#include "weatherrouting/RouteLegs.h"
#include "xmlbinding/xmlBContext.h"
#include "xmlbinding/xmlTextFile.h"

namespace korvan::weatherrouting {

using namespace routingformats::SWRouting;

SWRoutingManager* SWRoutingManagerInstance = nullptr;

namespace {

// "message. %s"-style texts of the manager.
std::string With(const char* format, const std::string& argument)
{
    // Only the first "%s" is replaced and the argument is never read as a format, so a percent
    // sign in a path is copied as it stands.
    std::string text = format;
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

// The limit as stored from the value set, and back.
double StoredLimit(double value) { return value != 0 ? value - 0.01 : 0; }
// Zero stays zero both ways instead of turning into -0.01 or 0.01; 40 is stored as 39.99 and comes
// back as 40.
double LimitAsSet(double stored) { return stored != 0 ? stored + 0.01 : 0; }

struct ParamRow {
    int32_t type;
    const char* name;
    bool (*carried)(const Weather&);
};

// The row order is the order of the built parameter list. A parameter drawn from several values
// needs all their flags, while the alarm zone needs only one of its two: with HasWindSpeed alone
// there is an alarm zone but no wind.
const std::array<ParamRow, 9> kParamRows{{
    {kParamPressure, "Pressure", [](const Weather& w) { return w.HasAirPressure != 0; }},
    {kParamCurrent, "Current", [](const Weather& w) { return w.HasOceanCurrentDir && w.HasOceanCurrentSpeed; }},
    {kParamRainSnow, "Rain/Snow", [](const Weather& w) { return w.HasPrecipitation != 0; }},
    {kParamSeaTemp, "Sea Temp.", [](const Weather& w) { return w.HasSeaSurfaceTemperature != 0; }},
    {kParamSwellWaves, "Swell Waves",
     [](const Weather& w) { return w.HasSwellDir && w.HasSwellHeight && w.HasSwellMeanPeriod; }},
    {kParamTotalWaves, "Total Waves", [](const Weather& w) { return w.HasTotalSignWaveHeight != 0; }},
    {kParamWind, "Wind", [](const Weather& w) { return w.HasWindDir && w.HasWindSpeed; }},
    {kParamWindWaves, "Wind Waves",
     [](const Weather& w) { return w.HasWindWaveDir && w.HasWindWaveHeight && w.HasWindWaveMeanPeriod; }},
    {kParamAlarmZone, "Alarm zone", [](const Weather& w) { return w.HasTotalSignWaveHeight || w.HasWindSpeed; }},
}};

struct UnitRow {
    int32_t code;
    const char* shortName;
    const char* longName;
};

// The codes are single bits, but GetUnitName compares for equality, so two codes combined find no
// row and give an empty name.
const std::array<UnitRow, 18> kUnits{{
    {1, "hPa", "HectoPascal"},      {2, "mmHg", "mmHg"},        {4, "°C", "Celsius"},
    {8, "°F", "Fahrenheit"},        {16, "°K", "Kelvin"},       {32, "kn", "Knots"},
    {64, "mph", "Miles/Hour"},      {128, "m/s", "Meters/Second"}, {256, "bft", "Beaufort"},
    {512, "cm/s", "CM/Second"},     {1024, "m", "Meters"},      {2048, "ft", "Feet"},
    {4096, "mm", "Millimeters"},    {8192, "in", "Inches"},     {16384, "%", "percent"},
    {32768, "s", "seconds"},        {65536, "Pa", "Pascal"},    {131072, "°", "degrees"},
}};

// A whole decimal number of a part of the text, or the default.
int PartOr(const std::string& text, size_t at, size_t length, int otherwise)
{
    // The caller must make sure that at + length lies within the text. One character that is not a
    // digit, a blank or sign included, discards the whole part.
    int value = 0;
    for (size_t i = at; i < at + length; ++i) {
        if (text[i] < '0' || text[i] > '9') return otherwise;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Days from 1 March of year 0 (proleptic Gregorian), for whole-day arithmetic.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end, where it shifts no other month.
    y -= m <= 2;
    // Division truncates towards zero; taking off 399 first makes negative years round down to
    // their own 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0: 31 December gives 275 + 30 = 305 and 1 January gives
    // 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

int DaysInMonth(int year, int month)
{
    // The month indexes the table, so it must already be known to be 1 to 12. By the leap rule
    // 2000 has a 29 February and 1900 has none.
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

SWRoutingManager::SWRoutingManager() = default;
SWRoutingManager::~SWRoutingManager() = default;

// ---- slots ----

const SWRoutingManager::Slot* SWRoutingManager::SlotFor(int slot) const
{
    // Unlike SlotOf, which takes every number but 1 as slot 2, this gives null for an unknown
    // number.
    switch (slot) {
    case 0: return selectedSlot == 1 ? &slot1_ : &slot2_;
    case 1: return &slot1_;
    case 2: return &slot2_;
    default: return nullptr;
    }
}

// The response and request pointers are copies of what the slot owns at this moment and go stale
// when it is replaced. The two vector pointers address the slot's members and stay good when only
// their contents change.
void SWRoutingManager::PointAliasesAt(int slot)
{
    Slot& s = SlotOf(slot);
    selectedResponse = s.response.get();
    selectedRequest = s.request.get();
    selectedWeatherParams = &s.weatherParams;
    selectedRoutePoints = &s.routePoints;
}

bool SWRoutingManager::HasRouteData(int slot) const
{
    // A numbered slot is read directly. Other values go through the selected pointers, which are
    // null until a slot has been selected or loaded, so the answer is false before that. A
    // response without weather parameters does not count as route data.
    if (slot == 1 || slot == 2) {
        const Slot& s = slot == 1 ? slot1_ : slot2_;
        return s.response && !s.weatherParams.empty();
    }
    return selectedResponse && selectedWeatherParams && !selectedWeatherParams->empty();
}

bool SWRoutingManager::SelectRouteSlot(int slot)
{
    if (slot != 1 && slot != 2) return false;
    selectedSlot = slot;
    PointAliasesAt(slot);
    return true;
}

bool SWRoutingManager::SwapRouteSlots()
{
    // The swap exchanges the contents while selectedSlot keeps its number, so the selection now
    // shows the other route. Without the repointing that follows, the response and request
    // pointers would still follow the old contents.
    std::swap(slot1_, slot2_);
    return SelectRouteSlot(selectedSlot);
}

const std::vector<weather::TWParam>* SWRoutingManager::GetSelectedParams() const
{
    return selectedWeatherParams && !selectedWeatherParams->empty() ? selectedWeatherParams : nullptr;
}

const std::vector<core::TWRoutePoint>* SWRoutingManager::GetRoutePoints(int which) const
{
    switch (which) {
    case 0: return selectedRoutePoints;
    case 1: return &slot1_.routePoints;
    case 2: return &slot2_.routePoints;
    default: return nullptr;
    }
}

std::string SWRoutingManager::GetRouteName() const
{
    const EvaluatedRoute* route = RouteOf(selectedResponse);
    if (!route) return {};
    return route->RouteId ? *route->RouteId : "Unnamed";
}

// ---- loading ----

bool SWRoutingManager::LoadResponseFile(const std::filesystem::path& responseFile, int slot)
{
    const int number = slot == 1 ? 1 : 2;
    Slot& s = SlotOf(number);
    s.response.reset();
    s.request.reset();
    s.weatherParams.clear();
    s.routePoints.clear();
    // This has to come before the early return for an empty path: the selected pointers would
    // otherwise refer to the response and request just deleted.
    if (selectedSlot == number) PointAliasesAt(number);
    if (responseFile.empty()) return true;
    try {
        return LoadResponseInto(responseFile, number);
    } catch (const std::exception&) {
        return false;
    }
}

bool SWRoutingManager::LoadResponseInto(const std::filesystem::path& responseFile, int number)
{
    Slot& s = SlotOf(number);
    std::error_code error;
    if (!std::filesystem::exists(responseFile, error)) {
        lastError = With("Could not find file %s", responseFile.string());
        return false;
    }
    std::string text;
    if (!xmlb::LoadTextFile(responseFile, text)) {
        lastError = With("Error while loading file %s", responseFile.string());
        return false;
    }
    xmlb::xmlBStringContext context;
    context.Append(text);
    // The slot takes ownership of the accepted response. The pointers are set before the null
    // test, so a response that fails a later step is still visible through the selection.
    s.response.reset(SWRoutingAcceptor().AcceptResponse(context));
    if (selectedSlot == number) PointAliasesAt(number);
    if (!s.response) {
        lastError = With("XML parser failed to accept response file. %s", context.ErrorText());
        return false;
    }
    // The request has the response's path with another extension: "x.rsp" leads to "x.prc".
    std::filesystem::path requestFile = responseFile;
    requestFile.replace_extension(".prc");
    if (!std::filesystem::exists(requestFile, error)) return false;
    if (!xmlb::LoadTextFile(requestFile, text)) {
        lastError = With("Error while loading request file %s", requestFile.string());
        return false;
    }
    context.Reset();
    context.Append(text);
    s.request.reset(SWRoutingAcceptor().AcceptRequest(context));
    if (selectedSlot == number) PointAliasesAt(number);
    if (!s.request) {
        lastError = With("XML parser failed to accept request file. %s", context.ErrorText());
        return false;
    }
    // The status is tested only after the request has been read, so an unsuccessful result still
    // leaves both documents in the slot, but no weather parameters, and HasRouteData stays false
    // for it.
    if (s.response->status != kStatusCompletedWithSuccess) {
        lastError = s.response->errorMessage.value_or("");
        return false;
    }
    if (!BuildWeatherParams(number)) {
        lastError = With("No weather data found in response file %s", responseFile.string());
        return false;
    }
    if (!BuildRouteColouring(number)) {
        lastError = "Could not set route coloring from response file.";
        return false;
    }
    return true;
}

bool SWRoutingManager::BuildWeatherParams(int slot)
{
    Slot& s = SlotOf(slot == 1 ? 1 : 2);
    s.weatherParams.clear();
    const EvaluatedRoute* route = RouteOf(s.response.get());
    // The count is tested first because the tests after it dereference the route. The first
    // waypoint alone decides which parameters exist; weather that only later waypoints carry adds
    // none.
    if (WaypointCount(route) == 0 || !route->WaypointAt(0) || !route->WaypointAt(0)->GetLegWeather()) return false;
    const Weather& weather = *route->WaypointAt(0)->GetLegWeather();
    for (const ParamRow& row : kParamRows) {
        if (!row.carried(weather)) continue;
        weather::TWParam param;
        param.Type = row.type;
        param.Name = row.name;
        param.Active = true;
        param.Present = true;
        s.weatherParams.push_back(std::move(param));
    }
    return !s.weatherParams.empty();
}

// ---- limits and units ----

double SWRoutingManager::GetWindLimit() const { return LimitAsSet(windLimit); }
double SWRoutingManager::GetWaveLimit() const { return LimitAsSet(waveLimit); }

bool SWRoutingManager::SetWindLimit(double knots)
{
    windLimit = StoredLimit(knots);
    BuildRouteColouring(1);
    return BuildRouteColouring(2);
}

bool SWRoutingManager::SetWaveLimit(double metres)
{
    waveLimit = StoredLimit(metres);
    BuildRouteColouring(1);
    return BuildRouteColouring(2);
}

void SWRoutingManager::SetRelativeDirectionMode(int mode)
{
    relativeDirectionMode = mode < kClockwise360 ? kClockwise360 : mode > kStarboardPort ? kStarboardPort : mode;
}

void SWRoutingManager::GetDefaultUnit(int paramType, int32_t* unit)
{
    if (!unit) return;
    // The codes are those of kUnits: hPa for pressure, °C for sea temperature, kn for wind and
    // current, m for waves, mm for rain and snow. The alarm zone has no unit and gets 0.
    switch (paramType) {
    case kParamPressure: *unit = 1; break;
    case kParamSeaTemp: *unit = 4; break;
    case kParamWind:
    case kParamCurrent: *unit = 32; break;
    case kParamSwellWaves:
    case kParamWindWaves:
    case kParamTotalWaves: *unit = 1024; break;
    case kParamRainSnow: *unit = 4096; break;
    default: *unit = 0; break;
    }
}

std::string SWRoutingManager::GetUnitName(int32_t unit, bool shortName)
{
    for (const UnitRow& row : kUnits) {
        if (row.code == unit) return shortName ? row.shortName : row.longName;
    }
    return {};
}

// ---- times ----

double SWRoutingManager::ParseIsoDateTime(const std::string& text)
{
    // The last part read ends at character 19, so this test keeps every PartOr call within the
    // text. A 19-character text without digits does not give 0 but the defaults, 30 December 1899
    // at noon, which is 0.5.
    if (text.size() < 19) return 0;
    const int year = PartOr(text, 0, 4, 1899);
    const int month = PartOr(text, 5, 2, 12);
    const int day = PartOr(text, 8, 2, 30);
    const int hour = PartOr(text, 11, 2, 12);
    const int minute = PartOr(text, 14, 2, 0);
    const int second = PartOr(text, 17, 2, 0);
    // The order matters: the month is checked before DaysInMonth uses it as an index.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        throw std::range_error("not a valid date and time: " + text.substr(0, 19));
    }
    // Both day numbers share the same starting point, which cancels out: "1900-01-01T06:00:00" is
    // 2 whole days after 30 December 1899 and gives 2.25.
    const double days = static_cast<double>(DaysFromCivil(year, month, day) - DaysFromCivil(1899, 12, 30));
    return days + (hour * 3600 + minute * 60 + second) / 86400.0;
}

std::string SWRoutingManager::FormatDuration(const double* from, const double* to)
{
    if (!from || !to) return {};
    const double difference = *to - *from;
    // Written as a negation so that a NaN difference also ends here, since every comparison with
    // NaN is false.
    if (!(difference >= 0)) return "Unknown";
    const auto days = static_cast<uint16_t>(difference);
    const double hours = (difference - days) * 24;
    std::string text;
    char part[64];
    if (days != 0) {
        std::snprintf(part, sizeof part, "%d days, ", days);
        text += part;
    }
    // A rest of up to 0.1 hours is dropped, and the ", " left by the days is cut off again: 2.5
    // days give "2 days, 12.0 hours", 2.001 days give "2 days". With no whole day and no such rest
    // the text is empty.
    if (hours > 0.1) {
        std::snprintf(part, sizeof part, "%.1f hours", hours);
        text += part;
    } else if (text.size() >= 2) {
        text.resize(text.size() - 2);
    }
    return text;
}

double SWRoutingManager::GetWaypointTime(int index) const
{
    const EvaluatedRoute* route = RouteOf(selectedResponse);
    if (index < 0 || index >= WaypointCount(route) || !route->WaypointAt(index)) return -1;
    // An exception while reading the time is turned into the same -1 as a waypoint that does not
    // exist.
    try {
        return TimeOf(*route->WaypointAt(index));
    } catch (const std::exception&) {
        return -1;
    }
}

bool SWRoutingManager::GetDepartureVariantTime(double* variantTime) const
{
    if (!variantTime || !HasRouteData(0)) return false;
    const EvaluatedRoute* route = RouteOf(selectedResponse);
    if (WaypointCount(route) == 0 || !route->WaypointAt(0)) return false;
    try {
        *variantTime = VariantTimeOf(*route->WaypointAt(0));
    } catch (const std::exception&) {
        return false;
    }
    // A time of 0 counts as no departure, yet it has been written to the caller's variable by
    // then; only the result tells whether to use it.
    return *variantTime != 0;
}

}  // namespace korvan::weatherrouting
