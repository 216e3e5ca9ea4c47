/*
 * Searches a zone ahead of own ship for dangers on a background thread and collects the finds in
 * two lists. Run makes a Pass whenever its wait ends; Pass reads the view's inputs, searches if
 * the ship or the charts changed, and fills the lists under listLock_. The finds leave by two
 * ways: the owner is told the counts and can take the lists with GetDangerObjects, while Publish
 * copies the zone's set into shared data under that data's own lock. Both happen after listLock_
 * is released.
 */
#include "chartview/DangerCheckWorker.h"

#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include "chartsupport/PackedGeoDataSetIterator.h"
#include "chartview/MapView.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/store/Database.h"

namespace korvan::chartview {

using korvan::win::E_NOINTERFACE;
using korvan::win::HRESULT;
using korvan::win::S_OK;
using korvan::win::Variant;

namespace {

// View properties the check reads.
enum : int32_t { kPropSafetyContour = 1, kPropSafetyDepth = 7, kPropDateMode = 50, kPropDateFirst = 51, kPropDateLast = 52 };
// Safety contour properties the check sets.
enum : int32_t { kUseNavigationFilter = 1, kSafetyDepth = 2, kDateMode = 3, kDateFirst = 4, kDateLast = 5, kReserved = 6 };

// One metre in nautical miles, the least length of the zone.
constexpr double kMetreNm = 1.0 / 1852.0;

const Variant* property(const ce::PropertyTable& table, int32_t id)
{
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

// Success codes other than S_OK pass as well.
bool ok(HRESULT hr) { return hr >= 0; }

}  // namespace

// Builds a closed rectangle: p1 and p2 lie half a width to either side of the ship, p3 and p4 the
// zone's length ahead of them, and p1 is repeated to close the ring. At 12 knots and 600 seconds
// the length is 12 * 600 / 3600 = 2 miles.
std::vector<GeoPoint> DangerZone(const DangerCheckInputs& in)
{
    const double course = in.courseDeg * std::numbers::pi / 180.0;
    const double speed = std::max(in.speedKn, in.minSpeedKn);
    // A look-ahead of 1 counts as a tenth of a second. At 10 knots that gives about 0.00028 miles,
    // less than a metre, so the one-metre minimum below applies.
    const double hours = in.lookAheadSeconds == 1 ? 0.1 / 3600.0 : in.lookAheadSeconds / 3600.0;
    const double length = std::max(speed * hours, kMetreNm);
    GeoPoint p1, p2, p3, p4;
    ce::geo::DirPosComputation(in.position, p1, course + std::numbers::pi / 2, in.halfWidthNm);
    ce::geo::DirPosComputation(in.position, p2, course - std::numbers::pi / 2, in.halfWidthNm);
    ce::geo::DirPosComputation(p2, p3, course, length);
    ce::geo::DirPosComputation(p1, p4, course, length);
    return {p1, p2, p3, p4, p1};
}

void DangerCheckWorker::SetPeriod(int32_t ms)
{
    const bool changed = thread_.period() != ms;
    thread_.SetPeriod(ms);
    // Without the wake a thread in a long or endless wait would not take up the new period until
    // that wait ended.
    if (changed && thread_.running()) thread_.Wake();
}

void DangerCheckWorker::GetDangerObjects(DangerList& a, DangerList& b)
{
    std::lock_guard g(listLock_);
    // Taking the lists empties them, so each record is handed over once. lastTotal_ stays as it
    // is, which lets Pass still withdraw finds that the owner has already taken.
    a = std::exchange(dangerObjectList, {});
    b = std::exchange(dangerObjectList2, {});
}

void DangerCheckWorker::Run()
{
    // No position searched yet: the first pass with own ship searches even when the ship lies
    // still.
    lastPosition_.reset();
    lastCharts_.clear();
    emptyPasses_ = 0;
    lastTotal_ = 0;
    for (;;) {
        try {
            // Both objects serve all passes until one throws; they are then made afresh, so no
            // half-changed state is carried into the next try.
            ce::safety::SafetyNavigation navigation;
            auto contour = std::make_shared<ce::safety::SafetyContour>();
            while (thread_.WaitForWork()) Pass(navigation, contour);
            return;
        } catch (const std::exception& e) {
            // A check that cannot run says so as a check failure, and the next period tries
            // again from the start.
            view_.TraceFromWorker("DangerCheckThreadProc", e.what());
            PublishFailure();
            // Waiting before the retry keeps a lasting failure from spinning the thread; false
            // means that the thread is being stopped.
            if (!thread_.WaitForWork()) return;
        }
    }
}

void DangerCheckWorker::PublishFailure()
{
    ZoneDangerObjects set;
    set.bounds = ce::kWorldRect;
    set.checkFailure = true;
    size_t a = 0, b = 0;
    {
        std::lock_guard g(listLock_);
        TDangerObject failure;
        failure.classCode = kClassCheckFailure;
        failure.foundTime = DangerNow();
        dangerObjectList.clear();
        dangerObjectList2.assign(1, failure);
        // With position and charts forgotten, the next pass with own ship searches again even if
        // nothing has changed.
        lastPosition_.reset();
        lastCharts_.clear();
        lastTotal_ = dangerObjectList2.size();
        a = dangerObjectList.size();
        b = dangerObjectList2.size();
        RequestRedraw();
    }
    // The counts were copied under the lock, as the lists may be taken once it is released.
    Notify(a, b);
    Publish(set, true, false);
}

std::vector<DangerCheckWorker::ChartRevision> DangerCheckWorker::ChartRevisions(const std::vector<TMapViewDatabase>& databases)
{
    std::vector<ChartRevision> revisions;
    for (const TMapViewDatabase& entry : databases) {
        // The starting pair remains for an entry without a database, so the list still has one
        // element per entry.
        ce::ContentRevision revision{-1, -1};
        if (entry.database) entry.database->contentRevision(revision);
        revisions.push_back({entry.database.get(), revision});
    }
    return revisions;
}

// Carries the view's settings over to the search and goes on after a failed step, so that as much
// as possible is configured. The result is false if any step failed.
bool DangerCheckWorker::Configure(ce::safety::SafetyNavigation& navigation,
                                  const std::shared_ptr<ce::safety::SafetyContour>& shared, const DangerCheckInputs& in,
                                  ZoneDangerObjects& set)
{
    ce::safety::SafetyContour& contour = *shared;
    bool good = ok(navigation.setQueryFilter(shared));
    // With good as the last operand, an earlier failure is remembered but does not keep this step
    // from being tried.
    good = ok(contour.setProperty(kUseNavigationFilter, Variant(int32_t(1)))) && ok(navigation.setNavigationFilter(shared)) && good;
    double safetyContour = 0;
    const Variant* v = property(in.properties, kPropSafetyContour);
    if (v && v->ToDouble(safetyContour) == S_OK) {
        contour.setSafetyContour(safetyContour);
        // The set takes the safety contour's value; the safety depth property goes to the contour
        // object alone.
        set.safetyDepth = safetyContour;
    } else {
        good = false;
    }
    contour.setShipHeight(double(in.shipHeightMetres));
    v = property(in.properties, kPropSafetyDepth);
    good = v && ok(contour.setProperty(kSafetyDepth, *v)) && good;
    good = ok(contour.setProperty(kReserved, Variant(int32_t(0)))) && good;
    for (auto [from, to] : {std::pair{kPropDateFirst, kDateFirst}, {kPropDateLast, kDateLast}, {kPropDateMode, kDateMode}}) {
        v = property(in.properties, from);
        good = v && ok(contour.setProperty(to, *v)) && good;
    }
    return good;
}

// Runs with listLock_ held by Pass and adds to both lists directly. A failure is noted in
// `failed`, and the finds of the other databases stay.
void DangerCheckWorker::Search(ce::safety::SafetyNavigation& navigation, const DangerCheckInputs& in,
                               ZoneDangerObjects& set, bool& failed, double now)
{
    for (const TMapViewDatabase& entry : in.databases) {
        // A stop is noticed between databases, so StopThread may have to wait for the one being
        // searched.
        if (!thread_.running()) return;
        const DangerDatabase db = DangerDatabase::Named(entry.name);
        if ((db.nonEnc && in.excludeNonEnc) || !entry.database) continue;
        // Whatever throws while one database is searched is a failure of the check; the other
        // databases are searched still.
        try {
            if (!ok(navigation.setDatabase(entry.database))) {
                failed = true;
                continue;
            }
            std::shared_ptr<ce::safety::SafetyResults> results;
            const HRESULT hr = navigation.run(results);
            // This code passes the database over without counting as a failure of the check.
            if (hr == E_NOINTERFACE) continue;
            if (!ok(hr) || !results) {
                failed = true;
                continue;
            }
            // An exception here ends the reading of this database's results, but the records
            // already added stay and the data sets used are still noted below.
            try {
                TDangerObject record;
                for (std::shared_ptr<ce::safety::SafetyResultItem> item; results->next(item) == S_OK;) {
                    switch (ClassifyDangerItem(*item, db, set, in.shipHeightMetres, now, record)) {
                    case DangerListChoice::A: AddDangerRecord(dangerObjectList, std::move(record), in.keepTimeSeconds, true, now); break;
                    case DangerListChoice::B: AddDangerRecord(dangerObjectList2, std::move(record), in.keepTimeSeconds, false, now); break;
                    case DangerListChoice::None: break;
                    }
                }
            } catch (const std::exception& e) {
                view_.TraceFromWorker("DangerCheckThreadProc", entry.name + ": " + e.what());
                failed = true;
            }
            std::shared_ptr<ce::DataSetIterator> used;
            if (navigation.dataSetsUsed(used) == S_OK && used)
                set.dataSetsUsed[entry.database.get()] = chartsupport::PackGeoDataSetIterator(*used);
            else
                failed = true;
        } catch (const std::exception& e) {
            view_.TraceFromWorker("DangerCheckThreadProc", entry.name + ": " + e.what());
            failed = true;
        }
    }
}

void DangerCheckWorker::Pass(ce::safety::SafetyNavigation& navigation, const std::shared_ptr<ce::safety::SafetyContour>& contour)
{
    ZoneDangerObjects set;
    set.bounds = ce::kWorldRect;
    bool searched = false, withdrawn = false;
    std::optional<std::pair<size_t, size_t>> counts;  // told to the owner after the lock
    // Read before listLock_ is taken, so that gathering the inputs does not hold up a caller of
    // GetDangerObjects.
    const DangerCheckInputs in = view_.DangerCheckInput();
    {
        std::lock_guard g(listLock_);
        // A paused thread waits without a time limit but can still be woken, so the pause has to
        // be tested here too.
        const bool paused = thread_.period() == -1;
        // The coordinates are compared exactly. A new course or speed does not count as movement;
        // the next search takes it up.
        const bool moved = !lastPosition_ || !(in.position.lon == lastPosition_->lon && in.position.lat == lastPosition_->lat);
        // A ship lying still is searched again when its charts changed: an object deleted,
        // added or moved, a chart loaded or taken out.
        std::vector<ChartRevision> charts = ChartRevisions(in.databases);
        const bool chartsChanged = charts != lastCharts_;
        if (!paused && in.ownShip && (moved || chartsChanged)) {
            // Stored when a search runs, not before: a chart change that comes during a pause is
            // still seen as a change afterwards.
            lastCharts_ = std::move(charts);
            searched = true;
            const double now = DangerNow();
            TDangerObject failure;
            failure.classCode = kClassCheckFailure;
            failure.foundTime = now;
            // Old finds are dropped before the search according to the keep time: all of them at 0
            // or less, those that have reached their age below 60 seconds, and none here from 60
            // seconds on. Found times are in days, so 30 seconds become 30 / 86400, about 0.00035.
            if (in.keepTimeSeconds <= 0) {
                dangerObjectList.clear();
                dangerObjectList2.clear();
            } else if (in.keepTimeSeconds < 60) {
                const double keepDays = in.keepTimeSeconds / 86400.0;
                for (DangerList* list : {&dangerObjectList, &dangerObjectList2})
                    std::erase_if(*list, [&](const TDangerObject& r) { return now - r.foundTime >= keepDays; });
            }
            bool failed = false;
            try {
                failed = !Configure(navigation, contour, in, set);
            } catch (const std::exception& e) {
                // The check runs with what was configured; its result says it failed.
                view_.TraceFromWorker("DangerCheckThreadProc", std::string("configuration: ") + e.what());
                failed = true;
            }
            // Set before the search, so a search that reports a failure is not repeated until the
            // ship moves or the charts change. An exception that reaches Run clears it again.
            lastPosition_ = in.position;
            const std::vector<GeoPoint> zone = DangerZone(in);
            ce::geo::TGeoPolygone polygon;
            for (const GeoPoint& p : zone) polygon.add(p);
            if (!ok(navigation.setArea(polygon))) failed = true;
            set.SetCheckGeometry(zone);
            Search(navigation, in, set, failed, now);
            // The failure record joins whatever was found, so a partly failed check still shows
            // its finds.
            if (failed) {
                dangerObjectList2.push_back(failure);
                set.checkFailure = true;
            }
            // The period is asked again because the check may have been paused or stopped during
            // the search; its finds are then dropped and the owner is told two zeros.
            if (thread_.period() == -1 || !thread_.running()) {
                dangerObjectList.clear();
                dangerObjectList2.clear();
            }
            RequestRedraw();
            lastTotal_ = dangerObjectList.size() + dangerObjectList2.size();
            counts = std::pair(dangerObjectList.size(), dangerObjectList2.size());
        } else if (!in.ownShip && lastTotal_ > 0) {
            // Own ship is gone, so the earlier finds are withdrawn. Setting lastTotal_ to 0 keeps
            // the following passes from doing it again.
            withdrawn = true;
            lastTotal_ = 0;
            dangerObjectList.clear();
            dangerObjectList2.clear();
            RequestRedraw();
            counts = std::pair(size_t(0), size_t(0));
        }
        try {
            // Done after every pass, searched or not. An exception is caught here because in Run
            // it would replace this pass's lists with a failure record.
            navigation.reset();
        } catch (const std::exception& e) {
            view_.TraceFromWorker("DangerCheckThreadProc", std::string("reset: ") + e.what());
        }
    }
    // The owner may take the lists from inside its callback.
    if (counts) Notify(counts->first, counts->second);
    Publish(set, searched, withdrawn);
}

// Holds back an empty search once, so that a single pass without finds does not wipe the shared
// set. After a search with finds, a first empty one is dropped and the next set is published
// whatever it holds. A withdrawal is no search and goes out at once.
void DangerCheckWorker::Publish(ZoneDangerObjects& set, bool searched, bool withdrawn)
{
    if (!searched && !withdrawn && !set.checkFailure) return;
    if (emptyPasses_ >= 1) {
        emptyPasses_ = 0;
    } else if (searched && set.first.empty() && set.second.empty()) {
        emptyPasses_ = 1;
        return;
    }
    MapAGNDData& shared = zoneDangerObjects();
    std::lock_guard g(shared.danger_cs);
    ZoneDangerObjects::Assign(set, shared.set);
}

void DangerCheckWorker::RequestRedraw()
{
    // Queued to the thread of context_, so the worker does not wait for the view and may call this
    // with listLock_ held. Qt drops the call if context_ is destroyed first; the view is captured
    // by reference and must still exist when the call runs.
    QMetaObject::invokeMethod(context_.get(), [&view = view_] {
        view.BeginUpdate();
        view.EndUpdate();
    }, Qt::QueuedConnection);
}

void DangerCheckWorker::Notify(size_t a, size_t b)
{
    view_.NotifyOwner(kNotifyDangerResults, int32_t(a), int32_t(b));
}

}  // namespace korvan::chartview
