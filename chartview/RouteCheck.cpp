/*
 * Checks the legs of a route for dangers on a worker thread and keeps the findings of two routes
 * for the view. The main thread queues legs and then starts a check; the worker takes the whole
 * queue as one pass, searches each piece on several threads, files what it found and notifies the
 * owner. Results leave in two forms: records in lists A and B, which the owner takes away, and one
 * map of findings per route, which is replaced whole and never edited once published. The leg
 * queue, the lists and the maps have a lock each, and no method here holds two of them at once.
 */
#include "chartview/RouteCheck.h"

#include <algorithm>
#include <atomic>
#include <span>
#include <stdexcept>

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

// Any non-negative code passes, S_FALSE included. Where only full success will do, the code
// compares with S_OK instead.
bool ok(HRESULT hr) { return hr >= 0; }

const Variant* property(const ce::PropertyTable& table, int32_t id)
{
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

TDangerObject pieceRecord(int32_t legIndex, int32_t partIndex, double now)
{
    TDangerObject r;
    r.foundTime = now;
    r.legIndex = legIndex;
    r.partIndex = partIndex;
    // Part 0 of a leg is its turn; the higher parts are not.
    r.isTurn = partIndex == 0;
    return r;
}

// The map of a route without findings, shared by every such route.
const std::shared_ptr<const RouteFindingMap>& NoFindings()
{
    // Both threads come here, and C++ guarantees that a local static is made once. Because this
    // map stands in for "nothing", route1_ and route2_ are never null and can be read without a
    // test.
    static const auto none = std::make_shared<const RouteFindingMap>();
    return none;
}

}  // namespace

// ---- Operations of the view (main thread) -------------------------------------------------------

RouteCheck::RouteCheck(MapView& view) : view_(view), route1_(NoFindings()), route2_(NoFindings()) {}

void RouteCheck::ClearRouteCheckLegs()
{
    // Only legs still waiting are dropped. A running pass works on legs it has already moved out
    // of the queue.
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
    // Set before the thread is started or woken, since the worker reads it to choose which route's
    // map a pass replaces. The legs must be queued by now as well: a pass that finds none
    // publishes an empty result.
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
    // The swap hands over the records without copying them and leaves the worker's lists empty.
    // Pass appends to these lists without clearing them first.
    std::swap(*a, listA_);
    std::swap(*b, listB_);
    return 0;
}

void RouteCheck::ClearRouteCheckResults(int32_t which)
{
    if (!view_.initialized()) return;
    {
        std::lock_guard g(mapLock_);
        // 1 and 2 name a route; any other value means the one shown now. With which = 0 and
        // shownRoute_ = 2 the second map is cleared.
        const bool second = which == 2 || (which != 1 && shownRoute_ == 2);
        (second ? route2_ : route1_) = NoFindings();
    }
    // Outside the lock's block, so that drawing code can call ShownFindings, which takes the same
    // lock.
    Redraw();
}

void RouteCheck::DropResults()
{
    // Empties both maps but leaves lists A and B alone, and asks for no redraw.
    std::lock_guard g(mapLock_);
    route1_ = NoFindings();
    route2_ = NoFindings();
}

void RouteCheck::SetCheckedRoute(int32_t route)
{
    // Any number below 2 selects route 1 and any other route 2. The exchange returns the earlier
    // value, so setting the same route again costs no redraw.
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
    // The caller gets shared ownership of constant maps and can go on reading them after the lock
    // is released, even while a pass publishes a new one. With a single route shown, the second
    // pointer is null.
    if (showBoth_) return {route1_, route2_};
    return {shownRoute_ == 2 ? route2_ : route1_, nullptr};
}

