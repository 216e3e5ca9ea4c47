#pragma once
// "Chart legend": the metadata of the chart data sets at the main chart's position (its centre,
// or own ship while the chart follows own ship), one tab per data set, or in pick report mode
// the data set displayed at the picked position. Its list of data sets is also the program's
// list of the data sets at the chart position.

#include <QWidget>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "chartmanager/ChartImportForLegend.h"
#include "chartview/Legend.h"
#include "outside/chartengine/geo/GeoTypes.h"

class QKeyEvent;
class QTabBar;

namespace korvan::vcl {
class StringGrid;
}
namespace korvan::chartview {
class MapView;
}

namespace korvan::chartmanager {

using korvan::chartview::TMapLegendData;

// What the legend needs of the main window.
class LegendWindow {
public:
    virtual ~LegendWindow() = default;
    virtual korvan::chartview::MapView* MainView() = 0;  // none while it does not exist
    virtual bool FollowsOwnShip() const = 0;             // AutoBtn down
    virtual ce::GeoPoint OwnShipGeoPoint() const = 0;
    virtual ce::GeoPoint PickPosition() const = 0;
    virtual QRect MainWindowRect() const = 0;
    virtual int MapPanelWidth() const = 0;  // the chart area's width, pixels
    // The screen row the window's lower edge lines up with: the main window's lower edge, or
    // the top of the chart object inspector while that shows along it.
    virtual int LegendBottomPx() const = 0;
    virtual void ReleaseLegendButton() = 0;
    virtual void RequestChartRedraw() = 0;
    virtual void RegisterOperatorActivity() = 0;
    virtual bool VideoInputShown() const = 0;
    virtual void RestoreMonitorInput() = 0;
    // The main window's key commands; key becomes 0 when they took it.
    virtual void MainFormKeyDown(int& key, Qt::KeyboardModifiers modifiers) = 0;
    virtual void ShowZoneOfConfidence() = 0;
};

// The presentation library the chart manager draws with, whose version the legend names on its
// "Libraries" row.
class PresLibForLegend {
public:
    virtual ~PresLibForLegend() = default;
    // The version text of the "S52" presentation library; empty when it has none.
    virtual std::string PresLibVersion() = 0;
};

// Where the main window's copy of the legend's chart status keeps the two counts of
// TLegend::CheckChartsUpToDate.
inline constexpr size_t kOutdatedEncCounter = 0;
inline constexpr size_t kChartInfoCounter = 1;

// The "SSE 27" indication of outdated ENCs: its text and its tooltip, naming the cells.
struct OutdatedEncTexts {
    std::string text;
    std::string hint;
};
// For `count` outdated ENCs named by `names` (comma separated); none when the count is 0.
std::optional<OutdatedEncTexts> OutdatedEncIndication(int count, const std::string& names);

// "US4MD81M.000" -> "US4MD81M"; a name whose first point is among its first four characters,
// or that has none, stays whole.
std::string LegendTabCaption(const std::string& cellName);
// " (x1.05 overscale)", " (x1.1 overscale)" or empty.
std::string OverscaleSuffix(int32_t compilationScale, int32_t displayScale);

class TLegend : public QWidget {
    Q_OBJECT
public:
    explicit TLegend(LegendWindow* window, QWidget* parent = nullptr);

    void FormShow();
    void UpdateDataSets();
    void ShowDataSet(int index);
    void tcDataSetChange();
    // Lines the window's lower edge up with LegendBottomPx, keeping its left edge: a window
    // that came or went along the main window's lower edge (the chart object inspector) moves it.
    void StandOnBottomLine();

    // Charts up to date: the import manager (null: none exists) and the program's chart state.
    void SetChartImport(const ChartImportForLegend* manager, const ChartStateForLegend* state)
    {
        chartImport_ = manager;
        chartState_ = state;
    }
    bool ChartImportConnected() const { return chartImport_ != nullptr && chartState_ != nullptr; }
    // Evaluates DataSets for the "not up to date" indications: outdated S-63 cells (counted and
    // named, comma separated) and chart information that is not up to date. False, with the
    // results untouched, when no import manager exists; else whether either count is above 0.
    bool CheckChartsUpToDate(int& outdatedEncCount, int& chartInfoCount, std::string& outdatedEncNames) const;

    // The presentation library (null while the chart manager does not exist: the "Libraries"
    // row then names no version of it).
    void SetPresLib(PresLibForLegend* presLib) { presLib_ = presLib; }
    bool PresLibConnected() const { return presLib_ != nullptr; }

    QTabBar* tcDataSet;
    korvan::vcl::StringGrid* Grid;
    int DataSetCount = 0;
    std::vector<TMapLegendData> DataSets;
    bool PickReportMode = false;
    TMapLegendData PickData;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's key handling; true when it took the key.
    bool FormKeyDown(const QKeyEvent& event);
    void GridMouseMove(const QPoint& pos);
    void GridMouseDown(const QPoint& pos);
    void ClearHighlight();
    // Outlines a coverage object on the main chart view.
    void HighlightCoverage(const ce::GeoId& coverageObject);

    LegendWindow* window_;
    const ChartImportForLegend* chartImport_ = nullptr;
    const ChartStateForLegend* chartState_ = nullptr;
    PresLibForLegend* presLib_ = nullptr;
    bool handingOn_ = false;  // a key the window left goes on to the grid or the tabs
    bool placed_ = false;  // the first show put it at the chart area's right edge
};

}  // namespace korvan::chartmanager
