#pragma once
// "Manual Update": the window in which the officer of the watch makes manual updates of chart
// objects, docked at the bottom of the main window over its chart panel. Left the update
// history panel (data set list, history tree, "Highlight", "Reject"); right six pages that the
// manager switches (no tabs shown): Initial, Attributes, Metrics, Add, FromMariner,
// MultiAttribute. Every event goes on to the manager unchanged; without a manager nothing
// happens. Main thread only.

#include <string>
#include <vector>

#include <QWidget>

#include "manualupdates/forms/ManualUpdateFormNeeds.h"
#include "outside/chartengine/geo/GeoTypes.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;

namespace korvan::manualupdates {

inline constexpr int kMUFormWidth = 1110;  // pixels, as designed
inline constexpr int kMUFormHeight = 246;
inline constexpr int kMUPagesWidth = 844;
inline constexpr int kMUComplexPanelWidth = 300;

// The pages of PagesMURight, in their order.
enum class MUPage : int { Initial = 0, Attributes = 1, Metrics = 2, Add = 3, FromMariner = 4, MultiAttribute = 5 };

// How the value row of the Attributes page edits the selected attribute.
enum class ValueEditorKind : int { Text = 0, List = 1, Choice = 2, Number = 3, Date = 4, PeriodicDate = 5 };

// 0 point, 1 line, 2 area.
enum class EditedObjectKind : int { Point = 0, Line = 1, Area = 2 };

class TFormMU final : public QWidget {
    Q_OBJECT
public:
    explicit TFormMU(MainWindowForManualUpdateForm& window, QWidget* parent = nullptr);
    ~TFormMU() override;

    // ---- Event handlers (UnitmuEvents.cpp) ----
    void ComboMUDatabaseSelect();
    void TreeUpdateHistoryChange();
    void BtnMUHighlightClick();
    void BtnMURejectClick();
    void BtnMUAddNewClick();
    void BtnMUAttributesEditClick();
    void BtnMUMetricsEditClick();
    void BtnMUDeleteObjectClick();
    void BtnMUShowHideObjectClick();
    void BtnMUAttrSaveClick();
    void BtnMUAttrCancelClick();
    void ListMUAttributesClick();
    void EditMUAttrValueChange();
    void ComboMUAttrValueSelect();
    void BtnMUAttrValueEditClick();
    void TreeComplexAttributesChange();
    void ComboMUAttrComplexSelect();
    void BtnMUAttrComplexAddClick();
    void BtnMUAttrComplexDelClick();
    void ListMultiAttrAvailableClick();
    void ListMultiAttrAvailableDblClick();
    void ListMultiAttrSelectedClick();
    void ListMultiAttrSelectedDblClick();
    void BtnMultiAttrAddClick();
    void BtnMultiAttrRemoveClick();
    void BtnMultiAttrOkClick();
    void BtnMultiAttrCancelClick();
    void BtnMUMetricsCancelClick();
    void BtnMUAddOkClick();
    void BtnMUAddCancelClick();
    void BtnMUAddFindClick();
    void TreeObjectTypesChange();
    void BtnMUMarinerOkClick();
    void BtnMUMarinerCancelClick();
    void ComboMUMarinerDatabaseSelect();
    void ComboMUMarinerAgencySelect();
    void BtnMUMarinerShowClick();
    void CheckMUAttrDayWildClick(bool checked);
    void CheckMUAttrMonthWildClick(bool checked);
    // Enter in the find box looks for the object type; true when the key was taken.
    bool EditMUAddFindKeyDown(int key);

    // The manager that takes the events (not owned); null: the form does nothing.
    void SetManager(ManualUpdateEvents* manager) { manager_ = manager; }
    ManualUpdateEvents* Manager() const { return manager_; }

