#include "chartview/RouteCheck.h"

#include "chartview/DangerCheckWorker.h"
#include "chartview/MapView.h"

namespace korvan::chartview {

using korvan::win::E_NOINTERFACE;
using korvan::win::HRESULT;
using korvan::win::S_OK;
using korvan::win::Variant;

namespace {

// View properties the check reads, and the safety contour properties it sets.
enum : int32_t { kPropSafetyContour = 1, kPropSafetyDepth = 7, kPropDateMode = 50, kPropDateFirst = 51, kPropDateLast = 52 };
enum : int32_t { kUseNavigationFilter = 1, kSafetyDepth = 2, kDateMode = 3, kDateFirst = 4, kDateLast = 5, kReserved = 6 };
// Classes of the contour test that are listed with list B.
constexpr int32_t kClassFerryRoute = 53, kClassTerritorialSea = 135, kClassSounding = 129;

bool ok(HRESULT hr) { return hr >= 0; }

const Variant* property(const ce::PropertyTable& table, int32_t id)
{
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

TDangerObject pieceRecord(int32_t legIndex, int32_t partNumber, double now)
{
    TDangerObject r;
    r.foundTime = now;
    r.legIndex = legIndex;
    r.partNumber = partNumber;
    r.turnArea = partNumber == 0;
    return r;
}

// The map of a route without findings, shared by every such route.
const std::shared_ptr<const RouteFindingMap>& NoFindings()
{
    static const auto none = std::make_shared<const RouteFindingMap>();
    return none;
}

}  // namespace

// ---- Operations of the view (main thread) -------------------------------------------------------

RouteCheck::RouteCheck(MapView& view) : view_(view), route1_(NoFindings()), route2_(NoFindings()) {}

void RouteCheck::ClearRouteCheckLegs()
{
    if (!view_.initialized()) return;
    std::lock_guard g(legLock_);
    legs_.clear();
}

int32_t RouteCheck::AddRouteCheckLeg(const TRouteCheckLeg* leg)
{
    if (!view_.initialized() || !leg) return 1;
    std::lock_guard g(legLock_);
    legs_.push_back(*leg);
    return 0;
}

int32_t RouteCheck::StartRouteCheck(bool route1)
{
    if (!view_.initialized()) return 1;
    ClearRouteCheckResults(route1 ? 1 : 2);
    primary_ = route1;
    int32_t result = 0;
    if (!thread_.running())
        result = thread_.StartThread([this] { Run(); }) ? 1 : 0;  // its event starts set: the first pass runs at once
    else
        thread_.Wake();
    Redraw();
    return result;
}

int32_t RouteCheck::TakeRouteCheckResults(DangerList* a, DangerList* b)
{
    if (!view_.initialized() || !a || !b) return 1;
    std::lock_guard g(resultLock_);
    a->clear();
    b->clear();
    std::swap(*a, listA_);
    std::swap(*b, listB_);
    return 0;
}

void RouteCheck::ClearRouteCheckResults(int32_t which)
{
    if (!view_.initialized()) return;
    {
        std::lock_guard g(mapLock_);
        const bool second = which == 2 || (which != 1 && shownRoute_ == 2);
        (second ? route2_ : route1_) = NoFindings();
    }
    Redraw();
}

void RouteCheck::SetCheckedRoute(int32_t route)
{
    const int32_t shown = route < 2 ? 1 : 2;
    if (shownRoute_.exchange(shown) != shown) Redraw();
}

void RouteCheck::SetShowBothRouteChecks(bool on)
{
    if (showBoth_.exchange(on) != on) Redraw();
}

void RouteCheck::SwapRouteCheckResults()
{
    if (!view_.initialized()) return;
    {
        std::lock_guard g(mapLock_);
        std::swap(route1_, route2_);
    }
    Redraw();
}

std::array<std::shared_ptr<const RouteFindingMap>, 2> RouteCheck::ShownFindings() const
{
    std::lock_guard g(mapLock_);
    if (showBoth_) return {route1_, route2_};
    return {shownRoute_ == 2 ? route2_ : route1_, nullptr};
}

std::shared_ptr<const ZoneDangerObjects> RouteCheck::FindingOf(int32_t route, int32_t legIndex, int32_t partNumber) const
{
    std::lock_guard g(mapLock_);
    const RouteFindingMap& map = *(route == 2 ? route2_ : route1_);
    const auto leg = map.find(legIndex);
    if (leg == map.end()) return nullptr;
    const auto part = leg->second.find(partNumber);
    return part == leg->second.end() ? nullptr : part->second;
}

void RouteCheck::Redraw()
{
    view_.BeginUpdate();
    view_.EndUpdate();
}

// ---- The worker ---------------------------------------------------------------------------------

void RouteCheck::Run()
{
    try {
        ce::safety::SafetyNavigation navigation;
        auto contour = std::make_shared<ce::safety::SafetyContour>();
        while (thread_.WaitForRequest()) {
            std::vector<TRouteCheckLeg> legs;
            {
                std::lock_guard g(legLock_);
                legs.swap(legs_);
            }
            if (legs.empty()) {
                EmptyPass();
                continue;
            }
            double safetyValue = 0;
            if (!Configure(navigation, contour, safetyValue)) {
                view_.TraceFromWorker("RouteCheckWorker", "the safety check could not be configured");
                return;
            }
            RouteFindingMap findings;
            found_.clear();
            for (const TRouteCheckLeg& leg : legs)
                if (!CheckPiece(navigation, leg, safetyValue, findings)) return;
            navigation.reset();
            found_.clear();
            size_t total = 0, a = 0, b = 0;
            {
                std::lock_guard g(resultLock_);
                OrderRouteCheckResults(listA_, listB_);
                a = listA_.size();
                b = listB_.size();
                total = a + b;
            }
            if (total > kMaxHighlightedRouteResults) view_.SetRouteHighlightFlags(0);
            {
                std::lock_guard g(mapLock_);
                (primary_ ? route1_ : route2_) = std::make_shared<const RouteFindingMap>(std::move(findings));
            }
            view_.NotifyOwner(kNotifyRouteCheckResults, int32_t(a), int32_t(b));
        }
    } catch (const std::exception& e) {
        view_.TraceFromWorker("RouteCheckWorker", e.what());
    }
}

void RouteCheck::EmptyPass()
{
    {
        std::lock_guard g(resultLock_);
        listA_.clear();
        listB_.clear();
    }
    {
        std::lock_guard g(mapLock_);
        (primary_ ? route1_ : route2_) = NoFindings();
    }
    view_.NotifyOwner(kNotifyRouteCheckResults, 0, 0);
}

bool RouteCheck::Configure(ce::safety::SafetyNavigation& navigation, const std::shared_ptr<ce::safety::SafetyContour>& contour,
                           double& safetyValue)
{
    const DangerCheckInputs in = view_.DangerCheckInput();
    databases_ = in.databases;
    excludeNonEnc_ = in.excludeNonEnc;
    shipHeight_ = in.shipHeightMetres;
    if (!ok(navigation.setQueryFilter(contour))) return false;
    if (ok(contour->setProperty(kUseNavigationFilter, Variant(int32_t(1))))) navigation.setNavigationFilter(contour);
    const Variant* value = property(in.properties, noAlarm_ ? kPropSafetyDepth : kPropSafetyContour);
    if (!value || value->ToDouble(safetyValue) != S_OK) return false;
    contour->setSafetyContour(safetyValue);
    contour->setProperty(kSafetyDepth, Variant(safetyValue));
    contour->setShipHeight(double(in.shipHeightMetres));
    if (!ok(contour->setProperty(kReserved, Variant(int32_t(0))))) return false;
    for (auto [from, to] : {std::pair{kPropDateFirst, kDateFirst}, {kPropDateLast, kDateLast}, {kPropDateMode, kDateMode}}) {
        const Variant* v = property(in.properties, from);
        if (!v || !ok(contour->setProperty(to, *v))) return false;
    }
    return true;
}

bool RouteCheck::CheckPiece(ce::safety::SafetyNavigation& navigation, const TRouteCheckLeg& leg, double safetyValue,
                            RouteFindingMap& findings)
{
    auto set = std::make_shared<ZoneDangerObjects>();
    std::vector<goGUID> others, listed;
    if (!thread_.running()) return false;
    ce::geo::TGeoPolygone polygon;
    const size_t count = std::min(leg.points.size(), size_t(std::max(leg.pointCount, 0)));
    std::vector<GeoPoint> outline(leg.points.begin(), leg.points.begin() + ptrdiff_t(count));
    for (const GeoPoint& p : outline) polygon.add(p);
    set->SetCheckGeometry(outline);
    set->safetyDepth = safetyValue;
    set->highlightDistance = leg.crossTrackNm;

    const HRESULT area = navigation.setArea(polygon);
    if (area < 0) {
        set->checkFailure = true;
        listed.push_back(FailureMarker());
    }
    if (!thread_.running()) return false;
    if (area == S_OK) {
        for (const TMapViewDatabase& entry : databases_) {
            if (!entry.database) continue;
            if (excludeNonEnc_ && DangerDatabase::Named(entry.name).nonEnc) continue;
            if (!ok(navigation.setDatabase(entry.database))) {
                set->checkFailure = true;
                listed.push_back(FailureMarker());
                continue;
            }
            std::shared_ptr<ce::safety::SafetyResults> results;
            const HRESULT hr = navigation.run(results);
            if (ok(hr) && results) {
                for (std::shared_ptr<ce::safety::SafetyResultItem> item; results->next(item) == S_OK;)
                    if (const std::shared_ptr<ce::ChartObject>& object = item->object())
                        found_.try_emplace({object->database().get(), object->id()}, object);
                results->rewind();
                if (!ok(CheckLegDangers(*results, *set))) {
                    if (!set->tooManyObjects) set->checkFailure = true;
                    listed.push_back(set->tooManyObjects ? TooManyMarker() : FailureMarker());
                }
                if (set->objectCount() != 0) {
                    std::shared_ptr<ce::DataSetIterator> used;
                    if (navigation.dataSetsUsed(used) == S_OK && used) set->dataSetsUsed[entry.database.get()] = used;
                }
            } else if (hr != E_NOINTERFACE) {
                set->checkFailure = true;
                listed.push_back(FailureMarker());
            }
            if (!thread_.running()) return false;
        }
        // The set's lists hold the objects of every database of the piece.
        others.insert(others.end(), set->first.begin(), set->first.end());
        listed.insert(listed.end(), set->second.begin(), set->second.end());
    }
    if (!thread_.running()) return false;
    if (area == S_OK && !others.empty())
        RecordRouteCheckFindings(kContourFindings, leg.legIndex, leg.partNumber, others, set.get(), shipHeight_);
    if (!listed.empty()) RecordRouteCheckFindings(kListedFindings, leg.legIndex, leg.partNumber, listed, set.get(), shipHeight_);
    if (set->objectCount() != 0) findings[leg.legIndex].try_emplace(leg.partNumber, set);
    return true;
}

void RouteCheck::RecordRouteCheckFindings(uint32_t kind, int32_t legIndex, int32_t partNumber, std::vector<goGUID>& ids,
                                          const ZoneDangerObjects* set, int32_t shipHeight)
{
    if (kind != kContourFindings && kind != kListedFindings) return;
    const double now = DangerNow();
    CellFlagCache cells;
    std::lock_guard g(resultLock_);
    try {
        for (goGUID& id : ids) {
            TDangerObject record = pieceRecord(legIndex, partNumber, now);
            if (kind == kListedFindings && !id.database && (id.id == FailureMarker().id || id.id == TooManyMarker().id)) {
                record.classCode = id.id == FailureMarker().id ? kClassCheckFailure : kClassTooManyObjects;
                listB_.push_back(std::move(record));
                continue;
            }
            if (!id.database) continue;
            FillDangerObject(record, id, now, cells, found_);
            record.databaseName = DatabaseName(id.database.get());
            if (kind == kContourFindings) {
                record.pointDanger = 0;
                record.safetyContourObject = 1;
                if (!DroppedByClearance(record.valueText, shipHeight)) {
                    if (record.classCode == kClassFerryRoute || record.classCode == kClassTerritorialSea) {
                        record.safetyContourObject = 0;
                        listB_.push_back(std::move(record));
                    } else {
                        listA_.push_back(std::move(record));
                    }
                }
            } else {
                if (record.classCode == kClassSounding && set)
                    if (auto it = set->pointIndexes.find(record.objectId); it != set->pointIndexes.end())
                        record.indexList.assign(it->second.begin(), it->second.end());
                listB_.push_back(std::move(record));
            }
            id.database.reset();
        }
    } catch (const std::exception&) {
        // The records filed before stay.
    }
}

std::string RouteCheck::DatabaseName(const ce::Database* db) const
{
    for (const TMapViewDatabase& entry : databases_)
        if (entry.database.get() == db) return entry.name;
    return db ? db->name() : std::string{};
}

}  // namespace korvan::chartview
