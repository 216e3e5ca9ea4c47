// The chart manager's answers about the chart data for windows outside the chart view: piracy
// incidents and note, the object class dictionary, the open databases and objects by key.

#include <algorithm>
#include <charconv>

#include "chartmanager/MapManager.h"
#include "chartsupport/ChartDatabaseNames.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/Dictionary.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "outside/chartengine/store/PiracyCodes.h"

namespace korvan::chartmanager {

namespace {

using korvan::win::HRESULT;
using korvan::win::Variant;

// Upper bound of piracyAreas_: ScanPiracyData stops adding incidents once the list holds 1000.
constexpr size_t kMaxPiracyAreas = 1000;
// Incident kinds run from 0 to this value; incidentOf turns a higher one into 0.
constexpr uint32_t kLastIncidentKind = 8;
constexpr size_t kAcronymChars = 9;
constexpr size_t kDescriptionChars = 99;
constexpr uint32_t kGeometryPoint = 1;


// Gives an empty string both when the object lacks the attribute and when its value is not text,
// so a caller cannot tell these cases from an attribute that is present but empty.
std::string textAttribute(const ce::ChartObject& object, int32_t code)
{
    Variant v;
    if (object.attribute(code, v) != korvan::win::S_OK) return {};
    const std::string* text = v.Get<std::string>();
    return text ? *text : std::string();
}

// A date attribute: an OLE date, a day number, or an S-57 date text "CCYYMMDD".
bool dateAttribute(const ce::ChartObject& object, int32_t code, double& out)
{
    // On failure out keeps the value it had; incidentOf relies on this when it tries two
    // attributes for the same field.
    Variant v;
    if (object.attribute(code, v) != korvan::win::S_OK) return false;
    if (const auto* d = v.Get<korvan::win::OleDate>()) return out = d->days, true;
    if (const auto* d = v.Get<double>()) return out = *d, true;
    const std::string* text = v.Get<std::string>();
    // Text longer than eight characters is accepted, but what follows the eighth is ignored.
    if (!text || text->size() < 8) return false;
    int ymd = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + 8, ymd);
    // Parsing stops at the first character that is no digit, so "2024-03-" ends early and is
    // refused here.
    if (ec != std::errc() || end != text->data() + 8) return false;
    // "20240315" is read as 20240315: divided by 10000 it gives the year 2024, 202403 modulo 100
    // the month 3, and the remainder modulo 100 the day 15.
    const auto date = korvan::win::EncodeOleDate({ymd / 10000, ymd / 100 % 100, ymd % 100});
    if (!date) return false;
    out = *date;
    return true;
}

// Builds the record field by field, and an attribute that is missing leaves its field at the
// default. Both the scan and GetPiracyInfo use it, so an incident looks the same from either.
TMapPiracy incidentOf(const ce::ChartObject& object)
{
    TMapPiracy p;
    p.key = object.id();
    std::vector<uint8_t> metrics;
    ce::ObjectGeometry geometry;
    // The position is taken only from point geometry; with unreadable metrics or another geometry
    // the incident is still returned, with its position unset.
    if (object.metrics(metrics) == korvan::win::S_OK && ce::readGeometry(metrics, geometry) && geometry.kind == kGeometryPoint)
        p.position = geometry.point;
    Variant kind;
    int32_t k = 0;
    if (object.attribute(ce::kPiracyAttrType, kind) == korvan::win::S_OK && kind.ToInt32(k) >= 0) {
        // The kind sits in the low 16 bits: 0x10003 gives 3, while 9 lies above the last kind and
        // becomes 0.
        const uint32_t low = uint32_t(k) & 0xFFFF;
        p.kind = low <= kLastIncidentKind ? low : 0;
    }
    dateAttribute(object, ce::kPiracyAttrDate, p.time);
    // Read after the plain date so that a date with time replaces it; if this attribute is
    // missing, the plain date stays.
    dateAttribute(object, ce::kPiracyAttrDateTime, p.time);
    p.vesselName = textAttribute(object, ce::kPiracyAttrVesselName);
    p.vesselType = textAttribute(object, ce::kPiracyAttrVesselType);
    p.flagState = textAttribute(object, ce::kPiracyAttrFlagState);
    p.reference = textAttribute(object, ce::kPiracyAttrReference);
    p.description = textAttribute(object, ce::kPiracyAttrDescription);
    return p;
}

}  // namespace

