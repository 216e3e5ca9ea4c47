#pragma once
// "Chart Object Inspector": the chart objects found at a picked position (the pick report) with
// their attributes, or one object given by the alerts. It highlights the selected object on
// the chart, switches value descriptions and opens the legend. It stays on top of the main
// window, docked to its bottom edge.

#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

#include "chartview/MapViewTypes.h"

class QFrame;
class QToolButton;

namespace korvan::chartview {
class MapView;
}

namespace korvan::chartmanager {

class ObjectInspectorControl;

// What the inspector needs of the main window and its other windows.
class MapManager;

class MainWindowForInspector {
public:
    virtual ~MainWindowForInspector() = default;
    virtual MapManager* ChartManager() = 0;      // null while it does not exist
    virtual chartview::MapView* MainView() = 0;  // null while it does not exist
    virtual ce::GeoPoint PickPosition() const = 0;
    virtual bool AlertObjectShown() const = 0;   // the alert list filled the inspector
    virtual bool ProgramExiting() const = 0;
    virtual void RequestOverlayRedraw() = 0;
    virtual void RegisterOperatorActivity() = 0;
    virtual bool ExternalVideoShown() const = 0;
    virtual void RestoreMonitorInput() = 0;
    // The main window's key commands; key becomes 0 when they took it.
    virtual void MainFormKeyDown(int& key, Qt::KeyboardModifiers modifiers) = 0;
    virtual QRect MainWindowRect() const = 0;          // screen coordinates, frame included
    virtual int ManualUpdateWindowHeight() const = 0;  // its frame's; 0 while that window is hidden
    virtual void LayoutPanels() = 0;
    // The legend window and whether this window opened it.
    virtual bool LegendVisible() const = 0;
    virtual bool LegendOpenedFromInspector() const = 0;
    virtual void ShowLegendFromInspector() = 0;
    virtual void RefreshLegend() = 0;
    virtual void HideLegend() = 0;
    // A shown legend stands on this window while it shows, else on the main window's lower edge.
    virtual void PlaceLegend() = 0;
    // The anti-grounding alerts window: shown, and showing its selected result again.
    virtual bool AlarmDlgVisible() const = 0;
    virtual void ShowAlarmResultAgain() = 0;
};

inline constexpr char kValueDescriptionFormat[] = " (%s)";

class TCM93Inspector : public QWidget {
public:
    explicit TCM93Inspector(MainWindowForInspector& window, QWidget* parent = nullptr);

    // Fills the inspector; single shows the first object of the report alone.
    void ShowObjects(const std::vector<chartview::goGUID>& report, const chartview::goGUID* preselect, bool single);
    // Asks the chart again at the pick position and shows the result.
    void RefreshSelection();
    void XObjectInspector1SelectObject(const std::string& guidText);
    void FormShow();
    void FormHide();
    // Every key of the window comes here first (key preview); key becomes 0 when it is taken.
    void FormKeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void sbValDescriptClick();
    void sbLegendClick();

    ObjectInspectorControl* XObjectInspector1;
    QFrame* PanelOptions;
    QToolButton* sbValDescript;
    QToolButton* sbLegend;
    bool SingleObjectShown = false;
    chartview::goGUID SelectedObject;
    bool hasSelectedObject = false;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The key preview: a key for the inspector control reaches FormKeyDown before the control.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The last key the preview left to the control: when the control leaves it too, it comes up
    // to the window, which has seen it already.
    struct PreviewedKey {
        const QEvent* event = nullptr;
        int key = 0;
        quint64 timestamp = 0;
    };
    PreviewedKey previewed_;
    void setValueFormat();
    void placeOptions();
    MainWindowForInspector& window_;
};

// "Pick report - Selected object at " / "... center at " with the position; empty for a
// geometry kind other than 0..3.
std::string InspectorCaption(const ce::GeoPoint& position, int32_t geometryKind);
// "Cursor pick report at  " with the latitude and longitude of a pick on the chart.
std::string CursorPickCaption(const ce::GeoPoint& position);

}  // namespace korvan::chartmanager
