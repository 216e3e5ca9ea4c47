#pragma once
// What the Manual Update form needs: the manager that takes its events (the form hands almost
// every event on unchanged), and the main window it docks in.

#include <QPoint>
#include <QRect>

#include "outside/chartengine/geo/GeoTypes.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace korvan::manualupdates {

// The controls the manager keeps (not owned), in the order the form hands them over.
struct ManualUpdateControls {
    QComboBox* ComboMUDatabase = nullptr;
    QTreeWidget* TreeUpdateHistory = nullptr;
    QPlainTextEdit* MemoMUHistory = nullptr;
    QPushButton* BtnMUHighlight = nullptr;
    QPushButton* BtnMUReject = nullptr;
    QListWidget* ListMUAttributes = nullptr;
    QLineEdit* EditMUAttrValue = nullptr;
    QComboBox* ComboMUAttrValue = nullptr;
    QTreeWidget* TreeComplexAttributes = nullptr;
    QComboBox* ComboMUAttrComplex = nullptr;
    QPushButton* BtnMUAttrComplexDel = nullptr;
    QListWidget* ListMultiAttrAvailable = nullptr;
    QListWidget* ListMultiAttrSelected = nullptr;
    QTreeWidget* TreeObjectTypes = nullptr;
    QRadioButton* RadioMUAddPoint = nullptr;
    QRadioButton* RadioMUAddLine = nullptr;
    QRadioButton* RadioMUAddArea = nullptr;
    QPushButton* BtnMUAddOk = nullptr;
    QLineEdit* EditMUAddFind = nullptr;
};

// The manual update manager's side of the form's events.
class ManualUpdateEvents {
public:
    virtual ~ManualUpdateEvents() = default;
    // Show of the form: the controls (a null one keeps the one held before) and the object
    // catalogue, then the buttons, caption, database list and history.
    virtual void AttachControls(const ManualUpdateControls& controls) = 0;
    virtual void OnShow() = 0;
    // The form's history panel is switched on again: no object is picked in the inspector.
    virtual bool HasInspectorSelection() const = 0;
    // History panel and Initial page
    virtual void OnDatabaseSelect() = 0;
    virtual void OnHistoryChange() = 0;
    virtual void OnHighlight() = 0;
    virtual void OnReject() = 0;
    virtual void OnAddNew() = 0;
    virtual void OnModifyAttributes() = 0;
    virtual void OnModifyMetrics() = 0;
    virtual void OnDeleteObject() = 0;
    virtual void OnShowHideObject() = 0;
    // Attributes page
    virtual void OnAttributesSave() = 0;
    virtual void OnAttributesCancel() = 0;
    virtual void OnAttributeSelect() = 0;
    virtual void OnAttributeValueChange() = 0;
    virtual void OnAttributeValueSelect() = 0;
    virtual void OnAttributeValueEdit() = 0;
    virtual void OnComplexAttributeChange() = 0;
    virtual void OnComplexAttributeSelect() = 0;
    virtual void OnComplexAttributeAdd() = 0;
    virtual void OnComplexAttributeDelete() = 0;
    // MultiAttribute page: `doubleClick` false for a click
    virtual void OnMultiAvailableSelect(bool doubleClick) = 0;
    virtual void OnMultiSelectedSelect(bool doubleClick) = 0;
    virtual void OnMultiAdd() = 0;
    virtual void OnMultiRemove() = 0;
    virtual void OnMultiOk() = 0;
    virtual void OnMultiCancel() = 0;
    // Metrics page
    virtual void OnMetricsSave() = 0;
    virtual void OnMetricsCancel() = 0;
    // Add page
    virtual void OnAddContinue() = 0;
    virtual void OnAddCancel() = 0;
    virtual void OnAddFind() = 0;
    virtual void OnObjectTypeChange() = 0;
    // FromMariner page
    virtual void OnMarinerContinue() = 0;
    virtual void OnMarinerCancel() = 0;
    virtual void OnMarinerDatabaseSelect() = 0;
    virtual void OnMarinerAgencySelect() = 0;
    virtual void OnMarinerShow() = 0;
};

// The main window the form docks at the bottom of.
class MainWindowForManualUpdateForm {
public:
    virtual ~MainWindowForManualUpdateForm() = default;
    // The main window's frame (screen coordinates) and its chart panel's left edge and width.
    virtual QRect MainWindowRect() const = 0;
    virtual QRect ChartPanelRect() const = 0;  // screen coordinates
    // The data-set check list of the setup page: off while the form shows.
    virtual void EnableDataSetList(bool on) = 0;
    // The chart object inspector: visible, its height, and its top edge moved (screen).
    virtual bool InspectorVisible() const = 0;
    virtual int InspectorHeight() const = 0;
    virtual void MoveInspectorTop(int top) = 0;
    // The chart objects within 10 pixels of the last inspected position shown in the
    // inspector again, when it and the main view exist.
    virtual void RefreshObjectInspector() = 0;
    virtual void RequestOverlayRepaint() = 0;  // OverlayRepaintPending
    virtual void RegisterOperatorActivity() = 0;
    // The main chart view's pixel of a position and position of a pixel; false while the view
    // does not exist.
    virtual bool MainViewGeoToScreen(const ce::GeoPoint& position, QPoint& out) const = 0;
    virtual bool MainViewScreenToGeo(QPoint pixel, ce::GeoPoint& out) const = 0;
};

}  // namespace korvan::manualupdates
