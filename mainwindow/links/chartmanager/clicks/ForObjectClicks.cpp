#include "mainwindow/links/chartmanager/clicks/ForObjectClicks.h"

#include "mainwindow/links/navtools/ForMarCalc.h"

#include <QToolButton>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "core/route/IndexLineGeometry.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/navtools/CrossBearingPanel.h"
#include "mainwindow/links/chartmanager/clicks/ForChartClicks.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/weather/WeatherAreaFromChart.h"
#include "mainwindow/links/objects/ForQueryWindow.h"
#include "mainwindow/links/objects/ForUserData.h"
#include "mainwindow/TForm1.h"
#include "overlay/chartlayer/ChartLayerPainter.h"
#include "mainwindow/form/SidePagesRadioGroup.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/ftp/DataCopyOptions.h"
#include "objects/StoreKeys.h"
#include "objects/StoreRecords.h"
#include "objects/list/RouteWaypointPick.h"
#include "objects/routes/TrackToRoute.h"
#include "objects/TDbObj.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TWpDlg.h"
#include "outside/recordengine/Status.h"
#include "overlay/OverlayPainter.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

using chartmanager::clicks::StoredObjectUnderPointer;
using chartmanager::clicks::StoreWalk;

// The Data tab's function list: its second entry copies in from a file.
constexpr int kEntryCopyInFromFile = 1;
// Ticks of the ten-second timer before a route with a new index line goes to the partner station,
// unless the replication is due sooner already (the route editing around it starts shorter ones).
constexpr int kIndexLineReplicationTicks = 3600;
// The past tracks window's largest maximum deviation of a track turned into a route, 0.01 NM.
constexpr int16_t kMostTrackDeviation = 100;

// The line bar's colour buttons by stored colour 1..6.
constexpr std::array<const char*, 6> kLineColourButtons = {"btnLiRed",   "btnLiBlue",    "btnLiGreen",
                                                           "btnLiNinfo", "btnLiMagenta", "btnLiBlack"};

overlay::StoredObjectAction ActionOf(StoreWalk walk)
{
    switch (walk) {
    case StoreWalk::Select: return overlay::kActionSelect;
    case StoreWalk::Delete: return overlay::kActionDelete;
    case StoreWalk::Pick: break;
    }
    return overlay::kActionPick;
}

StoredObjectUnderPointer HitOf(const overlay::StoredObjectHit& hit)
{
    if (!hit.hit) return {};
    return {.hit = true, .id = hit.header.id, .type = hit.header.type, .point = hit.pointIndex, .leg = hit.leg};
}

}  // namespace

MarinerObjects* StoreForChartClicks::OpenStore() const
{
    MarinerObjects* objects = form_.MarinerObjectStore();
    return objects != nullptr && objects->open ? objects : nullptr;
}

overlay::ObjectStoreWrites* StoreForChartClicks::Writes()
{
    return clicks_ != nullptr ? StoreWritesOfClicks(form_, clicks_->State) : nullptr;
}

StoredObjectUnderPointer StoreForChartClicks::WalkStoredObjects(int16_t kind, StoreWalk walk, QPoint at)
{
    MarinerObjects* objects = OpenStore();
    if (objects == nullptr) return {};
    const overlay::StoredObjectPickChoices choices{.trackButton = form_.TrackBtn->isChecked(),
                                                   .symbolButton = form_.SymbolBtn->isChecked(),
                                                   .queryButton = form_.QueryBtn->isChecked()};
    const overlay::StoredObjectHit hit = objects->picker.PickObjects(kind, ActionOf(walk), at, choices);
    // While routes are replicated, the route that lost an index line is sent to the partner again.
    if (hit.hit && walk == StoreWalk::Delete && kind == objects::kKindIndexLine && form_.ReplicationActive &&
        objects->writes.MarkRouteForPartner(int32_t(hit.header.time)))
        userData_.window.SetReplicationCountdown(kIndexLineReplicationTicks);
    // A deleted object, or a moved index line, leaves the chart image, where the stored objects
    // are drawn.
    if (hit.removed) form_.RepaintChart();
    if (hit.removed && kind == objects::kKindIndexLine) ShowIndexLineMarks();
    return HitOf(hit);
}

