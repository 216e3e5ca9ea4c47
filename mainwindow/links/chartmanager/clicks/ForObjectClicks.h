#pragma once
// The main window's side of the chart clicks on mariner objects: the object store's walks under
// the pointer, the marks, shapes and line points the tools write, the symbol and line tool bars'
// choices and Finish buttons, and the Data tab that takes its limited area from the chart.

#include <optional>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/clicks/ObjectClickNeeds.h"
#include "objects/StoreRecords.h"

namespace korvan::overlay {
class ObjectStoreWrites;
}

namespace korvan::mainwindow {

class TForm1;
class CrossBearingPanel;
struct MarinerObjects;
class UserDataOfStore;

class StoreForChartClicks final : public chartmanager::clicks::ObjectStoreForChartClicks {
public:
    // `crossPanel` is the value entry a position line opens; `userData` keeps the countdown to
    // the next replication of the routes to the partner station.
    StoreForChartClicks(TForm1& form, CrossBearingPanel& crossPanel, UserDataOfStore& userData)
        : form_(form), crossPanel_(crossPanel), userData_(userData)
    {
    }
    // The tools' state the writes read (drawing number, line mode, route order).
    void Attach(const chartmanager::clicks::ChartClicks& clicks) { clicks_ = &clicks; }

    chartmanager::clicks::StoredObjectUnderPointer WalkStoredObjects(int16_t kind, chartmanager::clicks::StoreWalk walk,
                                                                     QPoint at) override;
    chartmanager::clicks::StoredObjectUnderPointer TestObjectUnderPointer(int32_t id, QPoint at) override;
    chartmanager::clicks::StoredObjectUnderPointer RouteCriticalPointUnderPointer(const core::R_typ& route,
                                                                                  QPoint at) override;
    int32_t CurrentLineId() const override;
    void SetCurrentLineId(int32_t id) override;
    bool LineBarShown() const override;
    chartmanager::clicks::SymbolToolChoices SymbolTool() const override;
    void StoreMarkerPoint(const ce::GeoPoint& at, int symbol, int colour) override;
    bool MoveSymbol(int32_t id, const ce::GeoPoint& at, int symbol, int colour) override;
    int32_t AddShape(const chartmanager::clicks::ShapeObject& shape) override;
    void RecolourTrack(int32_t id) override;
    void PressLineColour(int16_t type) override;
    void HideObjectWindow() override;
    void RefreshSortedObjectList() override;
    void DropObjectListRefresh() override;
    void DisarmTrackDeleteNotice() override;
    void OpenPositionLineEntry(QPoint at) override;
    void ClosePositionLineEntry() override;
    void FinishSymbols() override;
    void FinishLine() override;
    bool MoveLinePoint(int32_t id, int32_t number, const ce::GeoPoint& at) override;
    void InsertPointAfter(int32_t number, const ce::GeoPoint& at) override;
    void DeleteLinePoint(int32_t number) override;
    bool DataAreaSelectionActive() const override;
    void DataAreaSelected(const chartmanager::clicks::SelectedArea& area) override;
    void AreaCornerFollows(const ce::GeoPoint& first, const ce::GeoPoint& pointer) override;
    bool AreaMayStartAt(const ce::GeoPoint& first) const override;
    bool DataDeleteChosen() const override;
    void CancelDataDelete() override;
    int RepairRoutePointNumbers(int32_t id) override;
    int32_t RouteFromTrack(int32_t id) override;
    void ShowObjectInformation(int16_t kind, int32_t id, int waypoint, int infoNumber) override;
    void HideObjectInformation() override;
    bool ReadIndexLine(int32_t id, chartmanager::clicks::IndexLineFields& line) override;
    bool AddIndexLine(const chartmanager::clicks::IndexLineFields& line, const ce::GeoPoint& at, double bearingDeg) override;
    void PutBackMovedIndexLine() override;
    bool ShowOwnTrackPointAt(QPoint at) override;

private:
    MarinerObjects* OpenStore() const;  // null while the store is not open
    overlay::ObjectStoreWrites* Writes();
    // The route editor marks the legs that carry index lines as the store now holds them.
    void ShowIndexLineMarks();

    TForm1& form_;
    CrossBearingPanel& crossPanel_;
    UserDataOfStore& userData_;
    const chartmanager::clicks::ChartClicks* clicks_ = nullptr;
    // The index line a pick took out of the store to be placed again, as it was stored.
    std::optional<objects::IdRecord> movedIndexLine_;
};

}  // namespace korvan::mainwindow