std::shared_ptr<const ZoneDangerObjects> RouteCheck::FindingOf(int32_t route, int32_t legIndex, int32_t partIndex) const
{
    std::lock_guard g(mapLock_);
    // Any route other than 2 reads the first map. A piece without objects has no entry, so null
    // also means that nothing was found there.
    const RouteFindingMap& map = *(route == 2 ? route2_ : route1_);
    const auto leg = map.find(legIndex);
    if (leg == map.end()) return nullptr;
    const auto part = leg->second.find(partIndex);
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
        // The worker's helpers, at its priority, made once for the thread's life; between
        // passes they sleep.
        korvan::threads::PartPool threads(korvan::threads::PartPool::helpersForThisMachine(1, kMostSearchThreads - 1), 19);
        Navigations navigations;
        // One navigation object per thread: SearchPiece gives part i the i-th object, so no two
        // threads use the same one. The contour below is a single object that all of them share.
        for (size_t i = 0; i < threads.threads(); ++i) navigations.push_back(std::make_unique<ce::safety::SafetyNavigation>());
        auto contour = std::make_shared<ce::safety::SafetyContour>();
        while (thread_.WaitForRequest()) {
            std::vector<TRouteCheckLeg> legs;
            {
                std::lock_guard g(legLock_);
                // The swap empties the queue in one step and keeps the lock short. Legs added
                // during the pass wait for the next request.
                legs.swap(legs_);
            }
            if (legs.empty()) {
                EmptyPass();
                continue;
            }
            // A pass that fails is told as one: what it filed before, and a "Check failure" of the
            // piece it had come to. The next request checks again.
            PieceAt at{legs.front().legIndex, legs.front().partIndex};
            // Declared outside the inner try so that the pieces filed before an exception are
            // still at hand for FailedPass.
            RouteFindingMap findings;
            try {
                const bool done = Pass(threads, navigations, contour, legs, at, findings);
                EndPass(navigations);
                // A stopped pass publishes no map and sends no notification; EndPass has already
                // released its objects.
                if (!done) return;  // stopped
                PublishPass(std::move(findings));
            } catch (const std::exception& e) {
                view_.TraceFromWorker("RouteCheckWorker", e.what());
                EndPass(navigations);
                // An error that arrives while the thread is being stopped is traced but not
                // reported as a finding.
                if (!thread_.running()) return;
                FailedPass(at, std::move(findings));
            }
        }
    } catch (const std::exception& e) {
        // The worker's threads or engine objects could not be made, or a failed pass could not be
        // told: the worker ends, and the next request starts it again.
        view_.TraceFromWorker("RouteCheckWorker", e.what());
    }
}

bool RouteCheck::Pass(korvan::threads::PartPool& threads, Navigations& navigations,
                      const std::shared_ptr<ce::safety::SafetyContour>& contour, const std::vector<TRouteCheckLeg>& legs,
                      PieceAt& at, RouteFindingMap& findings)
{
    double safetyValue = 0;
    // The throw ends up in Run, which reports a failure for the first piece, because no leg has
    // been started yet.
    if (!Configure(navigations, contour, safetyValue)) throw std::runtime_error("the safety check could not be configured");
    // The places of the pass's objects, read once and shared by every thread of the pass.
    const auto places = std::make_shared<ce::safety::PassPlaces>();
    for (const auto& navigation : navigations) navigation->usePlaces(places);
    found_.clear();
    cells_ = {};
    // These are the databases SearchShare goes through too: the ones that are present and not
    // excluded as non-ENC.
    std::vector<std::shared_ptr<ce::Database>> searched;
    for (const TMapViewDatabase& entry : databases_)
        if (entry.database && !(excludeNonEnc_ && DangerDatabase::Named(entry.name).nonEnc)) searched.push_back(entry.database);
    larger_ = std::make_unique<LargerScaleCharts>(searched);
    for (const TRouteCheckLeg& leg : legs) {
        // Noted before the search, so that an exception from here on is reported against this
        // piece.
        at = {leg.legIndex, leg.partIndex};
        PieceSearch search;
        // False from either call means that the thread is stopping. A piece that cannot be checked
        // does not end the pass: FilePiece files the failure and the loop goes on.
        if (!SearchPiece(threads, navigations, leg, search) || !FilePiece(leg, search, safetyValue, findings)) return false;
    }
    return true;
}

void RouteCheck::EndPass(Navigations& navigations)
{
    // The navigation objects stay for the next pass, only reset. found_ holds shared pointers to
    // chart objects, and clearing it lets go of them while the worker sleeps.
    for (const auto& navigation : navigations) navigation->reset();
    found_.clear();
    cells_ = {};
    larger_.reset();
}

void RouteCheck::PublishPass(RouteFindingMap findings)
{
    // The counts are copied out under the lock, so the calls into the view below run without it.
    size_t a = 0, b = 0;
    {
        std::lock_guard g(resultLock_);
        OrderRouteCheckResults(listA_, listB_);
        a = listA_.size();
        b = listB_.size();
    }
    // The limit applies to both lists together.
    if (a + b > kMaxHighlightedRouteResults) view_.SetRouteHighlightFlags(0);
    {
        std::lock_guard g(mapLock_);
        (primary_ ? route1_ : route2_) = std::make_shared<const RouteFindingMap>(std::move(findings));
    }
    // Sent last, when the ordered lists and the new map are in place and the owner can fetch both.
    view_.NotifyOwner(kNotifyRouteCheckResults, int32_t(a), int32_t(b));
}