    // Pages other than Initial switch the history panel off; values outside MUPage do nothing.
    void ShowPage(int page);
    MUPage CurrentPage() const;
    // The history panel, its tree, "Highlight" and the database list on or off; "Reject" on
    // only with RejectAllowed. Switching on while no inspector pick is held shows the history
    // selection's details again.
    void EnableHistory(bool on);
    bool HistoryEnabled() const;  // whatever the form's own state
    void SetValueEditor(ValueEditorKind kind);
    // The complex attribute panel in place of the attribute caption (or back); the value
    // editor kind is applied again.
    void ShowComplexPanel(bool on);
    void RefreshObjectInspector();
    // The Metrics page shows: the overlay draws Vertices, a chart click edits them.
    bool IsEditingMetrics() const { return isVisible() && CurrentPage() == MUPage::Metrics; }
    bool IsVertexSelected() const
    {
        return IsEditingMetrics() && SelectedVertex >= 0 && SelectedVertex < static_cast<int>(Vertices.size());
    }
    // The page area in screen coordinates: where the message panel and the Modified By dialog
    // are laid.
    QRect PageAreaRect() const;

    // The Metrics page. The grid shows Vertices, a row each, the marker row "*" after them;
    // "Save" is enabled while enough vertices are entered (3 for an area, 2 for a line, 1 for a
    // point; empty and zero entries do not count).
    void RefreshMetrics();
    void UpdateMetricsHeaders();
    // A click on the main chart while the form shows (button 0 left, 1 right, 2 middle): true
    // when the Metrics page took it (a point placed, a vertex picked, dropped, inserted on a
    // leg, appended or, right, erased).
    bool MetricsMouseDown(int button, const ce::GeoPoint& click);
    // The picked vertex follows the pointer; false when none is picked or no position is given.
    bool MoveSelectedVertex(const ce::GeoPoint* position);
    // "Save" of the Metrics page: the pending cell taken, the empty and zero entries removed, an
    // area turned clockwise, then the manager takes Vertices.
    void BtnMUMetricsSaveClick();
    // The grid's cell editor: the edit mask of a cell (row 1 the first vertex), the text typed
    // into it kept as the pending edit, and the keys of the grid.
    QString GridMUMetricsGetEditMask(int row, int column) const;
    void GridMUMetricsSetEditText(int row, int column, const QString& text);
    void GridMUMetricsKeyDown(int key);

    // The geometry edited on the Metrics page, one entry a grid row; an entry of both
    // coordinates 0 is a vertex not yet given.
    std::vector<ce::GeoPoint> Vertices;
    int SelectedVertex = -1;
    EditedObjectKind ObjectKind = EditedObjectKind::Point;
    std::string EditText;
    int EditRow = 0;
    int EditCol = 0;
    bool RejectAllowed = false;  // set from the service mode before the form is shown
    std::string BaseCaption = "Manual Update";
    bool NumericValue = false;

