#pragma once
// The route editor: a stay-on-top window docked along the bottom of the chart panel that lists
// the waypoints of the active route, one grid row per waypoint, and lets the officer type
// positions, speeds, lanes, turn radii, rates of turn, ETAs, delays and remarks, insert and
// delete waypoints, switch a leg between rhumb line and great circle, and set the route
// defaults and the ETA zone. The recalculation and the commit are the route table's
// (objects/routes/RouteTable.h); the window shows its rows and passes the operator's input.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cstdint>
#include <optional>

#include "core/state/RouteRecord.h"
#include "objects/routes/RouteTable.h"
#include "objects/windows/RouteEditorWindowNeeds.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/UpDown.h"

namespace korvan::vcl {
class IKeyBoard;
}

namespace korvan::objects {

// WpEditFocus values, which are also what the keypad types into the table: nothing (its keys are
// commands), digits, letters by repeated presses, hemisphere letters by a double press.
inline constexpr int kEditFocusNone = 0;
inline constexpr int kEditFocusLegValues = 1;  // columns 6 to 11
inline constexpr int kEditFocusRemarks = 2;
inline constexpr int kEditFocusPositions = 3;

class TWpDlg : public QWidget {
    Q_OBJECT
public:
    // The leg symbols (image-list kind 5) in the colours of the scheme in force; nothing when
    // they were last recoloured for it.
    void RecolourLegSymbols();
    TWpDlg(ProgramForRouteEditor& program, MainWindowForRouteEditor& mainWindow, QWidget* parent = nullptr);

    ~TWpDlg() override;

    RouteTable& Table() { return table_; }
    // The object store the edits go into (cells, remarks, defaults, the route's time on hide)
    // and the main window's writes that renumber it on insert and delete; connected by the
    // composition root once the store is open.
    void ConnectStore(TDbObj& store, StoreWritesForRouteEditor& writes);
    bool StoreConnected() const { return table_.StoreConnected(); }

    // Recalculates the active route (RouteTable::UpdateRoute) and shows the result.
    bool UpdateRoute(bool full);
    void UpdateGridRow(int i);

    // ---- event handlers
    void FormShow(QObject* sender);
    void FormHide(QObject* sender);
    // The cell editor's mask: the places of a latitude, a longitude and an ETA (day, hours and
    // minutes); none for the other columns.
    static QString GridGetEditMask(int col, int row);
    void GridSetEditText(int col, int row, const QString& text);
    // A typed character; Return is '\r'. True when the key was taken.
    bool GridKeyPress(QChar key);
    // Qt key codes; true when the key was taken (the grid does not see it).
    bool GridKeyDown(int key, Qt::KeyboardModifiers shift);
    void GridKeyUp(int key);
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // Tab (back: Shift+Tab) while the grid or its editor has the focus; always taken there.
    void CMDialogKey(bool back);
    void GridSelectCell(int col, int row, bool& canSelect);
    void GridMouseDown(Qt::MouseButton button, int col, int row);
    void GridMouseUp(Qt::MouseButton button, int col, int row);
    void GridMouseMove();
    // The wheel over the grid steps the current cell's value; over a default box its spin button.
    void GridMouseWheel(bool up);
    void FormMouseWheel(bool up);
    void GridDrawCell(QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state);
    void edSpdKeyUp(QObject* sender);
    void edIdxKeyUp(QObject* sender);
    void edTurnKeyUp(QObject* sender);
    void edEtaKeyUp(QObject* sender);
    void udSpdChangingEx(bool& allowChange, int newValue);
    void udIdxChangingEx(bool& allowChange, int newValue);
    void udTurnChangingEx(bool& allowChange, int newValue);
    void udEtaChangingEx(bool& allowChange, int newValue);
    void ckEditWpClick(QObject* sender);
    void ckEditWpMouseUp(QObject* sender);
    void ckShowLanesClick(QObject* sender);
    void ckShowInfoClick(QObject* sender);
    void ckShowWpNumClick(QObject* sender);
    // The on-screen keypad shown with its "X" button, or hidden with it.
    void btnKbdClick(QObject* sender);
    void btnXClick(QObject* sender);
    // The grid got the focus: the keypad types into it.
    void GridEnter(QObject* sender);
    void FormResize(QObject* sender);

    // ---- components
    vcl::StringGrid* Grid = nullptr;
    QGroupBox* gbDefault = nullptr;
    QLabel* txSpd = nullptr;
    QLineEdit* edSpd = nullptr;
    vcl::UpDown* udSpd = nullptr;
    QLabel* txLane = nullptr;
    QLineEdit* edIdx = nullptr;
    vcl::UpDown* udIdx = nullptr;
    QLabel* txTurn = nullptr;
    QLineEdit* edTurn = nullptr;
    vcl::UpDown* udTurn = nullptr;
    QLabel* txZone = nullptr;
    QLineEdit* edEta = nullptr;
    vcl::UpDown* udEta = nullptr;
    QCheckBox* ckEditWp = nullptr;
    QCheckBox* ckShowLanes = nullptr;
    QCheckBox* ckShowInfo = nullptr;
    vcl::Panel* PanelWpNum = nullptr;
    QCheckBox* ckShowWpNum = nullptr;
    QPushButton* btnKbd = nullptr;
    QPushButton* btnX = nullptr;
    vcl::IKeyBoard* iKeyBoard1 = nullptr;

    bool shown = false;
    int selCol = kColEta;
    int selRow = 1;
    // What the operator edits (kEditFocus...), for the chart painter and the keypad.
    int WpEditFocus = 0;
    void SetEditFocus(int focus);
    // The leg symbols in the scheme's colours, and their design-colour source.
    vcl::ImageList ImageList1, ImageList1x;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The boxes line left to right: each label and check box as wide as its caption needs (at
    // least as built), the edits and the next controls after them.
    void FitBoxesLine();
    void BuildForm();
    void BindEvents();
    bool GridEvent(QObject* watched, QEvent* event);
    bool EditorEvent(QObject* editor, QEvent* event);
    void ShowRows();
    void Commit();
    // The waypoint of grid row `row` comes into view on the chart (when it has a position).
    void BringRowIntoView(int row, bool movePointer);
    void ApplyColourScheme();
    int legSymbolScheme_ = -1;  // the scheme the leg symbols were last recoloured for
    int HighlightedRow() const;
    void SetDefaultBoxes();
    // The route (record and store id) whose defaults the boxes show: another route taken while
    // the window is shown brings its own defaults into them.
    const core::R_typ* boxesRoute_ = nullptr;
    int32_t boxesRouteId_ = 0;
    // A default box typed: the spin button's new position, or none.
    static std::optional<double> BoxNumber(const QLineEdit* box, bool zone);
    // A route default's new value, also the last default when the route is the primary route.
    void DefaultChanged(int16_t& routeValue, int16_t& lastDefault, int newValue, QLineEdit* box, double unit,
                        const char* format);

    RouteTable table_;
    ProgramForRouteEditor& program_;
    MainWindowForRouteEditor& main_;
    TDbObj* store_ = nullptr;
    int mouseCol = -1, mouseRow = -1;
    bool shiftDown = false;
    qint64 lastKeyTime = 0;  // of the last key-up in a default box, ms since 1970
    int colourListener_ = -1;
};

}  // namespace korvan::objects