void RouteCheck::FailedPass(PieceAt at, RouteFindingMap findings)
{
    {
        std::lock_guard g(resultLock_);
        TDangerObject failure = pieceRecord(at.legIndex, at.partIndex, DangerNow());
        failure.classCode = kClassCheckFailure;
        listB_.push_back(std::move(failure));
    }
    // PublishPass takes the result lock itself, so it is called after the block above has released
    // it. The findings of the pieces before the failure are published as usual.
    PublishPass(std::move(findings));
}

void RouteCheck::EmptyPass()
{
    {
        std::lock_guard g(resultLock_);
        // Unlike a pass with legs, this one also throws away records nobody has taken, which makes
        // the two zero counts below true.
        listA_.clear();
        listB_.clear();
    }
    {
        std::lock_guard g(mapLock_);
        (primary_ ? route1_ : route2_) = NoFindings();
    }
    view_.NotifyOwner(kNotifyRouteCheckResults, 0, 0);
}

bool RouteCheck::Configure(Navigations& navigations, const std::shared_ptr<ce::safety::SafetyContour>& contour, double& safetyValue)
{
    const DangerCheckInputs in = view_.DangerCheckInput();
    // One snapshot of the view's settings serves the whole pass, so a change made meanwhile cannot
    // split a route between two sets of inputs.
    databases_ = in.databases;
    excludeNonEnc_ = in.excludeNonEnc;
    shipHeight_ = in.shipHeightMetres;
    ce::safety::SafetyNavigation& navigation = *navigations.front();
    if (!ok(navigation.setQueryFilter(contour))) return false;
    // The navigation filter is optional: if the contour refuses the property, the check runs
    // without it. Refusal of the query filter, the reserved property or a date property fails the
    // configuration.
    const bool navigationFilter = ok(contour->setProperty(kUseNavigationFilter, Variant(int32_t(1))));
    if (navigationFilter) navigation.setNavigationFilter(contour);
    // noAlarm_ selects which view property supplies the limit. The number then serves as both
    // safety contour and safety depth, and it is what FilePiece later receives as safetyValue.
    const Variant* value = property(in.properties, noAlarm_ ? kPropSafetyDepth : kPropSafetyContour);
    if (!value || value->ToDouble(safetyValue) != S_OK) return false;
    contour->setSafetyContour(safetyValue);
    contour->setProperty(kSafetyDepth, Variant(safetyValue));
    contour->setShipHeight(double(in.shipHeightMetres));
    if (!ok(contour->setProperty(kReserved, Variant(int32_t(0))))) return false;
    // Copies view property 51 to contour property 4, 52 to 5 and 50 to 3. Each must exist in the
    // view's table, even when no date range is in use.
    for (auto [from, to] : {std::pair{kPropDateFirst, kDateFirst}, {kPropDateLast, kDateLast}, {kPropDateMode, kDateMode}}) {
        const Variant* v = property(in.properties, from);
        if (!v || !ok(contour->setProperty(to, *v))) return false;
    }
    // The helpers' objects check with the same contour object.
    for (size_t i = 1; i < navigations.size(); ++i) {
        if (!ok(navigations[i]->setQueryFilter(contour))) return false;
        if (navigationFilter) navigations[i]->setNavigationFilter(contour);
    }
    return true;
}

bool RouteCheck::SearchPiece(korvan::threads::PartPool& threads, Navigations& navigations, const TRouteCheckLeg& leg,
                             PieceSearch& out) const
{
    if (!thread_.running()) return false;
    const uint32_t parts = uint32_t(navigations.size());
    std::vector<PieceSearch> shares(parts);
    // The only variable the parts share for writing. Each part otherwise fills its own slot of
    // shares, so no lock is needed.
    std::atomic<bool> cancelled{false};
    threads.run(parts, [&](size_t part) {
        if (!SearchShare(*navigations[part], leg, {uint32_t(part), parts}, shares[part])) cancelled = true;
    });
    if (cancelled) return false;
    // Every share saw the same area and databases; the results are the shares' items together.
    out = std::move(shares.front());
    for (size_t d = 0; d < out.databases.size(); ++d) {
        DatabaseSearch& searched = out.databases[d];
        if (!ok(searched.selected) || !ok(searched.run)) continue;
        std::vector<std::shared_ptr<ce::safety::SafetyResults>> results{searched.results};
        for (size_t part = 1; part < parts; ++part) {
            // Entries are matched by position. Should a share hold fewer databases, at() throws
            // and the pass is reported as failed instead of reading past the end.
            const DatabaseSearch& other = shares[part].databases.at(d);
            if (!ok(other.run)) searched.run = other.run;
            results.push_back(other.results);
        }
        // One failing share discards the whole database. If part 2 of 4 fails, the results of the
        // other three are dropped too, and FilePiece reports a failure rather than a partial
        // search.
        if (ok(searched.run)) searched.results = ce::safety::SafetyResults::merged(results);
        else searched.results.reset();
    }
    return true;
}

