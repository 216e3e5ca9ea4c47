#pragma once
// The route check of the main chart view: the check pieces of a route queued by the main
// window, a worker thread that runs the engine's safety check over every piece against every
// chart database of the view, the two result lists (A: found by the safety contour test;
// B: listed classes, ferry routes, territorial sea areas and check failures) that the
// anti-grounding alerts take, and the finding maps of route 1 (primary) and route 2
// (secondary) that the chart highlights.
//
// Operations run on the main thread; the worker meets them at three locks (leg queue, result
// lists, finding maps), never holding two. After each pass the owner is told with code 5 and
// the two counts (on the worker thread). A pass that cannot be configured, or that fails on a
// piece, is told the same way, with a "Check failure" record of the piece it had come to; the
// worker then waits for the next request, which checks again.
//
// Each piece is searched on several threads at once: the worker and helpers of its own, all at
// the lowest priority, each with a safety check object of its own that takes its share of the
// chart objects (the same share for every piece of the pass), all sharing the places of the
// pass's objects. The shares are merged in the order one search would give them and the piece
// is filed on the worker, so the records, the finding maps and their order are those of one
// checker alone.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "chartview/CThreadData.h"
#include "chartview/DangerRecords.h"
#include "chartsupport/PackedGeoDataSetIterator.h"
#include "chartview/LargerScaleCharts.h"
#include "outside/chartengine/safety/SafetyNavigation.h"
#include "platform/threads/PartPool.h"

namespace korvan::chartview {

class MapView;

// One check piece of a route.
struct TRouteCheckLeg {
    int32_t legIndex = 0;        // waypoint at which the leg starts
    int32_t partIndex = 0;      // 0: turn area at the leg's start; 1, 2, ...: corridor pieces
    uint8_t turnFlag = 0;
    double crossTrackNm = 0;
    std::vector<GeoPoint> points;  // closed outline
    int32_t pointCount = 0;
};

// Leg index -> part number -> the piece's danger set.
using RouteFindingMap = std::map<int32_t, std::map<int32_t, std::shared_ptr<ZoneDangerObjects>>>;

inline constexpr int32_t kNotifyRouteCheckResults = 5;
// Above this many records in both lists the route findings are no longer highlighted.
inline constexpr size_t kMaxHighlightedRouteResults = 5000;

// Kinds of RecordRouteCheckFindings.
enum RouteFindingKind : uint32_t { kContourFindings = 2, kListedFindings = 0x80000002u };

class RouteCheck {
public:
    explicit RouteCheck(MapView& view);
    ~RouteCheck() { Stop(); }
    RouteCheck(const RouteCheck&) = delete;
    RouteCheck& operator=(const RouteCheck&) = delete;

    void ClearRouteCheckLegs();
    // 1 when the view is not started or no piece is given, else 0.
    int32_t AddRouteCheckLeg(const TRouteCheckLeg* leg);
    // 1 when the view is not started; 0 when the worker ran already, else the start result.
    int32_t StartRouteCheck(bool route1);
    // Exchanges the caller's lists with the view's (emptied first); 1 when not started or a
    // list is missing.
    int32_t TakeRouteCheckResults(DangerList* a, DangerList* b);
    // 1: route 1's findings, 2: route 2's, other: the shown route's.
    void ClearRouteCheckResults(int32_t which);
    void SetCheckedRoute(int32_t route);
    void SetShowBothRouteChecks(bool on);
    void SetNoAlarmMode(bool on) { noAlarm_ = on; }
    void SwapRouteCheckResults();
    void Stop() { thread_.StopThread(); }
    // Empties both routes' findings without a redraw (the view is closing).
    void DropResults();

    // The finding maps the chart shows now: the shown route's first, route 2's second when both
    // are shown (else null). A map is never changed once published: the check publishes new ones.
    std::array<std::shared_ptr<const RouteFindingMap>, 2> ShownFindings() const;
    // The danger set of one piece of route 1 or 2 (published sets are not changed again);
    // null when the route has no such piece.
    std::shared_ptr<const ZoneDangerObjects> FindingOf(int32_t route, int32_t legIndex, int32_t partIndex) const;
    int32_t shownRoute() const { return shownRoute_; }
    bool running() const { return thread_.running(); }

