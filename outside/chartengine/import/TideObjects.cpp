/*
 * Rewrites S-57 tide objects in place and derives a cell's kind from the classes of its objects.
 * toEngineTideObject has to run first, since dataSetKindOf knows only the engine's tide classes:
 * an unconverted 140 is neither one of them nor at least 300, and makes the result 0.
 */
#include "outside/chartengine/import/TideObjects.h"

#include <algorithm>
#include <optional>
#include <string>

#include "outside/chartengine/tide/Harmonics.h"
#include "outside/chartengine/tide/TideTime.h"

namespace ce::import {

namespace {

constexpr int32_t kS57StreamHarmonic = 136;  // TS_PRH
constexpr int32_t kS57TideHarmonic = 140;    // T_HMON
constexpr int32_t kS57HarmonicValues = 167;  // T_VAHC
constexpr int32_t kFirstMetaClass = 300;     // M_ and C_ classes and beyond

bool isEngineTideClass(int32_t code)
{
    return code == tide::kClassTidePort || code == tide::kClassTidalStreamHarmonic ||
           code == tide::kClassTidalStreamPanel || code == tide::kClassTidalStreamTable;
}

}  // namespace

bool toEngineTideObject(ObjectRecord& object)
{
    if (object.classCode != kS57TideHarmonic && object.classCode != kS57StreamHarmonic) return false;
    object.classCode = object.classCode == kS57TideHarmonic ? tide::kClassTidePort : tide::kClassTidalStreamHarmonic;
    std::optional<std::string> harmonics;
    // The text is copied because the push_back calls below could invalidate a pointer into the
    // attributes. With several such texts the last one counts.
    for (const auto& [code, value] : object.attributes)
        if (const std::string* text = value.Get<std::string>(); text && code == kS57HarmonicValues) harmonics = *text;
    double zone = 0;
    if (harmonics) {
        object.attributes.push_back({tide::kAttrHarmonics, korvan::win::Variant(*harmonics)});
        // A text that does not parse is still stored; only its zone stays 0.
        if (const auto model = tide::ParseHarmonics(*harmonics); model && model->zoneHours) zone = *model->zoneHours;
    }
    object.attributes.push_back({tide::kAttrTimeZoneHours, korvan::win::Variant(zone)});
    return true;
}

int32_t dataSetKindOf(std::span<const ObjectRecord> objects)
{
    const bool anyTide = std::any_of(objects.begin(), objects.end(), [](const ObjectRecord& o) { return isEngineTideClass(o.classCode); });
    const bool onlyTide = std::all_of(objects.begin(), objects.end(), [](const ObjectRecord& o) {
        return isEngineTideClass(o.classCode) || o.classCode >= kFirstMetaClass;
    });
    // Both tests are needed: a cell without objects, or with meta objects only, passes onlyTide
    // but not anyTide.
    return anyTide && onlyTide ? kTidePortDataSetKind : 0;
}

}  // namespace ce::import