void StoreForChartClicks::ShowIndexLineMarks()
{
    if (form_.WpDlg) form_.WpDlg->UpdateRoute(true);
}

StoredObjectUnderPointer StoreForChartClicks::TestObjectUnderPointer(int32_t id, QPoint at)
{
    MarinerObjects* objects = OpenStore();
    return objects != nullptr ? HitOf(objects->picker.TestObject(id, at)) : StoredObjectUnderPointer{};
}

StoredObjectUnderPointer StoreForChartClicks::RouteCriticalPointUnderPointer(const core::R_typ& route, QPoint at)
{
    MarinerObjects* objects = OpenStore();
    objects::RouteWaypointPick picked;
    // At a click the last mouse point is the clicked one.
    if (objects == nullptr || !objects::FindRouteWaypointAt(route, at, at, picked) || picked.extra < 0) return {};
    objects::IdRecord h;
    if (objects->store.ReadHeader(chartmanager::clicks::kStoredRoute, route.waypoints[picked.extra].id, h) != rec::kNoError)
        return {};
    return {.hit = true, .id = h.id, .type = h.type, .point = picked.extra, .leg = -1};
}

int32_t StoreForChartClicks::CurrentLineId() const
{
    const MarinerObjects* objects = OpenStore();
    return objects != nullptr ? objects->window.drawing.currentObjectId : 0;
}

void StoreForChartClicks::SetCurrentLineId(int32_t id)
{
    if (MarinerObjects* objects = OpenStore()) objects->window.drawing.currentObjectId = id;
}

bool StoreForChartClicks::LineBarShown() const { return !form_.LineBar->isHidden(); }

chartmanager::clicks::SymbolToolChoices StoreForChartClicks::SymbolTool() const
{
    const edit::EditBarChoices& c = form_.EditChoices;
    return {.place = c.SymbolDrawMode, .move = c.SymbolEditMode, .symbol = c.SymbolNumber, .colour = int(c.SymbolColour)};
}

void StoreForChartClicks::StoreMarkerPoint(const ce::GeoPoint& at, int symbol, int colour)
{
    MarinerObjects* objects = OpenStore();
    if (objects == nullptr) return;
    objects->writes.StoreMarkerPoint(at, symbol, colour, 0);
    // The maritime calculations window's "Mark EP" placed an estimated position.
    if (MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form_)) calc->MarkStored(at, symbol);
}

bool StoreForChartClicks::MoveSymbol(int32_t id, const ce::GeoPoint& at, int symbol, int colour)
{
    MarinerObjects* objects = OpenStore();
    return objects != nullptr && objects->writes.MoveMarkerPoint(id, at, symbol, colour);
}

int32_t StoreForChartClicks::AddShape(const chartmanager::clicks::ShapeObject& shape)
{
    MarinerObjects* objects = OpenStore();
    if (objects == nullptr || !objects->writes.StoreShape(shape.kind, shape.first, shape.second, shape.colour, shape.bearingTenths))
        return 0;
    return objects->store.HeaderBuffer.id;  // the record just written
}

void StoreForChartClicks::RecolourTrack(int32_t id)
{
    MarinerObjects* objects = OpenStore();
    if (objects == nullptr || objects->store.PickedHeader.id != id) return;
    objects->writes.SetStoredPointType();
}

void StoreForChartClicks::PressLineColour(int16_t type)
{
    if (type < 1 || type > int16_t(kLineColourButtons.size())) return;
    auto* button = form_.LineBar->findChild<QToolButton*>(kLineColourButtons[size_t(type - 1)]);
    if (button == nullptr) return;
    button->setChecked(true);
    form_.LiColourExecute(button);
}

void StoreForChartClicks::HideObjectWindow()
{
    if (MarinerObjects* objects = OpenStore(); objects != nullptr && objects->objectList) objects->objectList->hide();
}

void StoreForChartClicks::RefreshSortedObjectList()
{
    MarinerObjects* objects = form_.MarinerObjectStore();
    if (objects == nullptr || !objects->objectList) return;
    objects::TDbObjWindow& list = *objects->objectList;
    if (list.isVisible() && list.rbSort->isChecked() && list.lbListObj->topLevelItemCount() > 0) list.refillPending = true;
}