    // History panel
    QWidget* PanelMUHistory;
    QComboBox* ComboMUDatabase;
    QTreeWidget* TreeUpdateHistory;
    QPushButton* BtnMUHighlight;
    QPushButton* BtnMUReject;
    QStackedWidget* PagesMURight;
    // Initial
    QWidget* TabMUInitial;
    QPushButton* BtnMUAddNew;
    QPushButton* BtnMUAttributesEdit;
    QPushButton* BtnMUMetricsEdit;
    QPushButton* BtnMUDeleteObject;
    QPushButton* BtnMUShowHideObject;
    QPlainTextEdit* MemoMUHistory;
    // Attributes
    QWidget* TabMUAttributes;
    QLabel* LblMUAttrCaption;
    QPushButton* BtnMUAttrSave;
    QPushButton* BtnMUAttrCancel;
    QWidget* PanelMUAttributes;
    QListWidget* ListMUAttributes;
    QLabel* LabelMUAttrValues;
    QLineEdit* EditMUAttrValue;
    QComboBox* ComboMUAttrValue;
    QPushButton* BtnMUAttrValueEdit;
    QDateEdit* DateMUAttrValue;
    QCheckBox* DateMUAttrValueCheck;  // the picker's check box: unticked, the date has no value
    QCheckBox* CheckMUAttrDayWild;
    QCheckBox* CheckMUAttrMonthWild;
    QWidget* PanelMUAttrComplex;
    QLabel* LblMUAttrComplexCaption;
    QTreeWidget* TreeComplexAttributes;
    QComboBox* ComboMUAttrComplex;
    QPushButton* BtnMUAttrComplexAdd;
    QPushButton* BtnMUAttrComplexDel;
    // Metrics
    QWidget* TabMUMetrics;
    QLabel* LabelMUMetrics;
    QPushButton* BtnMUMetricsSave;
    QPushButton* BtnMUMetricsCancel;
    QTableWidget* GridMUMetrics;
    // Add
    QWidget* TabMUAdd;
    QLabel* LabelMUAddCaption;
    QRadioButton* RadioMUAddPoint;
    QRadioButton* RadioMUAddLine;
    QRadioButton* RadioMUAddArea;
    QPushButton* BtnMUAddOk;
    QPushButton* BtnMUAddCancel;
    QTreeWidget* TreeObjectTypes;
    QCheckBox* CheckMUAddFromNotice;
    QLabel* LabelMUAddFind;
    QLineEdit* EditMUAddFind;
    QPushButton* BtnMUAddFind;
    // FromMariner
    QWidget* TabMUFromMariner;
    QLabel* LabelMUMarinerCaption;
    QComboBox* ComboMUMarinerDatabase;
    QLineEdit* EditMUMarinerNotice;
    QComboBox* ComboMUMarinerAgency;
    QLineEdit* EditMUMarinerAgency;
    QPushButton* BtnMUMarinerShow;
    QComboBox* ComboMUMarinerSource;
    QPushButton* BtnMUMarinerOk;
    QPushButton* BtnMUMarinerCancel;
    // MultiAttribute
    QWidget* TabMUMultiAttr;
    QLabel* LblMultiAttrCaption;
    QListWidget* ListMultiAttrAvailable;
    QListWidget* ListMultiAttrSelected;
    QPushButton* BtnMultiAttrAdd;
    QPushButton* BtnMultiAttrRemove;
    QPushButton* BtnMultiAttrOk;
    QPushButton* BtnMultiAttrCancel;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildHistoryPanel();
    void BuildInitialPage();
    void BuildAttributesPage();
    void BuildMetricsPage();
    void BuildAddPage();
    void BuildFromMarinerPage();
    void BuildMultiAttributePage();
    void ConnectEvents();
    void FormShow();
    void FormHide();
    void DockAtTheBottom();
    // The form is disabled while `handler` runs.
    template <class Handler>
    void Disabled(Handler handler)
    {
        setEnabled(false);
        handler();
        setEnabled(true);
    }
    // W of the value editor layouts: the attribute panel beside the complex panel when shown.
    int AttributePanelWidth() const;
    // The Metrics grid (rows counted from 1 for the first vertex, as Vertices is shown).
    void ConnectMetricsGrid();
    void TabMUMetricsShow();
    void TabMUMetricsHide();
    // A press on the grid: the marker row appends an entry, column 0 selects its row, a Lat or
    // Lon cell is edited (rows of the table counted from 0).
    void GridMUMetricsMouseDown(int tableRow, int column);
    // Whether a cell may be selected: the vertices' rows, never the marker row after them.
    bool GridMUMetricsSelectCell(int row, int column) const;
    void EditCell(int row, int column, bool reopen);
    void SelectRow(int row);
    // The text typed in the pending cell stored into its vertex when the parser takes it, else
    // the cell shows the stored value again.
    void GridMUMetricsGetEditText();
    bool IsRowValid(int row) const;
    bool AppendVertex(const ce::GeoPoint& point);
    bool InsertVertex(int row, const ce::GeoPoint& point);
    bool DeleteVertex(int row);
    void RemoveEmptyVertices();
    void OrientArea();
    void MetricsGridKey(int key);
    void SetCellText(int row, int column, const QString& text);
    QString CellText(int row, int column) const;
    int VertexRows() const { return static_cast<int>(Vertices.size()); }

    MainWindowForManualUpdateForm& window_;
    ManualUpdateEvents* manager_ = nullptr;
    ValueEditorKind valueEditor_ = ValueEditorKind::List;
    bool refreshingGrid_ = false;
};

}  // namespace korvan::manualupdates