HRESULT MapManager::ScanPiracyData(const std::shared_ptr<ce::Database>& database)
{
    // Checked before the list is cleared, so a null database leaves the previous incidents in
    // place.
    if (!database) return korvan::win::E_INVALIDARG;
    piracyAreas_.clear();
    HRESULT last = korvan::win::S_OK;
    for (const ce::DataSetRecord& set : database->loadDataSets()) {
        if (set.info.kind != ce::kDataSetKindPiracy) continue;
        std::vector<std::shared_ptr<ce::ChartObject>> objects;
        last = database->objectsOfClasses(set.id, {ce::kClassPiracyIncident, ce::kClassPiracyNote}, objects);
        // A failed read ends the scan at once, and the incidents gathered from earlier data sets
        // remain in the list.
        if (last < 0) return last;
        for (const auto& object : objects) {
            if (piracyAreas_.size() > kMaxPiracyAreas) break;
            if (object->classCode() == ce::kClassPiracyNote) {
                // The first note with text wins; later notes do not replace it.
                if (piracyInfoText_.empty()) piracyInfoText_ = textAttribute(*object, ce::kPiracyAttrDescription);
            } else if (piracyAreas_.size() < kMaxPiracyAreas) {
                // Once the list is full, further incidents are dropped while notes are still
                // looked at.
                piracyAreas_.push_back(incidentOf(*object));
            }
        }
    }
    return last;
}

HRESULT MapManager::GetPiracyInfo(const std::vector<ce::GeoId>* keys, std::vector<TMapPiracy>* out) const
{
    if (!keys || !out) return korvan::win::E_INVALIDARG;
    std::shared_ptr<ce::Database> database;
    // An empty piracyDatabase_ matches nothing, so the call then ends with E_UNEXPECTED.
    for (const TMapGeoDatabase& db : databases_)
        if (db.name == piracyDatabase_ && !piracyDatabase_.empty()) database = db.database;
    if (!database) return korvan::win::E_UNEXPECTED;
    for (const ce::GeoId& key : *keys) {
        std::shared_ptr<ce::ChartObject> object;
        // Keys that are not found or belong to another class are skipped, so out can be shorter
        // than keys; match the results by their key, not by position.
        if (database->findObject(key, object) != korvan::win::S_OK || !object || object->classCode() != ce::kClassPiracyIncident) continue;
        out->push_back(incidentOf(*object));
    }
    return out->empty() ? korvan::win::S_FALSE : korvan::win::S_OK;
}

bool MapManager::GetObjectClassAcronyms(std::vector<TMapAcronym>* out) const
{
    // The dictionary of the first database answers for the whole manager.
    if (!initialised_ || databases_.empty() || !out || !databases_.front().database) return false;
    const auto dictionary = databases_.front().database->dictionary();
    if (!dictionary) return false;
    // Longer texts are cut to 9 characters for the acronym and 99 for the name.
    for (const ce::ObjectClassInfo& c : dictionary->classes())
        out->push_back({c.code, c.acronym.substr(0, kAcronymChars), c.name.substr(0, kDescriptionChars)});
    return !out->empty();
}

std::string MapManager::GetDatabaseNames() const
{
    if (!initialised_) return {};
    std::vector<std::string> names;
    for (const TMapGeoDatabase& db : databases_)
        if (db.database) names.push_back(db.name);
    std::sort(names.begin(), names.end());
    std::string out;
    // Each name is followed by a semicolon, the last one too: databases "B" and "A" give "A;B;".
    for (const std::string& name : names) out += name + ";";
    return out;
}

// Returns 1 for the first chart database, in the order of databases_, that knows the key, and 0 if
// none does; databases whose names are not those of chart databases are passed over.
int32_t MapManager::GetChartObject(const ce::GeoId* key, std::shared_ptr<ce::ChartObject>* out) const
{
    if (!key || !out || databases_.empty()) return 0;
    for (const TMapGeoDatabase& db : databases_) {
        if (!db.database || !chartsupport::IsCMapChartDatabase(db.name)) continue;
        if (db.database->findObject(*key, *out) == korvan::win::S_OK && *out) return 1;
    }
    return 0;
}

}  // namespace korvan::chartmanager
