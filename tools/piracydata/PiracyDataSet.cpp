#include "tools/piracydata/PiracyDataSet.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CellWriter.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "outside/chartengine/store/PiracyCodes.h"

namespace korvan::piracydata {

namespace {

using korvan::win::Variant;

constexpr int32_t kPrimitivePoint = 1;
constexpr int32_t kPrimitiveNone = 0;
constexpr uint16_t kEdition = 1;

void AddText(std::vector<ce::AttributeValue>& to, int32_t code, const std::string& text)
{
    if (!text.empty()) to.push_back({code, Variant(text)});
}

ce::ObjectRecord IncidentRecord(const PiracyIncident& incident, uint32_t number, const ce::DataSetRecord& set)
{
    ce::ObjectRecord o;
    o.id = ce::makeObjectId(0, number, 0, set.cellName);
    o.dataSet = set.id;
    o.classCode = ce::kClassPiracyIncident;
    o.recordId = number;
    if (incident.latDeg && incident.lonDeg) {
        const ce::GeoPoint p{ce::geo::deg2nrm(*incident.lonDeg), ce::geo::latDeg2nrm(*incident.latDeg)};
        o.primitive = kPrimitivePoint;
        o.metrics = ce::packPointMetrics(p);
        o.bounds = {p.lon, p.lat, p.lon, p.lat};
    } else {
        o.primitive = kPrimitiveNone;
        o.bounds = set.info.bounds;
    }
    if (incident.date) {
        o.attributes.push_back({ce::kPiracyAttrDate, Variant(std::floor(*incident.date))});
        o.attributes.push_back({ce::kPiracyAttrDateTime, Variant(*incident.date)});
    }
    o.attributes.push_back({ce::kPiracyAttrType, Variant(incident.type)});
    AddText(o.attributes, ce::kPiracyAttrVesselName, incident.vesselName);
    AddText(o.attributes, ce::kPiracyAttrVesselType, incident.vesselType);
    AddText(o.attributes, ce::kPiracyAttrFlagState, incident.flagState);
    AddText(o.attributes, ce::kPiracyAttrReference, incident.reference);
    AddText(o.attributes, ce::kPiracyAttrDescription, incident.description);
    return o;
}

ce::GeoRect BoundsOf(const PiracyData& data)
{
    bool any = false;
    ce::GeoRect r{};
    for (const PiracyIncident& i : data.incidents) {
        if (!i.latDeg || !i.lonDeg) continue;
        const int32_t lon = ce::geo::deg2nrm(*i.lonDeg), lat = ce::geo::latDeg2nrm(*i.latDeg);
        if (!any) r = {lon, lat, lon, lat};
        r = {std::min(r.west, lon), std::min(r.south, lat), std::max(r.east, lon), std::max(r.north, lat)};
        any = true;
    }
    return r;
}

}  // namespace

bool WritePiracyDataSet(ce::Database& db, const PiracyData& data, std::string& error)
{
    ce::DataSetRecord set;
    set.cellName = data.cell;
    set.id = ce::makeDataSetId(0, data.cell);
    set.info.bounds = BoundsOf(data);
    set.info.edition = kEdition;
    set.info.kind = ce::kDataSetKindPiracy;
    set.info.issueDate = ce::fileTimeFromOleDate(win::OleDateFromTime(std::chrono::system_clock::now()));
    set.info.updateDate = set.info.issueDate;
    ce::setRecordName(set.info, data.name);

    std::vector<ce::ObjectRecord> objects;
    for (size_t i = 0; i < data.incidents.size(); ++i) objects.push_back(IncidentRecord(data.incidents[i], uint32_t(i + 1), set));
    if (!data.note.empty()) {
        ce::ObjectRecord note;
        note.id = ce::makeObjectId(0, uint32_t(data.incidents.size() + 1), 0, set.cellName);
        note.dataSet = set.id;
        note.classCode = ce::kClassPiracyNote;
        note.bounds = set.info.bounds;
        note.attributes.push_back({ce::kPiracyAttrDescription, Variant(data.note)});
        objects.push_back(std::move(note));
    }

    ce::Database::Batch batch(db);
    const auto removeOlder = [&db](const ce::DataSetRecord& dataSet) {
        std::shared_ptr<ce::DataSetIterator> it;
        if (korvan::win::FAILED(db.dataSets(it)) || !it) throw std::runtime_error("cannot list the data sets");
        std::vector<ce::GeoId> older;
        ce::GeoId id;
        uint32_t got = 0;
        while (it->nextIds(1, &id, &got) == korvan::win::S_OK)
            if (ce::cellNameOf(id) == dataSet.cellName) older.push_back(id);
        for (const ce::GeoId& o : older)
            if (korvan::win::FAILED(db.removeDataSet(o))) throw std::runtime_error("cannot remove the older " + dataSet.cellName);
    };
    {
        ce::import::CellWriter writer(db, removeOlder, [] { return false; });
        writer.add(set, objects);
        if (!writer.finish(error)) return false;
    }
    if (korvan::win::FAILED(db.addDataSet(set))) return error = "cannot store the data set " + set.cellName, false;
    if (korvan::win::FAILED(batch.commit())) return error = "cannot store " + set.cellName, false;
    return true;
}

}  // namespace korvan::piracydata