    // Files a piece's identifiers as records (the worker's step, public for its tests).
    void RecordRouteCheckFindings(uint32_t kind, int32_t legIndex, int32_t partIndex, std::vector<goGUID>& ids,
                                  const ZoneDangerObjects* set, int32_t shipHeightMetres);

    // Threads that search the pieces of a pass at once, the worker's included.
    static constexpr size_t kMostSearchThreads = 8;

private:
    // What the search of one piece gave: the area's result and, when it was S_OK, each checked
    // database's in the view's order.
    struct DatabaseSearch {
        std::shared_ptr<ce::Database> database;
        korvan::win::HRESULT selected = 0;  // of setDatabase
        korvan::win::HRESULT run = 0;
        std::shared_ptr<ce::safety::SafetyResults> results;
        // A kept copy of the data sets the run searched: the highlights of its findings are clipped
        // to their regions, however often they are drawn.
        std::shared_ptr<chartsupport::PackedGeoDataSetIterator> used;
    };
    struct PieceSearch {
        korvan::win::HRESULT area = 0;
        std::vector<DatabaseSearch> databases;
    };
    using Navigations = std::vector<std::unique_ptr<ce::safety::SafetyNavigation>>;
    // The piece a pass has come to.
    struct PieceAt {
        int32_t legIndex = 0, partIndex = 0;
    };

    void Run();
    void EmptyPass();
    // Checks the pieces of a request in their order, `at` following them, each piece's findings
    // filed as it is done; false when the worker was stopped. Throws when the check cannot be
    // configured or a piece cannot be checked.
    bool Pass(korvan::threads::PartPool& threads, Navigations& navigations,
              const std::shared_ptr<ce::safety::SafetyContour>& contour, const std::vector<TRouteCheckLeg>& legs, PieceAt& at,
              RouteFindingMap& findings);
    // The engine objects and the known objects of a pass let go, whether it ended or failed.
    void EndPass(Navigations& navigations);
    // Orders the result lists, publishes the finding map of the route checked and tells the owner.
    void PublishPass(RouteFindingMap findings);
    // The same for a pass that failed at `at`: a "Check failure" record of that piece is filed
    // beside what the pass filed before.
    void FailedPass(PieceAt at, RouteFindingMap findings);
    bool Configure(Navigations& navigations, const std::shared_ptr<ce::safety::SafetyContour>& contour, double& safetyValue);
    // False when the pass was cancelled.
    bool SearchPiece(korvan::threads::PartPool& threads, Navigations& navigations, const TRouteCheckLeg& leg, PieceSearch& out) const;
    bool SearchShare(ce::safety::SafetyNavigation& navigation, const TRouteCheckLeg& leg, ce::safety::Share share,
                     PieceSearch& out) const;
    bool FilePiece(const TRouteCheckLeg& leg, const PieceSearch& search, double safetyValue, RouteFindingMap& findings);
    void Redraw();
    std::string DatabaseName(const ce::Database* db) const;

    MapView& view_;
    CThreadData thread_;
    std::mutex legLock_;
    std::vector<TRouteCheckLeg> legs_;
    mutable std::mutex resultLock_;
    DangerList listA_, listB_;
    mutable std::mutex mapLock_;
    std::shared_ptr<const RouteFindingMap> route1_, route2_;  // never null
    std::atomic<bool> primary_{false};
    std::atomic<int32_t> shownRoute_{1};
    std::atomic<bool> showBoth_{false};
    std::atomic<bool> noAlarm_{false};
    // The pass's view of the databases and ship height.
    std::vector<TMapViewDatabase> databases_;
    // The objects the pass's searches found, and whether their cells are flagged, for filing its
    // findings: the cells do not change within a pass.
    KnownObjects found_;
    CellFlagCache cells_;
    std::unique_ptr<LargerScaleCharts> larger_;  // the data sets of the pass, by scale
    bool excludeNonEnc_ = false;
    int32_t shipHeight_ = 0;
};

}  // namespace korvan::chartview
