/*
 * Builds the legend records for the data sets of the current display list, and the texts for
 * magnetic variation and position accuracy in them. GetLegendData takes the display list from the
 * valid scene, then goes through its databases and their drawn data sets, making a record for each
 * one it keeps. A short record is filled by FillLegendFromDataset alone. A full one goes through
 * GetLegendInfo, which calls that method first and then lays the engine's computed legend over the
 * result.
 */
#include "chartview/Legend.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "chartsupport/DataSetInfo.h"
#include "chartview/MapView.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/InfoRecord.h"
#include "outside/chartengine/view/ChartLegend.h"

namespace korvan::chartview {

namespace {
// Magnitudes from this value up count as unknown, and the text functions below leave them out.
constexpr double kUnknown = 1e8;
constexpr int32_t kUnknownYear = 100000000;
constexpr int32_t kPropSafetyContour = 1, kPropSafetyDepth = 7;

std::string metresInsteadOfMeters(std::string s)
{
    // The search resumes at the replacement, which cannot match again because of its small m. Only
    // the capitalised spelling is replaced.
    for (size_t at = s.find("Meters"); at != std::string::npos; at = s.find("Meters", at)) s.replace(at, 6, "metres");
    return s;
}

// The format must have a %c after the number exactly when c is given; without c only the number is
// passed. Results beyond 63 characters are cut off.
std::string format(const char* f, double v, char c = 0)
{
    char buf[64];
    if (c)
        std::snprintf(buf, sizeof buf, f, v, c);
    else
        std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// The data set's first coverage object; null when it has none.
std::shared_ptr<ce::ChartObject> coverageObjectOf(const ce::DataSet& set)
{
    std::shared_ptr<ce::ObjectIterator> objects;
    std::shared_ptr<ce::ChartObject> object;
    if (set.coverageObjects(objects) != 0 || !objects || objects->next(object) != 0) return nullptr;
    return object;
}
}  // namespace

// Positive values are east, negative ones west, and zero carries no letter: 2.5, 2015 and -7 give
// "2.50°E 2015 (7'W)". An unknown part stays empty but its separating space remains, so the same
// call without a known variation gives " 2015 (7'W)".
std::string MagneticVariationText(double variation, int32_t year, double change)
{
    if (variation > kUnknown && change > kUnknown && year > kUnknownYear) return {};
    std::string v, y, c;
    if (variation == 0)
        v = "0.00°";
    else if (std::fabs(variation) < kUnknown)
        v = format("%.2f°%c", std::fabs(variation), variation > 0 ? 'E' : 'W');
    if (year != 0 && year < kUnknownYear) y = std::to_string(year);
    if (change == 0)
        c = "(0')";
    else if (std::fabs(change) < kUnknown)
        c = format("(%.f'%c)", std::fabs(change), change > 0 ? 'E' : 'W');
    return v + " " + y + " " + c;
}

// Zero, negative and unknown accuracies give an empty text; 12.34 gives "± 12.3m".
std::string PositionAccuracyText(double m) { return m > 0 && m < kUnknown ? format("± %.1fm", m) : std::string(); }

bool MapView::GetLegendData(std::vector<TMapLegendData>* list, const GeoPoint* p, bool full, bool onlyAtPosition)
{
    if (!list) return false;
    std::shared_ptr<ce::DisplayList> info;
    {
        // The lock covers only the copy of the shared pointer. The copy keeps the display list
        // alive, so the long scan below can run without holding up the scene.
        std::lock_guard g(sceneLock);
        if (scene1.valid) info = scene1.info;
    }
    // A failure up to here leaves the caller's list as it was; past this point its old records are
    // gone.
    if (!info) return false;
    list->clear();
    // A value of -1 stays when the property is not set or cannot be read.
    double safetyDepth = -1.0, safetyContour = -1.0;
    if (full) {
        // The largest double stands for a value not set.
        const auto property = [this](int32_t id, double& out) {
            Variant v;
            double value = 0;
            if (GetProperty(id, &v) == 0 && v.ToDouble(value) == 0 && value != DBL_MAX) out = value;
        };
        property(kPropSafetyDepth, safetyDepth);
        property(kPropSafetyContour, safetyContour);
    }
    const GeoPoint at = positionOr(p);
    std::shared_ptr<ce::Database> atDb;
    ce::GeoId atId;
    // An engine exception ends the scan; the records made before stay.
    try {
        FindDataSetAt(at, atDb, atId);
        for (const auto& db : info->databases()) {
            const std::vector<ce::GeoId> drawn = info->dataSets(*db);
            for (const ce::GeoId& id : drawn) {
                // Both parts must agree, since an identifier is looked up within its own database.
                const bool here = db == atDb && id == atId;
                if (onlyAtPosition && !here) continue;
                std::shared_ptr<ce::DataSet> set;
                if (db->dataSet(id, set) != 0 || !set) continue;
                const ce::DataSetRecord& r = set->record();
                if (r.info.kind != 0 && r.info.kind != 189) continue;
                TMapLegendData d;
                d.databaseName = db->name();
                d.atPosition = here;
                d.usable = chartsupport::IsDatasetUsable(db.get(), id);
                d.displayedScale = init_.scale;
                if (full) {
                    d.safetyDepth = safetyDepth;
                    d.safetyContour = safetyContour;
                }
                // A record whose fill throws is dropped, as one whose fill fails.
                bool filled = false;
                try {
                    // Counts the data sets drawn from this database alone, before the filter on
                    // kind above. Short records ignore the flag.
                    const bool skipCoverage = drawn.size() == 1 || onlyAtPosition;
                    filled = full ? GetLegendInfo(d, *set, *info, *db, id, p, onlyAtPosition, skipCoverage)
                                  : FillLegendFromDataset(d, *set, &at);
                } catch (const std::exception& e) {
                    trace("GetLegendInfo", std::string("exception: ") + e.what());
                }
                if (!filled) continue;
                // The record at the position goes to the front; the others keep the order in which
                // they were scanned.
                if (here)
                    list->insert(list->begin(), std::move(d));
                else
                    list->push_back(std::move(d));
            }
        }
    } catch (const std::exception& e) {
        trace("GetLegendData", std::string("exception: ") + e.what());
    }
    return !list->empty();
}

bool MapView::GetLegendInfo(TMapLegendData& d, const ce::DataSet& set, const ce::DisplayList& shown, const ce::Database& db,
                            const ce::GeoId& id, const GeoPoint* p, bool onlyAtPosition, bool skipCoverage)
{
    const GeoPoint at = positionOr(p);
    // Must come before the computed legend: the cell name, edition, update number and dates set
    // here are then overwritten with the engine's.
    if (!FillLegendFromDataset(d, set, &at)) return false;
    ce::ChartLegendEntry e;
    if (ce::computeLegend(set, at, e) != 0) return false;
    d.cellName = e.cellName;
    d.legendText24 = e.sourceText;
    d.compilationScale = e.compilationScale;
    d.depthUnits = metresInsteadOfMeters(e.depthUnits);
    d.heightUnits = metresInsteadOfMeters(e.heightUnits);
    d.soundingDatum = e.soundingDatum;
    d.verticalDatum = e.verticalDatum;
    d.horizontalDatum = e.horizontalDatum;
    d.issueDate = e.issueDate;
    d.updateDate = e.updateDate;
    d.edition = e.edition;
    d.updateNumber = e.updateNumber;
    // The caller must have set atPosition beforehand. The fields in this block depend on the
    // position asked about, so records of other data sets keep them unset.
    if (d.atPosition) {
        // The compilation-scale meta object under the position tells the scale there.
        if (const uint32_t read = ReadCompilationScaleAt(&at); read != 0 && int64_t(read) != d.compilationScale)
            d.compilationScale = int32_t(read);
        d.quality = e.quality;
        d.positionAccuracy = PositionAccuracyText(e.positionAccuracy);
        d.magneticVariation = MagneticVariationText(e.variation, e.referenceYear, e.annualChange);
        // Without p, or with p at the view's centre, the text is "at centre".
        if (!onlyAtPosition) d.positionText = p && !(at == init_.center) ? "at own ship" : "at centre";
    }
    Variant contour;
    double c = -1.0;
    // Read for this one data set from the display list, while safetyContour is a single view
    // property copied into every full record. It is set only when both the read and the conversion
    // succeed.
    if (shown.dataSetValue(db, id, 1, contour) == 0 && contour.ToDouble(c) == 0) d.displayedSafetyContour = c;
    if (!skipCoverage)
        if (const std::shared_ptr<ce::ChartObject> coverage = coverageObjectOf(set)) {
            // The identifier is kept even when the bounds cannot be read; the rectangle is then
            // left alone.
            d.coverageGuid = coverage->id();
            if (GeoRect bounds{}; coverage->bounds(bounds) == 0) d.coverageRect = bounds;
        }
    return true;
}

bool MapView::FillLegendFromDataset(TMapLegendData& d, const ce::DataSet& set, const GeoPoint* p) const
{
    // The position only has to be present; its value goes into no field here.
    if (!ready() || !p) return false;
    const ce::DataSetRecord& r = set.record();
    d.dataType = r.info.agency;
    d.band = r.info.level;
    d.infoValue572 = r.info.word572;
    d.cellName = r.cellName;
    d.edition = r.info.edition;
    d.updateNumber = r.info.updateNumber;
    // A stored time of 0 is passed on as 0 without conversion, so a missing date does not turn
    // into a calendar date.
    d.issueDate = r.info.issueDate ? ce::oleDateFromFileTime(r.info.issueDate) : 0;
    d.updateDate = r.info.updateDate ? ce::oleDateFromFileTime(r.info.updateDate) : 0;
    d.attribute261Set = r.outdated != ce::kNotOutdated;
    d.attribute257Bit1 = (r.flags & 0x2) != 0;
    return true;
}

}  // namespace korvan::chartview
