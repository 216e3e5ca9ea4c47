#pragma once
// The own-ship danger check of a view: a worker thread that, every period or when woken, builds
// the rectangular zone ahead of own ship (half-width abeam on both sides, as long as the ship
// runs in the look-ahead time), has the engine's safety check search every chart database of
// the view in it, and files what it finds as danger records in lists A (found by the safety
// contour test) and B (listed classes and check failures). The zone and the identifiers go into
// a new danger set that replaces the program's shared one. After each pass that searched, the
// view's owner is told with code 4 and the two counts (on the worker thread).
//
// A pass searches when own ship moved since the last search, or when the charts it searches
// changed (an object deleted or added, a database in or out). A lasting empty result is
// published on its second pass; a non-empty result and the withdrawal of results when own ship
// is lost are published at once. A check that cannot run (its components not made) publishes a
// check failure and starts again on the next period.

#include <QObject>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "chartview/CThreadData.h"
#include "chartview/DangerRecords.h"
#include "chartview/MapViewTypes.h"
#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/safety/SafetyNavigation.h"
#include "outside/chartengine/store/Database.h"

namespace korvan::chartview {

class MapView;

// What one pass reads of its view.
struct DangerCheckInputs {
    GeoPoint position{};
    bool ownShip = false;
    double courseDeg = 0, speedKn = 0, minSpeedKn = 0.2;
    double halfWidthNm = 0.1;
    int32_t shipHeightMetres = 10;
    int32_t keepTimeSeconds = 0;      // 0..60
    int32_t lookAheadSeconds = 360;   // 1 stands for 0.1 s
    bool excludeNonEnc = false;
    std::vector<TMapViewDatabase> databases;
    ce::PropertyTable properties;     // 1 safety contour, 7 safety depth, 50..52 date window
};

// The zone ahead of own ship: starboard abeam, port abeam, ahead of port, ahead of starboard,
// closed.
std::vector<GeoPoint> DangerZone(const DangerCheckInputs& in);

inline constexpr int32_t kNotifyDangerResults = 4;

class DangerCheckWorker {
public:
    explicit DangerCheckWorker(MapView& view) : view_(view) {}
    ~DangerCheckWorker() { Stop(); }

    bool Start() { return thread_.StartThread([this] { Run(); }); }
    void Stop() { thread_.StopThread(); }
    bool running() const { return thread_.running(); }
    // Sets the period (-1 pauses) and wakes the worker when it changed.
    void SetPeriod(int32_t ms);
    int32_t period() const { return thread_.period(); }
    // Takes both result lists (the worker's are empty afterwards).
    void GetDangerObjects(DangerList& a, DangerList& b);

private:
    void Run();
    void Pass(ce::safety::SafetyNavigation& navigation, const std::shared_ptr<ce::safety::SafetyContour>& contour);
    bool Configure(ce::safety::SafetyNavigation& navigation, const std::shared_ptr<ce::safety::SafetyContour>& contour,
                   const DangerCheckInputs& in, ZoneDangerObjects& set);
    void Search(ce::safety::SafetyNavigation& navigation, const DangerCheckInputs& in, ZoneDangerObjects& set,
                bool& failed, double now);
    void Publish(ZoneDangerObjects& set, bool searched, bool withdrawn);
    // A pass that could not run: list B holds the check failure alone, published at once.
    void PublishFailure();
    // Each chart database of the view with its content revision, in the view's order.
    struct ChartRevision {
        const ce::Database* database;
        ce::ContentRevision revision;
        friend bool operator==(const ChartRevision&, const ChartRevision&) = default;
    };
    static std::vector<ChartRevision> ChartRevisions(const std::vector<TMapViewDatabase>& databases);
    void Notify(size_t a, size_t b);
    void RequestRedraw();

    MapView& view_;
    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();  // main-thread redraws
    CThreadData thread_;
    std::mutex listLock_;  // the view's danger lock
    DangerList dangerObjectList, dangerObjectList2;
    std::optional<GeoPoint> lastPosition_;  // of the last pass that searched
    std::vector<ChartRevision> lastCharts_;  // the charts that pass searched
    int emptyPasses_ = 0;
    size_t lastTotal_ = 0;
};

}  // namespace korvan::chartview
