// The tide ports of the chart databases: collected from a database's tide port data sets when it
// is opened, and the port nearest to a position found with its name and the tidal calculator's
// answer there, for the tide window.

#include <chrono>
#include <cmath>
#include <limits>

#include "chartmanager/MapManager.h"
#include "chartsupport/ChartDatabaseNames.h"
#include "chartview/MapView.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "outside/chartengine/tide/TidalCalculator.h"
#include "outside/chartengine/tide/TideTime.h"

namespace korvan::chartmanager {

namespace {

using korvan::win::HRESULT;

constexpr int32_t kTidePortDataSetKind = kLayerTidePorts;
constexpr int32_t kAttrObjectName = 116;  // OBJNAM
constexpr uint32_t kGeometryPoint = 1;
constexpr int32_t kGmt = 1;

// An object yields its own position only when its metrics can be read, decode as geometry and are
// of the point kind; otherwise a default-constructed GeoPoint is returned.
ce::GeoPoint pointOf(const ce::ChartObject& object)
{
    std::vector<uint8_t> metrics;
    ce::ObjectGeometry geometry;
    if (object.metrics(metrics) == korvan::win::S_OK && ce::readGeometry(metrics, geometry) && geometry.kind == kGeometryPoint)
        return geometry.point;
    return {};
}

bool isTidePort(const std::shared_ptr<ce::ChartObject>& object)
{
    // The pointer is tested before the class code, so callers may pass an empty pointer and get
    // false.
    return object && object->classCode() == ce::tide::kClassTidePort;
}

}  // namespace

// Linear search over the ellipsoid distance to each port. The result points into the given vector,
// so it holds only while that vector is unchanged; an empty vector gives null.
const TMapTidePort* NearestTidePort(const std::vector<TMapTidePort>& ports, const ce::GeoPoint& position)
{
    const TMapTidePort* nearest = nullptr;
    double smallest = std::numeric_limits<double>::max();
    for (const TMapTidePort& port : ports) {
        double distance = 0;
        ce::geo::InvPosComputation(position, port.position, &distance, nullptr, ce::geo::kModeEllipsoid);
        // With <=, the later of two equally distant ports wins.
        if (distance <= smallest) {
            smallest = distance;
            nearest = &port;
        }
    }
    return nearest;
}

// Keeps the order of databases_, which matters because FindTidePort asks only the first entry.
// Entries without an open database are skipped.
std::vector<std::shared_ptr<ce::Database>> MapManager::chartDatabases() const
{
    std::vector<std::shared_ptr<ce::Database>> out;
    for (const TMapGeoDatabase& db : databases_)
        if (db.database && chartsupport::IsCMapChartDatabase(db.name)) out.push_back(db.database);
    return out;
}

// Appends to tidePorts_ without clearing it, so ports of several databases collect in one list. A
// failing data set ends the walk, but ports added from earlier sets stay. A database without tide
// port sets gives S_OK.
HRESULT MapManager::LoadTidePorts(const std::shared_ptr<ce::Database>& database)
{
    if (!database) return korvan::win::E_INVALIDARG;
    HRESULT last = korvan::win::S_OK;
    for (const ce::DataSetRecord& set : database->loadDataSets()) {
        if (set.info.kind != kTidePortDataSetKind) continue;
        std::vector<std::shared_ptr<ce::ChartObject>> objects;
        last = database->objectsOfClasses(set.id, {ce::tide::kClassTidePort}, objects);
        if (last < 0) return last;
        for (const auto& object : objects)
            if (isTidePort(object)) tidePorts_.push_back({pointOf(*object), object->id(), false});
    }
    return last;
}

// Returns 1 with all three outputs written, or 0 with none of them touched: the results are
// gathered in locals and copied out at the end.
int32_t MapManager::FindTidePort(const ce::GeoPoint& position, ce::GeoId* key, std::string* name, double* heightMetres)
{
    if (tidePorts_.empty() || !key || !name || !heightMetres || !tidalHlw_ || databases_.empty()) return 0;
    const TMapTidePort* nearest = NearestTidePort(tidePorts_, position);
    // The main view's display date; the program's clock while none is set. The calculator is told
    // its times are GMT, so the clock is read in UTC, not in the station's local time.
    double when = korvan::win::OleDateFromTime(std::chrono::system_clock::now());
    // A display date of 0 counts as not set. If several main views have a date, the last one in
    // views_ decides.
    for (const MapView* view : views_)
        if (view->viewKind() == chartview::kMainView && view->displayDate2() != 0) when = view->displayDate2();
    const auto day = korvan::win::DecodeOleDate(std::floor(when));
    if (!day) return 0;
    // The whole part of the OLE date is the day and the fraction is the time: 45000.75 gives day
    // 45000 and hour 18.0.
    const double hourOfDay = (when - std::floor(when)) * 24.0;
    if (tidalHlw_->setInputTimeGmtStatus(kGmt) < 0 || tidalHlw_->setOutputTimeGmtStatus(kGmt) < 0 ||
        tidalHlw_->setDateTime(day->year, day->month, day->day, hourOfDay) < 0)
        return 0;
    // Only the first chart database is asked.
    const std::vector<std::shared_ptr<ce::Database>> charts = chartDatabases();
    std::shared_ptr<ce::ChartObject> object;
    if (charts.empty() || charts.front()->findObject(nearest->key, object) != korvan::win::S_OK || !isTidePort(object)) return 0;
    korvan::win::Variant value;
    if (object->attribute(kAttrObjectName, value) != korvan::win::S_OK) return 0;
    std::string portName;
    if (const std::string* text = value.Get<std::string>()) portName = *text;
    else if (int32_t number = 0; value.ToInt32(number) == korvan::win::S_OK) portName = std::to_string(number);
    else return 0;
    double height = 0;
    // The calculator already has its time by now; the port must be set before the height is read,
    // since getHeight takes no port itself.
    if (tidalHlw_->setGeoObject(object) < 0 || tidalHlw_->getHeight(height) < 0) return 0;
    *name = portName;
    *key = nearest->key;
    *heightMetres = height;
    return 1;
}

int32_t MapManager::GetTidePortData(const ce::GeoId* key, std::shared_ptr<ce::ChartObject>* out) const
{
    if (!key || !out || tidePorts_.empty() || databases_.empty()) return 0;
    // The first database that knows the key decides: if its object is not a tide port, the search
    // ends with 0 and later databases are not tried.
    for (const std::shared_ptr<ce::Database>& database : chartDatabases()) {
        std::shared_ptr<ce::ChartObject> object;
        if (database->findObject(*key, object) != korvan::win::S_OK || !object) continue;
        if (!isTidePort(object)) return 0;
        *out = std::move(object);
        return 1;
    }
    return 0;
}

}  // namespace korvan::chartmanager
