/*
 * Collects the lights of a view, and of a wider area around it when asked, into records an overlay
 * can draw and flash. GetLights takes its search rectangle from lightSearchArea, queries the
 * presentation library with it and keeps the objects of the light class. Each light gets its
 * position, inside flag, attributes and description, and lightRecordOf then packs these into the
 * narrow record fields. Names go into a list of their own, parallel to a list of positions but not
 * to the records. The lists are bounded: one that reaches its limit is handed back empty rather
 * than cut short.
 */
#include "chartview/Lights.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "chartview/MapView.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/draw/LightText.h"
#include "outside/chartengine/store/PackedGeometry.h"

namespace korvan::chartview {

using korvan::win::S_OK;

namespace {

constexpr int32_t kClassLights = 75;
constexpr int32_t kGroupLights = 27070;
// kLightBlock is more than a reserve size: once that many lights are held, lights outside the view
// are no longer taken. kMaxRecords and kMaxNames are limits that empty their list when reached, so
// at most 749 entries are ever delivered.
constexpr size_t kLightBlock = 750, kMaxLights = 1500, kMaxRecords = 750, kMaxNames = 750;
constexpr int kMaxExamined = 10000;
// Stands in both screen coordinates of a light whose position could not be read or converted.
constexpr int32_t kOffScreen = 9999;
constexpr int32_t kGroupOtherText = 195;
constexpr int32_t kGroupA = 165, kGroupU = 185;
constexpr int32_t kUnknownByte = 255;
// What a record carries when the chart gives no usable value: a range of 9.0 and a height of 3.0,
// in tenths. A reader of the record cannot tell these from real values.
constexpr int16_t kUnknownRangeTenths = 90, kUnknownHeightTenths = 30;
constexpr int32_t kSectorOffset = 1800, kSectorTurn = 3600;

// Rhythm class of a known period: the first bound the period stays below.
constexpr std::pair<double, int32_t> kPeriodClasses[] = {{1, 9}, {2.6, 0}, {3.6, 1}, {4.6, 2}, {5.6, 3}, {7, 4}, {9, 5}, {11, 6}, {15, 7}};
// Indexed by colour code 0 to 11; lightColourClass checks that range and gives 5 for codes outside
// it.
constexpr int32_t kColourClasses[] = {5, 4, 5, 1, 3, 5, 4, 5, 5, 5, 5, 4};

// An exact comparison with the marker value. NaN and infinity pass as known, so callers that
// convert to an integer test std::isfinite as well.
bool known(double v) { return v != ce::kLightUnknown; }

constexpr double kFullCircle = 360;
constexpr uint8_t kLongestPeriodByte = 254;  // 255 stands for an unknown period

// A sector bearing outside the circle is none the record can hold: unknown.
bool knownSector(double degrees) { return known(degrees) && degrees >= 0 && degrees <= kFullCircle; }

// Tenths of a degree turned by half a circle, result 1 to 3600 for input 0 to 360. 0° gives 1800,
// 180° gives 3600, and 270° gives 2700 + 1800 = 4500, less 3600 = 900. 360° comes out as 1800, the
// same as 0°. The single subtraction is enough only because knownSector has bounded the input.
int32_t sectorField(double degrees)
{
    int32_t v = int32_t(degrees * 10) + kSectorOffset;
    if (v > kSectorTurn) v -= kSectorTurn;
    return v;
}

// Tenths of a value in a 16-bit field: truncated, held at the field's ends.
int16_t tenths16(double v)
{
    // 12.34 becomes 123; 4000 would be 40000 and is held at 32767. The clamp comes before the
    // cast, which is undefined for a value the type cannot hold. NaN must be filtered out by the
    // caller.
    const double t = std::trunc(v * 10);
    return int16_t(std::clamp(t, double(INT16_MIN), double(INT16_MAX)));
}

// Working form of a light between the object loop and the records. inside starts true, so when no
// inside test is made every light counts as inside.
struct Light {
    ce::LightAttributes a;
    GeoPoint position{};
    int32_t x = kOffScreen, y = kOffScreen;
    bool inside = true;
    std::string description;
};

}  // namespace

std::string LightDescription(int32_t character, const std::string& group, double period, double height, double range, uint32_t flags)
{
    return ce::lightDescription(character, group, period, height, range, flags);
}

int32_t lightColourClass(int32_t code) { return code >= 0 && code < 12 ? kColourClasses[code] : 5; }

// The period first gives a class from kPeriodClasses; the character and the group number d then
// choose the pattern and may override that class. Character 4 with d = 2 and a period of 10 s
// gives class 6 (10 is below 11) and pattern 32. At 12 s the class would be 7, which is lowered to
// 6.
LightRhythm lightRhythmOf(int32_t character, int32_t d, double period)
{
    const bool p = known(period);
    int32_t c = 9;
    if (p) {
        c = 9;
        // The bounds are exclusive: a period of exactly 1 falls into class 0, not 9. A period of
        // 15 or more matches no bound and keeps 9, the class an unknown period also starts with.
        for (const auto& [bound, cls] : kPeriodClasses)
            if (period < bound) {
                c = cls;
                break;
            }
    }
    int32_t pattern = 0;
    // Shared by characters 4, 5 and 6, which differ in the class for d = 3 without a period and in
    // the pattern for other groups. The two branches that return early set a fixed class whatever
    // the period is.
    auto quick = [&](int32_t unknownThree, int32_t elsePattern, bool nineSpecial) {
        if (d == 2) {
            pattern = 32;
            if (!p) c = 9;
        } else if (d == 3) {
            pattern = 64;
            if (!p) c = unknownThree;
        } else if (d == 4) {
            pattern = 128;
            if (!p) c = 9;
            if (c == 6) c = 5;
        } else if (nineSpecial && d == 9) {
            pattern = character == 4 ? 128 : 1;
            c = character == 4 ? 8 : 6;
            return;
        } else {
            pattern = elsePattern;
            c = 8;
            return;
        }
        if ((d == 2 || d == 3) && c == 7) c = 6;
    };
    switch (character) {
    case 2:
    case 3:
        pattern = d == 2 ? 32 : d == 3 ? 64 : d == 4 ? 128 : 16;
        // The period class stands only for a known period, d up to 4 and a class below 8;
        // otherwise it is 9, while the pattern chosen above stays.
        if (!(p && d <= 4 && c < 8)) c = 9;
        break;
    case 4: quick(6, 2, true); break;
    case 5:
    case 6: quick(3, 1, true); break;
    case 7:
        pattern = 1;
        // Limits a known period to class 5, including one below 1 s or from 15 s up, whose class 9
        // also becomes 5.
        c = p ? std::min(c, 5) : 9;
        break;
    case 8:
        pattern = d == 2 ? 4 : d == 3 ? 8 : 2;
        if (!p || d > 3) c = 9;
        break;
    case 9: pattern = 4, c = 8; break;
    case 10:
    case 11: pattern = 8, c = 8; break;
    case 12:
        pattern = d == kGroupA ? 16 : d == kGroupU ? 32 : p ? 16 : 32;
        c = 8;
        break;
    case 25: pattern = 64, c = 8; break;
    case 26:
    case 27: pattern = 128, c = 6; break;
    default: pattern = 0, c = 9; break;
    }
    // Comes after the switch so that it overrides the class for whichever character was handled;
    // the pattern is left alone. Only the low byte of d is compared, the same byte that
    // lightRecordOf stores as the group.
    if ((d & 0xFF) == kGroupOtherText) c = 9;
    return {c, pattern};
}

// Each value is tested for unknown or non-finite before it is narrowed, since the casts below
// would turn such a value into an arbitrary one.
TMapLightRecord lightRecordOf(const ce::LightAttributes& a, QPoint screen, const GeoPoint& position,
                              const std::string& description)
{
    TMapLightRecord r;
    // A period of the chart's that is no number, or one too long for its byte, is not shown as
    // another one: an unknown period is none, a long one the longest the byte holds.
    const double period = std::isfinite(a.period) ? a.period : ce::kLightUnknown;
    const LightRhythm rhythm = lightRhythmOf(a.character, a.groupNumber, period);
    r.rhythmClass = uint8_t(rhythm.rhythmClass);
    r.pattern = uint8_t(rhythm.pattern);
    r.colourClass = uint8_t(lightColourClass(a.colourCode));
    r.rangeTenths = known(a.range) && std::isfinite(a.range) ? tenths16(a.range) : kUnknownRangeTenths;
    // Whole seconds, truncated: 12.9 gives 12, 300 gives 254 and a negative period 0. 255 is thus
    // left to mean unknown.
    r.period = known(period) ? uint8_t(std::clamp(std::trunc(period), 0.0, double(kLongestPeriodByte)))
                             : uint8_t(kUnknownByte);
    r.character = a.character != ce::kLightUnknownCode ? uint8_t(a.character & 0xFF) : uint8_t(kUnknownByte);
    r.group = a.groupNumber != ce::kLightUnknownCode ? uint8_t(a.groupNumber & 0xFF) : uint8_t(kUnknownByte);
    r.heightTenths = known(a.height) && std::isfinite(a.height) ? tenths16(a.height) : kUnknownHeightTenths;
    r.sector1 = knownSector(a.sector1) ? sectorField(a.sector1) : kSectorOffset;
    // The second bearing counts only when the first is known too. Without sectors both fields hold
    // 1800, which is also the value of bearing 0°.
    r.sector2 = knownSector(a.sector1) && knownSector(a.sector2) ? sectorField(a.sector2) : kSectorOffset;
    r.screenX = screen.x();
    r.screenY = screen.y();
    r.position = position;
    // Copies at most one byte less than the field holds and fills the rest of that span with zeros
    // when the text is shorter.
    std::strncpy(r.description, description.c_str(), sizeof r.description - 1);
    return r;
}

// Returns a rectangle in pixels relative to the window centre. Factor 1.0 means just the client
// area, and that area is also the fallback whenever a conversion or a geodetic computation fails.
QRect MapView::lightSearchArea(double factor) const
{
    const QRect client = canvasProjection->screenRect();  // centred on the window centre
    if (factor == 1.0) return client;
    // The client diagonal that runs most nearly across the bearing to own ship, its ends pushed
    // apart by (factor - 1) times half its length.
    const QSize s = this->client();
    bool risingDiagonal = true;
    if (ownShipValid_) {
        double bearing = 0;
        ce::geo::InvPosComputation(init_.center, ownShipPosition, nullptr, &bearing);
        const double deg = std::fmod(bearing * 180.0 / M_PI + 360.0, 360.0);
        // A bearing of 45° or 225° picks the diagonal from bottom left to top right, 135° or 315°
        // the other one. Without a valid own ship position the rising one is used.
        risingDiagonal = deg <= 90.0 || (deg >= 180.0 && deg <= 270.0);
    }
    const QPoint c1 = risingDiagonal ? QPoint(0, s.height() - 1) : QPoint(s.width() - 1, s.height() - 1);
    const QPoint c2 = risingDiagonal ? QPoint(s.width() - 1, 0) : QPoint(0, 0);
    GeoPoint p1{}, p2{};
    double diagonal = 0, b12 = 0, b21 = 0;
    if (!ScreenToGeo(c1, p1) || !ScreenToGeo(c2, p2) || ce::geo::InvPosComputation(p1, p2, &diagonal, &b12) != 0 ||
        ce::geo::InvPosComputation(p2, p1, nullptr, &b21) != 0)
        return client;
    // With factor 3 and a diagonal of 10 miles each end moves out by (3 - 1) * 10 / 2 = 10, so the
    // whole line becomes 30, factor times its old length.
    double extension = (factor - 1.0) * diagonal / 2.0;
    GeoPoint e1{}, e2{};
    auto extend = [&] {
        // b12 points from p1 towards p2 and b21 back, so a negative distance moves each end away
        // from the other. The lambda reads extension by reference and is run again after the limit
        // has shortened it.
        ce::geo::DirPosComputation(p1, e1, b12, -extension);
        ce::geo::DirPosComputation(p2, e2, b21, -extension);
    };
    extend();
    // The light range limit: no farther from own ship than the limit.
    const std::optional<double> limit = mapManager ? mapManager->LightRangeLimitNm() : std::nullopt;
    if (limit && ownShipValid_) {
        double u1 = 0, u2 = 0;
        ce::geo::InvPosComputation(ownShipPosition, e1, &u1, nullptr);
        ce::geo::InvPosComputation(ownShipPosition, e2, &u2, nullptr);
        // Both ends give way by the excess of the farther one. With an extension of 10, ends 30
        // and 22 from own ship and a limit of 24, the excess is 6 and the extension becomes 4. An
        // excess that uses up the whole extension leaves the client area.
        const double excess = std::max(u1, u2) - *limit;
        if (excess > 0) {
            if (excess >= extension) return client;
            extension -= excess;
            extend();
        }
    }
    QPoint s1, s2;
    if (!GeoToScreen(e1, s1) || !GeoToScreen(e2, s2)) return client;
    const QPoint mid(s.width() / 2, s.height() / 2);
    // Takes the larger distance from the centre on each axis, so the rectangle is symmetric and
    // covers both ends. In a window 800 wide, ends at x = -400 and 1200 give w = 800.
    const int w = std::max(std::abs(s1.x() - mid.x()), std::abs(s2.x() - mid.x()));
    const int h = std::max(std::abs(s1.y() - mid.y()), std::abs(s2.y() - mid.y()));
    return QRect(QPoint(-w, -h), QPoint(w, h));
}

// The lists are emptied before anything is checked, so false always comes with empty lists. True
// may too: no lights were found, or a limit was reached.
bool MapView::GetLights(std::vector<TMapLightRecord>& records, std::vector<std::string>& names,
                        std::vector<GeoPoint>& namePositions, double factor)
{
    records.clear();
    names.clear();
    namePositions.clear();
    if (!window_ || !lightsFilter || !IsGroupVisible(kGroupLights) || !presentationLibrary_ || !canvasProjection) return false;
    // The collection; an exception thrown in it ends it (below).
    const auto collect = [&]() -> bool {
        GeoRect visible{};
        // The test is left out for factor 1.0 and when the view rectangle cannot be had; every
        // light then counts as inside.
        const bool insideTest = factor != 1.0 && GetViewRect(visible);
        const QRect area = lightSearchArea(factor);
        const QRect plane = canvasViewport ? canvasViewport->screenRectToPlane(area) : area;
        TMapViewQueries filed;
        if (createQueries(filed, plane, *canvasProjection, kQueryLights) != S_OK) return false;
        const std::vector<std::shared_ptr<ce::Query>> queries = filed.all();
        ce::DrawContext ctx{nullptr, area, nullptr, canvasProjection.get(), canvasViewport.get(), nullptr};
        std::vector<std::shared_ptr<ce::ChartObject>> objects;
        // A failure is only traced. The queries are still released below and the objects delivered
        // so far, if any, are processed.
        if (const HRESULT hr = presentationLibrary_->visibleObjects(queries, ctx, toEngineTable(propertyTable), objects); hr < 0) {
            char text[96];
            std::snprintf(text, sizeof text, "GetVisibleObjectsExt FAILED (Array size=%d Result=0x%8x", int(queries.size()),
                          unsigned(hr));
            traceArrow("GetLights", text);
        }
        ReleaseQueries(filed, false, lightsFilter.get());

        std::vector<Light> lights;
        lights.reserve(kLightBlock);
        GeoPoint lastNamed{};
        int examined = 0;
        for (const auto& object : objects) {
            Variant flags;
            int32_t f = 0;
            // An object with either of the two low bits of property 0 set is passed over before it
            // is counted; one whose property cannot be read is kept.
            if (object->property(0, flags) == S_OK && flags.ToInt32(f) == S_OK && (f & 0x3)) continue;
            // Counts objects of other classes as well, so it bounds the work of the loop and not
            // the number of lights.
            if (++examined > kMaxExamined) break;
            if (lights.size() >= kMaxLights) break;
            if (object->classCode() != kClassLights) continue;
            Light light;
            std::vector<uint8_t> metrics;
            ce::ObjectGeometry g;
            if (object->metrics(metrics) == S_OK && ce::readGeometry(metrics, g) && g.kind == ce::kGeomPoint) {
                light.position = g.point;
                QPoint s;
                if (GeoToScreen(g.point, s)) light.x = s.x(), light.y = s.y();
            }
            // Longitudes are compared as unsigned distances from the west edge, which wrap and so
            // also work for a rectangle across the date line. West 2147483640 and east -2147483640
            // are 16 apart; a longitude of -2147483645 lies 11 from west and is inside.
            if (insideTest)
                light.inside = light.position.lat >= visible.south && light.position.lat <= visible.north &&
                               uint32_t(light.position.lon) - uint32_t(visible.west) <= uint32_t(visible.east) - uint32_t(visible.west);
            // Several lights on one spot, such as the sectors of one structure, list their name
            // once: a name is looked up only when both coordinates differ from those of the last
            // named light.
            if (names.size() < kMaxNames && light.position.lon != lastNamed.lon && light.position.lat != lastNamed.lat) {
                Variant name;
                std::string text;
                // The object's own name comes first; the parent's is used only when that is
                // missing or empty.
                if (object->attribute(ce::kAttrObjnam, name) == S_OK && name.Get<std::string>()) text = *name.Get<std::string>();
                std::shared_ptr<ce::ChartObject> parent;
                if (text.empty() && object->parent(parent) == S_OK && parent && parent->attribute(ce::kAttrObjnam, name) == S_OK &&
                    name.Get<std::string>())
                    text = *name.Get<std::string>();
                // A name outside the view is not listed, and neither is its position: the two lists
                // stay parallel.
                if (!text.empty()) {
                    lastNamed = light.position;
                    if (light.inside) {
                        namePositions.push_back(light.position);
                        names.push_back(text);
                    }
                }
            }
            light.a = ce::lightAttributesOf(*object);
            light.description = LightDescription(light.a.character, light.a.group, light.a.period, light.a.height, light.a.range, light.a.flags)
                                    .substr(0, 63);
            // The first 750 lights are taken wherever they lie. After that only those inside are
            // added, so distant lights cannot crowd out those in view.
            if (lights.size() < kLightBlock || light.inside) lights.push_back(std::move(light));
        }
        for (const Light& l : lights) {
            if (records.size() >= kMaxRecords) break;
            // Lights outside the view are kept only while fewer than 750 were collected in all.
            // 700 lights with 300 inside can give 700 records; 900 with 400 inside give at most
            // 400. Flood lights get no record but do count towards the total.
            if (!(lights.size() < kLightBlock || l.inside) || l.a.character == ce::kLightFloodCharacter) continue;
            records.push_back(lightRecordOf(l.a, QPoint(l.x, l.y), l.position, l.description));
        }
        // A full list may lack lights, so none are returned instead; the result is still true.
        if (records.size() >= kMaxRecords) records.clear();
        if (namePositions.size() >= kMaxNames) {
            namePositions.clear();
            names.clear();
        }
        return true;
    };
    try {
        return collect();
    } catch (const std::exception& e) {
        // A collection that fails half-way gives no lights rather than some of them.
        traceArrow("GetLights", std::string("exception: ") + e.what());
        // collect writes straight into the caller's lists, so they may be partly filled when an
        // exception arrives here.
        records.clear();
        names.clear();
        namePositions.clear();
        return false;
    }
}

}  // namespace korvan::chartview
