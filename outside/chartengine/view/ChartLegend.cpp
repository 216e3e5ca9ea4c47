/*
 * Fills a chart legend entry for one data set at one position, in two steps. Names, units, datums,
 * dates and edition come from the data-set record, with coded values turned into text by the name
 * functions. Quality, position accuracy and magnetic variation then come from the meta objects the
 * database finds at the position, with their class and attribute codes looked up by acronym. Where
 * no object supplies such a value, the entry keeps its default, which stands for unknown.
 */
#include "outside/chartengine/view/ChartLegend.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/store/Dictionary.h"
#include "outside/chartengine/store/InfoRecord.h"
#include "outside/chartengine/store/PackedGeometry.h"

namespace ce {

namespace {

// S-57 vertical datum values 1..30.
constexpr std::array<const char*, 30> kVerticalDatums = {
    "Mean low water springs", "Mean lower low water springs", "Mean sea level", "Lowest low water",
    "Mean low water", "Lowest low water springs", "Approximate mean low water springs", "Indian spring low water",
    "Low water springs", "Approximate lowest astronomical tide", "Nearly lowest low water", "Mean lower low water",
    "Low water", "Approximate mean low water", "Approximate mean lower low water", "Mean high water",
    "Mean high water springs", "High water", "Approximate mean sea level", "High water springs",
    "Mean higher high water", "Equinoctial spring low water", "Lowest astronomical tide", "Local datum",
    "International Great Lakes Datum 1985", "Mean water level", "Lower low water large tide",
    "Higher high water large tide", "Nearly highest high water", "Highest astronomical tide"};
constexpr std::array<const char*, 6> kZonesOfConfidence = {"A1", "A2", "B", "C", "D", "U"};

// Gives -1 when there is no dictionary or it lacks the acronym; number() answers NAN for such an
// attribute code.
int32_t code(const char* acronym, bool attribute)
{
    const auto d = Dictionary::standard();
    if (!d) return -1;
    if (attribute) {
        const AttributeInfo* a = d->attributeByAcronym(acronym);
        return a ? a->code : -1;
    }
    const ObjectClassInfo* c = d->objectClassByAcronym(acronym);
    return c ? c->code : -1;
}

// Tries a plain conversion first, then the number a text starts with ("2.5 m" gives 2.5), then the
// first entry of a list. NAN means no usable value.
double number(const ChartObject& o, int32_t attribute)
{
    korvan::win::Variant v;
    double x = 0;
    if (attribute < 0 || o.attribute(attribute, v) != korvan::win::S_OK) return NAN;
    if (v.ToDouble(x) == korvan::win::S_OK) return x;
    if (const auto* t = v.Get<std::string>()) return std::atof(t->c_str());
    if (const auto* l = v.Get<std::vector<int32_t>>(); l && !l->empty()) return l->front();
    return NAN;
}

// Whether an area object holds the position (odd crossings of its rings); points and lines
// never do.
bool holds(const ChartObject& o, const GeoPoint& p)
{
    std::vector<uint8_t> metrics;
    ObjectGeometry g;
    if (o.metrics(metrics) != korvan::win::S_OK || !readGeometry(metrics, g) || g.kind != kGeomArea) return false;
    bool inside = false;
    // Toggling over all rings lets a hole cancel the ring around it. Starting j at the last point
    // includes the closing edge.
    for (const GeoFace& face : g.faces)
        for (const GeoChain& ring : face)
            for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
                // The difference wraps modulo 2^32 and is read as signed, so a ring across 180
                // degrees stays in one piece around the position.
                const double xi = int32_t(uint32_t(ring[i].lon) - uint32_t(p.lon)), yi = double(ring[i].lat) - p.lat;
                const double xj = int32_t(uint32_t(ring[j].lon) - uint32_t(p.lon)), yj = double(ring[j].lat) - p.lat;
                // Counts edges that cross the position's parallel east of it: from (20, 5) to (10,
                // -5) the crossing is at 15, so it counts. The sign test also skips horizontal
                // edges, which would divide by zero.
                if ((yi > 0) != (yj > 0) && xj - yj * (xi - xj) / (yi - yj) > 0) inside = !inside;
            }
    return inside;
}

}  // namespace