bool RouteCheck::SearchShare(ce::safety::SafetyNavigation& navigation, const TRouteCheckLeg& leg, ce::safety::Share share,
                             PieceSearch& out) const
{
    ce::geo::TGeoPolygone polygon;
    // The smaller of the two counts, with a negative pointCount read as 0: 5 points and a count of
    // 4 give 4, a count of -1 gives none. FilePiece repeats this, so searched and filed geometry
    // agree.
    const size_t count = std::min(leg.points.size(), size_t(std::max(leg.pointCount, 0)));
    for (size_t i = 0; i < count; ++i) polygon.add(leg.points[i]);
    out.area = navigation.setArea(polygon);
    if (!thread_.running()) return false;
    // Not a stop, so the answer is true. FilePiece reads out.area and files a failure for a
    // negative code; a success code other than S_OK leaves the piece without findings.
    if (out.area != S_OK) return true;
    for (const TMapViewDatabase& entry : databases_) {
        if (!entry.database) continue;
        if (excludeNonEnc_ && DangerDatabase::Named(entry.name).nonEnc) continue;
        // Added before the database is selected, so that a failed selection still takes its place
        // and the shares stay aligned for merging.
        DatabaseSearch& searched = out.databases.emplace_back();
        searched.database = entry.database;
        searched.selected = navigation.setDatabase(entry.database);
        if (!ok(searched.selected)) continue;
        searched.run = navigation.run(searched.results, share);
        if (ok(searched.run) && searched.results)
            searched.results = WithoutHoldingCautionAreas(*searched.results, std::span<const GeoPoint>(leg.points.data(), count));
        if (share.part == 0 && ok(searched.run) && searched.results) {
            std::shared_ptr<ce::DataSetIterator> used;
            if (navigation.dataSetsUsed(used) == S_OK && used) searched.used = chartsupport::PackGeoDataSetIterator(*used);
        }
        if (!thread_.running()) return false;
    }
    return true;
}

bool RouteCheck::FilePiece(const TRouteCheckLeg& leg, const PieceSearch& search, double safetyValue, RouteFindingMap& findings)
{
    auto set = std::make_shared<ZoneDangerObjects>();
    // others collects the contour findings, listed the ones for list B together with the markers
    // for a failed or overfull check.
    std::vector<goGUID> others, listed;
    if (!thread_.running()) return false;
    const size_t count = std::min(leg.points.size(), size_t(std::max(leg.pointCount, 0)));
    set->SetCheckGeometry(std::vector<GeoPoint>(leg.points.begin(), leg.points.begin() + ptrdiff_t(count)));
    set->safetyDepth = safetyValue;
    set->highlightDistance = leg.crossTrackNm;

    if (search.area < 0) {
        set->checkFailure = true;
        listed.push_back(FailureMarker());
    }
    if (search.area == S_OK) {
        for (const DatabaseSearch& searched : search.databases) {
            if (!ok(searched.selected)) {
                set->checkFailure = true;
                listed.push_back(FailureMarker());
                continue;
            }
            if (ok(searched.run) && searched.results) {
                ce::safety::SafetyResults& results = *searched.results;
                // The results are read twice, here to remember the objects and then by
                // CheckLegDangers, so they are rewound before each reading. found_ later serves
                // the larger-scale test and the filling of the records.
                results.rewind();
                for (std::shared_ptr<ce::safety::SafetyResultItem> item; results.next(item) == S_OK;)
                    if (const std::shared_ptr<ce::ChartObject>& object = item->object())
                        found_.try_emplace({object->database().get(), object->id()}, object);
                results.rewind();
                if (!ok(CheckLegDangers(results, *set))) {
                    // Too many objects is an outcome of its own: it gets its own marker and does
                    // not count as a failed check.
                    if (!set->tooManyObjects) set->checkFailure = true;
                    listed.push_back(set->tooManyObjects ? TooManyMarker() : FailureMarker());
                }
                if (set->objectCount() != 0 && searched.used) set->dataSetsUsed[searched.database.get()] = searched.used;
            } else if (searched.run != E_NOINTERFACE) {
                // Also reached when the run succeeded but left no results object. E_NOINTERFACE
                // alone passes without a finding.
                set->checkFailure = true;
                listed.push_back(FailureMarker());
            }
            if (!thread_.running()) return false;
        }
        // One hazard is one finding: where data sets of several scales chart the piece, an
        // object counts only from the largest-scale one that covers the place the piece meets it.
        if (larger_) {
            // Done after the loop because the larger-scale chart can lie in another database than
            // the object. An object missing from found_ is kept.
            const LargerScaleCharts::Outline piece = larger_->Around(set->checkGeometry);
            const auto chartedLarger = [&](const goGUID& id) {
                const auto known = found_.find({id.database.get(), id.id});
                return known != found_.end() && known->second && piece.ChartedLarger(*known->second, set->safetyDepth);
            };
            std::erase_if(set->first, chartedLarger);
            std::erase_if(set->second, chartedLarger);
        }
        // The set's lists hold the objects of every database of the piece.
        others.insert(others.end(), set->first.begin(), set->first.end());
        listed.insert(listed.end(), set->second.begin(), set->second.end());
    }
    // Last chance to stop before this piece's records go into the shared lists.
    if (!thread_.running()) return false;
    if (search.area == S_OK && !others.empty())
        RecordRouteCheckFindings(kContourFindings, leg.legIndex, leg.partIndex, others, set.get(), shipHeight_);
    if (!listed.empty()) RecordRouteCheckFindings(kListedFindings, leg.legIndex, leg.partIndex, listed, set.get(), shipHeight_);
    // A piece whose set holds no objects gets no entry, though its failure may be in list B. If a
    // leg and part occur twice, the first set stays.
    if (set->objectCount() != 0) findings[leg.legIndex].try_emplace(leg.partIndex, set);
    return true;
}

