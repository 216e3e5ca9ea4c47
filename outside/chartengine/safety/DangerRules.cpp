/*
 * Decides whether a chart object counts for the safety check, first by its class and then by depth
 * or clearance, and separately whether its dates touch the window. Attributes that are missing or
 * unusable come back as empty optionals, and each rule gives that its own meaning: an unknown
 * depth is a danger, an unknown date sets no limit. Nothing is kept between calls.
 */
#include "outside/chartengine/safety/DangerRules.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/PackedMetrics.h"

namespace ce::safety {
namespace {

// S-57 object classes.
constexpr std::array<int32_t, 31> kDangerClasses{5,  6,  7,  8,  9,  11, 14, 15, 16, 17, 18,  19,  21,  34,  39, 55,
                                                 66, 76, 77, 80, 84, 86, 87, 89, 90, 93, 98, 129, 153, 159, 163};
constexpr std::array<int32_t, 11> kCautionAreaClasses{4, 27, 68, 82, 83, 88, 112, 120, 133, 135, 150};
constexpr std::array<int32_t, 2> kDepthAreaClasses{42, 46};  // DEPARE, DRGARE
// Floating docks, hulks, land areas, pontoons, shoreline constructions, unsurveyed areas.
constexpr std::array<int32_t, 6> kAlwaysHazards{57, 65, 71, 95, 122, 154};

// S-57 attributes.
enum : int32_t { DATEND = 85, DATSTA = 86, DRVAL1 = 87, PEREND = 118, PERSTA = 119, VALSOU = 179 };
constexpr std::array<int32_t, 4> kClearances{181, 182, 183, 184};  // VERCLR, VERCCL, VERCOP, VERCSA

template <size_t N>
bool contains(const std::array<int32_t, N>& list, int32_t code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

// Empty means absent or not a number, which callers must keep apart from 0, a real depth.
std::optional<double> number(const ChartObject& o, int32_t code)
{
    korvan::win::Variant v;
    double d = 0;
    if (o.attribute(code, v) != korvan::win::S_OK || v.ToDouble(d) != korvan::win::S_OK) return std::nullopt;
    return d;
}

std::optional<double> date(const ChartObject& o, int32_t code)
{
    korvan::win::Variant v;
    if (o.attribute(code, v) != korvan::win::S_OK) return std::nullopt;
    if (const std::string* s = v.Get<std::string>()) return s57DateToOle(*s);
    double d = 0;
    // Goes through an integer because to_string on the double would give "20240315.000000", which
    // fails the eight-character test.
    if (v.ToDouble(d) == korvan::win::S_OK) return s57DateToOle(std::to_string(int64_t(d)));
    return std::nullopt;
}

// The lowest vertical clearance the object gives.
std::optional<double> clearance(const ChartObject& o)
{
    std::optional<double> lowest;
    // The lowest value governs: with clearances of 18 and 25 the result is 18.
    for (int32_t code : kClearances)
        if (auto v = number(o, code); v && (!lowest || *v < *lowest)) lowest = v;
    return lowest;
}

}  // namespace

bool isDangerClass(int32_t classCode)
{
    return contains(kDangerClasses, classCode);
}

bool isCautionAreaClass(int32_t classCode)
{
    return contains(kCautionAreaClasses, classCode);
}

bool reportsObject(const ChartObject& object, const SafetySettings& s)
{
    const int32_t code = object.classCode();
    if (isDangerClass(code)) {
        // A known clearance settles it and the depth is not looked at. For a ship 25 high,
        // clearances of 20 and 25 are reported and 30 is not.
        if (auto c = clearance(object)) return *c <= s.shipHeightMetres;
        if (auto depth = number(object, VALSOU)) return *depth <= s.safetyDepth();
        return true;  // depth unknown: a danger
    }
    if (isCautionAreaClass(code) || contains(kAlwaysHazards, code)) return true;
    if (contains(kDepthAreaClasses, code)) {
        if (object.primitive() != ce::kGeomArea) return false;
        const auto shallow = number(object, DRVAL1);
        // With a contour of 10, a shallow limit of 5 is reported and 10 is not; a missing one is
        // reported.
        return !shallow || *shallow < s.safetyContourMetres;
    }
    return clearance(object).has_value();
}

bool insideDateWindow(const ChartObject& object, const SafetySettings& s)
{
    if (s.dateMode == 0) return true;
    auto end = date(object, DATEND);
    // The second attribute is used when the first is absent or is not a full date.
    if (!end) end = date(object, PEREND);
    // Both window ends are inclusive: an object ending on windowStart is still inside.
    if (end && *end < s.windowStart) return false;
    auto start = date(object, DATSTA);
    if (!start) start = date(object, PERSTA);
    return !(start && *start > s.windowEnd);
}

std::optional<double> s57DateToOle(std::string_view text)
{
    // With exactly eight digits assured, the stoi calls below cannot throw.
    if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int y = std::stoi(std::string(text.substr(0, 4)));
    const unsigned m = unsigned(std::stoi(std::string(text.substr(4, 2))));
    const unsigned d = unsigned(std::stoi(std::string(text.substr(6, 2))));
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    // Rejects dates that are not in the calendar, such as 20240231.
    if (!ymd.ok()) return std::nullopt;
    // Day 0 of OLE dates, so 19000101 gives 2.
    constexpr std::chrono::sys_days oleEpoch = std::chrono::year(1899) / std::chrono::December / 30;
    return double((std::chrono::sys_days(ymd) - oleEpoch).count());
}

}  // namespace ce::safety