std::string verticalDatumName(int32_t v) { return v >= 1 && v <= int32_t(kVerticalDatums.size()) ? kVerticalDatums[size_t(v - 1)] : ""; }
// Other positive values keep their number, so 5 gives "datum 5"; 0 and below give an empty name.
std::string horizontalDatumName(int32_t v) { return v == 2 ? "WGS 84" : v > 0 ? "datum " + std::to_string(v) : ""; }
std::string depthUnitsName(int32_t v)
{
    switch (v) {
    case 1: return "Meters";
    case 2: return "Fathoms and feet";
    case 3: return "Feet";
    case 4: return "Fathoms and fractions";
    default: return "";
    }
}
std::string heightUnitsName(int32_t v) { return v == 1 ? "Meters" : v == 2 ? "Feet" : ""; }

HRESULT computeLegend(const DataSet& dataSet, const GeoPoint& p, ChartLegendEntry& out)
{
    out = ChartLegendEntry{};
    const DataSetRecord& r = dataSet.record();
    const DatasetInfoRecord& info = r.info;
    out.cellName = r.cellName;
    // The length is bounded by the array, so a name that fills it without a terminating zero is
    // not read past its end.
    out.sourceText = std::string(info.name, strnlen(info.name, sizeof info.name));
    out.compilationScale = info.compilationScale;
    out.depthUnits = depthUnitsName(r.parameters.depthUnits);
    out.heightUnits = heightUnitsName(r.parameters.heightUnits);
    out.soundingDatum = verticalDatumName(r.parameters.soundingDatum);
    out.verticalDatum = verticalDatumName(r.parameters.verticalDatum);
    out.horizontalDatum = horizontalDatumName(r.parameters.horizontalDatum);
    out.issueDate = info.issueDate ? oleDateFromFileTime(info.issueDate) : 0;
    out.updateDate = info.updateDate ? oleDateFromFileTime(info.updateDate) : 0;
    out.edition = info.edition;
    out.updateNumber = info.updateNumber;

    // Looked up on the first call and kept for later ones, so the dictionary has to be available
    // by then.
    static const int32_t quality = code("M_QUAL", false), accuracy = code("M_ACCY", false), magvar = code("MAGVAR", false);
    static const int32_t catzoc = code("CATZOC", true), posacc = code("POSACC", true), valmag = code("VALMAG", true),
                         ryrmgv = code("RYRMGV", true), valacm = code("VALACM", true);
    std::vector<std::shared_ptr<ChartObject>> objects;
    // A failed query still answers S_OK: the part taken from the record is already filled in.
    if (dataSet.database()->objectsIn(geo::GeoCover(GeoRect{p.lon, p.lat, p.lon, p.lat}), objects) < 0) return korvan::win::S_OK;
    for (const auto& o : objects) {
        if (o->record().dataSet != r.id) continue;
        const int32_t c = o->classCode();
        if (c != quality && c != accuracy && c != magvar) continue;
        // MAGVAR objects skip the area test, since holds() would drop those that are points or
        // lines.
        if (c != magvar && !holds(*o, p)) continue;
        if (c == quality) {
            const double z = number(*o, catzoc);
            // NAN fails both comparisons, so a missing value leaves the quality alone; 3 gives
            // "B".
            if (z >= 1 && z <= 6) out.quality = kZonesOfConfidence[size_t(z) - 1];
        } else if (c == accuracy) {
            if (const double a = number(*o, posacc); !std::isnan(a)) out.positionAccuracy = a;
        } else {
            // The three values are set independently, and a later object overwrites only those it
            // carries.
            if (const double v = number(*o, valmag); !std::isnan(v)) out.variation = v;
            if (const double y = number(*o, ryrmgv); !std::isnan(y)) out.referenceYear = int32_t(y);
            if (const double a = number(*o, valacm); !std::isnan(a)) out.annualChange = a;
        }
    }
    return korvan::win::S_OK;
}

}  // namespace ce