void RouteCheck::RecordRouteCheckFindings(uint32_t kind, int32_t legIndex, int32_t partIndex, std::vector<goGUID>& ids,
                                          const ZoneDangerObjects* set, int32_t shipHeight)
{
    if (kind != kContourFindings && kind != kListedFindings) return;
    // Held for the whole batch, so TakeRouteCheckResults gets all of these records or none.
    std::lock_guard g(resultLock_);
    for (goGUID& id : ids) {
        // Each record is found when it is started.
        const double now = DangerNow();
        TDangerObject record = pieceRecord(legIndex, partIndex, now);
        // A marker is an id without a database. It becomes a record with just a class code and
        // place; other ids without a database are skipped.
        if (kind == kListedFindings && !id.database && (id.id == FailureMarker().id || id.id == TooManyMarker().id)) {
            record.classCode = id.id == FailureMarker().id ? kClassCheckFailure : kClassTooManyObjects;
            listB_.push_back(std::move(record));
            continue;
        }
        if (!id.database) continue;
        // The world overview's coarse data sets are not findings of a piece, as they are not of
        // the check round own ship.
        if (FillDangerObject(record, id, now, cells_, found_) == DangerFill::OverviewDataSet) {
            id.database.reset();
            continue;
        }
        record.databaseName = DatabaseName(id.database.get());
        if (kind == kContourFindings) {
            record.pointDanger = 0;
            record.safetyContourObject = 1;
            // An object the ship clears by its height is left out entirely. Ferry routes and
            // territorial seas move to list B and lose the contour flag; everything else goes to
            // list A.
            if (!DroppedByClearance(record.valueText, shipHeight)) {
                if (record.classCode == kClassFerryRoute || record.classCode == kClassTerritorialSea) {
                    record.safetyContourObject = 0;
                    listB_.push_back(std::move(record));
                } else {
                    listA_.push_back(std::move(record));
                }
            }
        } else {
            // For soundings, the points that were found dangerous are passed on, so that they can
            // be highlighted one by one.
            if (record.classCode == kClassSounding && set)
                if (auto it = set->pointIndexes.find(record.objectId); it != set->pointIndexes.end())
                    record.highlightParts.assign(it->second.begin(), it->second.end());
            listB_.push_back(std::move(record));
        }
        // ids is the caller's own vector, so this releases its hold on the database as soon as the
        // record is filed; the piece's set keeps its own copies.
        id.database.reset();
    }
}


std::string RouteCheck::DatabaseName(const ce::Database* db) const
{
    // The name the view uses goes first; a database that is not in the pass's list falls back on
    // its own name.
    for (const TMapViewDatabase& entry : databases_)
        if (entry.database.get() == db) return entry.name;
    return db ? db->name() : std::string{};
}

}  // namespace korvan::chartview