void StoreForChartClicks::DropObjectListRefresh()
{
    if (MarinerObjects* objects = form_.MarinerObjectStore(); objects != nullptr && objects->objectList)
        objects->objectList->refillPending = false;
}

void StoreForChartClicks::DisarmTrackDeleteNotice()
{
    if (MarinerObjects* objects = form_.MarinerObjectStore()) objects->store.links.TrackDeleteNotice = false;
}

void StoreForChartClicks::OpenPositionLineEntry(QPoint at) { crossPanel_.OpenAt(at, form_.VerticalToolBarMode()); }
void StoreForChartClicks::ClosePositionLineEntry() { crossPanel_.Hide(); }

bool StoreForChartClicks::ReadIndexLine(int32_t id, chartmanager::clicks::IndexLineFields& line)
{
    // The pick walk keeps its copy of the line, which has left the store unless the query tool
    // is down.
    MarinerObjects* objects = OpenStore();
    if (objects == nullptr) return false;
    const objects::IdRecord& h = objects->store.PickedHeader;
    if (h.id != id || h.kind != objects::kKindIndexLine) return false;
    line = {.routeId = int32_t(h.time), .leg = h.type, .bearingDeg = int16_t(h.length), .offsetHundredths = h.count};
    objects::IdRecord stored;
    if (objects->store.ReadHeader(objects::kKindIndexLine, id, stored) == rec::kNoError)
        movedIndexLine_.reset();
    else
        movedIndexLine_ = h;
    return true;
}

void StoreForChartClicks::PutBackMovedIndexLine()
{
    MarinerObjects* objects = OpenStore();
    if (!movedIndexLine_ || objects == nullptr) return;
    objects::IdRecord line = *std::exchange(movedIndexLine_, std::nullopt);
    constexpr int kPlaceTries = 100;
    if (objects->store.AddHeaderNudged(line, false, kPlaceTries) != rec::kNoError) {
        win::LogError("StoreForChartClicks::PutBackMovedIndexLine", "the index line " + std::to_string(line.id) + " could not be stored again");
        return;
    }
    form_.RepaintChart();  // the stored lines are drawn into the chart image
    ShowIndexLineMarks();
}

bool StoreForChartClicks::AddIndexLine(const chartmanager::clicks::IndexLineFields& line, const ce::GeoPoint& at,
                                       double bearingDeg)
{
    MarinerObjects* objects = OpenStore();
    if (objects == nullptr || !form_.OverlayPainter_) return false;
    ce::GeoPoint first{}, second{};
    if (!core::IndexLineEnds(at, bearingDeg, form_.OverlayPainter_->Frame().pixelsPerNm, first, second)) return false;
    // While routes are replicated, the route with a new index line is sent to the partner again.
    if (!objects->writes.StoreIndexLine(first, second, line.routeId, line.leg, line.bearingDeg, line.offsetHundredths,
                                        form_.ReplicationActive))
        return false;
    if (form_.ReplicationActive) userData_.window.SetReplicationCountdown(kIndexLineReplicationTicks);
    movedIndexLine_.reset();  // a moved line now stands where it was placed
    form_.RepaintChart();  // the stored lines are drawn into the chart image
    ShowIndexLineMarks();
    return true;
}

int StoreForChartClicks::RepairRoutePointNumbers(int32_t id)
{
    overlay::ObjectStoreWrites* writes = Writes();
    return writes != nullptr ? writes->RepairPointNumbers(id) : 0;
}

int32_t StoreForChartClicks::RouteFromTrack(int32_t id)
{
    MarinerObjects* objects = OpenStore();
    if (objects == nullptr || objects->store.PickedHeader.id != id) return 0;
    const int16_t deviation = std::clamp<int16_t>(core::SettingsBlock.t2r_ud, 0, kMostTrackDeviation);
    const int32_t route = objects::SimplifyDrawnObject(objects->store, objects->store.PickedHeader, uint16_t(deviation),
                                                       uint32_t(core::PcClockTime));
    if (route != 0) form_.RepaintChart();  // the new route is drawn among the stored ones
    return route;
}

void StoreForChartClicks::FinishSymbols()
{
    form_.btnSyOk->setChecked(true);
    form_.SyOkExecute(nullptr);
}

void StoreForChartClicks::FinishLine()
{
    form_.btnLiOk->setChecked(true);
    form_.LiOkExecute(nullptr);
}

bool StoreForChartClicks::MoveLinePoint(int32_t id, int32_t number, const ce::GeoPoint& at)
{
    overlay::ObjectStoreWrites* writes = Writes();
    return writes != nullptr && writes->MoveStoredPoint(id, number, at, nullptr);
}

void StoreForChartClicks::InsertPointAfter(int32_t number, const ce::GeoPoint& at)
{
    overlay::ObjectStoreWrites* writes = Writes();
    if (writes == nullptr) return;
    OpenStore()->window.drawing.insertPosition = at;
    writes->InsertDeleteWaypoint(number, true);
}

void StoreForChartClicks::DeleteLinePoint(int32_t number)
{
    if (overlay::ObjectStoreWrites* writes = Writes()) writes->InsertDeleteWaypoint(number, false);
}

// The selection serves the Data tab or the weather window's download area.
bool StoreForChartClicks::DataAreaSelectionActive() const
{
    return form_.DataAreaSelectionPending || form_.WeatherAreaSelecting;
}

// The Data tab's function runs on the area: the copy takes it from the chart clicks' state. The
// weather window takes the rectangle of the two corners.
void StoreForChartClicks::DataAreaSelected(const chartmanager::clicks::SelectedArea&)
{
    if (form_.WeatherAreaSelecting) {
        if (clicks_) WeatherAreaCornersClicked(form_, clicks_->State.FirstPointGeo, clicks_->State.CursorGeo);
        return;
    }
    form_.btnDataExecuteClick(nullptr);
}

void StoreForChartClicks::AreaCornerFollows(const ce::GeoPoint& first, const ce::GeoPoint& pointer)
{
    if (form_.WeatherAreaSelecting) WeatherAreaCornerFollows(form_, first, pointer);
}

bool StoreForChartClicks::AreaMayStartAt(const ce::GeoPoint& first) const
{
    return !form_.WeatherAreaSelecting || WeatherAreaMayStartAt(first);
}

bool StoreForChartClicks::DataDeleteChosen() const { return form_.DataTransferFunction() == kDataDelete; }

void StoreForChartClicks::CancelDataDelete() { form_.rgDataData->SetItemIndex(kEntryCopyInFromFile); }

void StoreForChartClicks::ShowObjectInformation(int16_t kind, int32_t id, int waypoint, int infoNumber)
{
    MarinerObjects* objects = OpenStore();
    if (objects == nullptr || objects->window.queryWindow == nullptr) return;
    if (objects->store.ReadHeader(kind, id, objects->store.PickedHeader) != rec::kNoError) return;
    // An estimated-position mark picked for "Select EP for DR" starts dead reckoning instead.
    const objects::IdRecord& picked = objects->store.PickedHeader;
    MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form_);
    if (calc != nullptr && kind == chartmanager::clicks::kStoredSymbol &&
        calc->StartDeadReckoningFromMark(picked.count, overlay::ChartPositionOf(picked.lat1, picked.lon1)))
        return;
    objects->window.queryWindow->ShowPickedObject(waypoint, infoNumber, false);
}

void StoreForChartClicks::HideObjectInformation()
{
    if (MarinerObjects* objects = OpenStore()) objects->window.HideInformationWindow();
}

bool StoreForChartClicks::ShowOwnTrackPointAt(QPoint at)
{
    // The own track lives in the settings block, not in the store: it is picked while the
    // store is closed too.
    MarinerObjects* objects = form_.MarinerObjectStore();
    if (objects == nullptr || objects->program.chartLayer == nullptr || objects->window.queryWindow == nullptr)
        return false;
    const std::optional<int> slot = objects->program.chartLayer->OwnTrackSlotAt(at, chartmanager::clicks::kObjectHitPx);
    if (!slot) return false;
    objects->window.queryWindow->dialog->ShowOwnTrackPoint(*slot);
    return true;
}

}  // namespace korvan::mainwindow
