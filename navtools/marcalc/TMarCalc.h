#pragma once
// "Maritime calculations": the navigator's calculator beside the chart. Its "Calculations" page
// gives distance and course between two positions by rhumb line and great circle, the position
// reached with a distance and a course, a datum shift of both positions and the passage time at
// a speed with the matching departure or arrival. Its "  LOP" page marks estimated positions on
// the chart and starts dead reckoning from them or stops it. Made once at program start, then
// shown and hidden by the main window's calculation tool button.
//
// All computations run on WGS 84 positions (From84, To84); the fields show each position in the
// datum chosen for it.

#include <QDialog>

#include <array>
#include <vector>

#include "navtools/marcalc/DistanceCourse.h"
#include "navtools/marcalc/DrLog.h"
#include "navtools/marcalc/LopGeometry.h"
#include "outside/chartengine/geo/GeoTypes.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QToolButton;

namespace korvan::vcl {
class Panel;
}

namespace korvan::navtools {

class MarCalcWindow;

class TMarCalc : public QDialog {
    Q_OBJECT
public:
    explicit TMarCalc(MarCalcWindow& window, QWidget* parent = nullptr);

    // ---- Calculations page ----
    void ReadPositions();
    enum class DatumList { From, To };
    ce::GeoPoint ConvertDatum(const ce::GeoPoint& source, bool toWgs84, DatumList list) const;
    void btnCalcDistClick();
    void btnCalcToClick();
    void rbRLClick();
    void ckMeterClick();
    void btnCenterFromClick();
    void btnCenterToClick();
    void btnShowFromClick();
    void btnShowToClick();
    void edSpeedChange();
    // `fromPicker`: the call comes from a picker's change event, which acts only while one of the
    // two pickers has the focus (a value set by program code never starts the computation back).
    void dtFromDChange(bool fromPicker);
    void dtToDChange(bool fromPicker);
    // A day chosen in the date's calendar: the computation runs as for a change the user made
    // (the calendar, not the picker, holds the focus while it is open).
    void dtFromDCloseUp();
    void dtToDCloseUp();

    // ---- Window ----
    void FormShow();
    void FormHide();
    void PageControl1Change();
    void btnMiniClick();
    void btnMaxiClick();
    void FormKeyDown(int key);
    bool LopPageActive() const;

    // ---- Estimated positions and dead reckoning ----
    void btnMarkEPClick();
    void btnSetDRClick();
    void btnDrOffClick();
    bool MarkEpDown() const;
    bool SetDrDown() const;
    void ReleaseMarkEp();   // after the chart click placed the mark
    void ReleaseSetDr();    // the pick tools closed, or the mark was picked
    // Appends the event's block with `at` to the day's dead-reckoning log; the log page is told.
    void WriteDrLog(marcalc::DrEvent event, const ce::GeoPoint& at);
    // "Auto DR" (either, or "Auto 2xLOP" without a sender): the estimated position from the
    // checked lines of position, marked, and dead reckoning started from it.
    void btnAutoDRClick(QObject* sender);

    // ---- Lines of position (the slots are navtools::LopTable) ----
    // The "*" buttons of the bearing rows (1-3) and of the distance rows (4-6): placing a slot
    // by two chart clicks starts or, released, is cancelled. `sender` null: from program code.
    void btnLop1Click(QObject* sender);
    void btnLop4Click(QObject* sender);
    void ckLop1Click();
    void ckExtendLopClick();
    void edTimeChange(int slot);
    void SetLopAgeFromTime(int slot, const QString& text);
    // The chart clicks of a placement: the landmark (LopPickMode 1..6), then the point on own
    // ship's side (7..12), which completes the slot. The bearing tool is the caller's.
    void LopLandmarkClick(const ce::GeoPoint& at);
    void LopSecondClick(const ce::GeoPoint& at);
    // Completes the slot being placed (LopPickMode 7..12), observed `ageDays` ago.
    void FinishLopPlacement(double ageDays);
    // An observed bearing ($POLOP): number, name (not used), time of day (fraction of a day),
    // bearing (degrees true).
    void AddRadarLop(int number, const std::string& name, double observedDay, float bearingDeg);
    // A bearing LOP and a range LOP through the radar's EBL/VRM point.
    void AddLopFromEblVrm();
    void btnAutoLopClick(QObject* sender);
    void btnMoveClick(QToolButton* button);
    void btnReAnchorClick(QObject* sender);
    // "ReAnchor" or a "Move" button is down: chart clicks pick and move LOPs.
    bool IsPlacingLop() const;
    // The chart click while placing: picks the slot at `at` (client pixels), or moves the
    // picked one so that its anchor lies on `atGeo`.
    void PickOrMoveLop(QPoint at, const ce::GeoPoint& atGeo);
    // The chart cursor lies within 10 px of the line through the two screen points.
    bool IsNearLopLine(QPoint farPoint, QPoint anchor) const;
    void ReleaseMoveButtons(bool keepReAnchor);
    // The picked slot drawn at the cursor, dotted in `colour`; the rectangles it covered.
    std::vector<QRect> DrawMovingLop(QPainter& canvas, QPoint offset, const QColor& colour) const;
    // "Clear" (either); `sender` null: from program code, which empties no slot.
    void btnClearLopClick(QObject* sender);
    // One ageing pass of the main loop: each slot with both ends set that is not awaiting its
    // second click grows a second older and is carried forward with own ship's run.
    void AgeLops();
    // While the bearing tool follows the cursor during a placement, the awaited slot's value
    // shows the bearing or distance of `cursor` from the landmark.
    void ShowRangeBearingReadout(const ce::GeoPoint& cursor);
    // The value of the slot that the placing state `pickMode` (7..12) awaits, as the main window's
    // bearing tool read-out gives it; any other state writes nothing.
    void ShowAwaitedValue(int pickMode, const QString& text);
    // What the overlay reads of each slot's row.
    bool LopShown(int slot) const;
    QString LopLabel(int slot) const;
    QString LopTime(int slot) const;
    bool ExtendLops() const;
    // The slot picked for moving, -1 none.
    int SelectedLop = -1;

    // Fields
    ce::GeoPoint From84{}, To84{};
    ce::GeoPoint FromTyped{}, ToTyped{};
    double Brg = 0;   // degrees, the selected method's course
    double Dist = 0;  // nautical miles, the selected method's distance

    // Controls
    QTabWidget* PageControl1;
    QWidget* TabCalc;
    QWidget* TabLop;
    QLineEdit *edFromLat, *edFromLon, *edToLat, *edToLon;
    QPushButton *btnShowFrom, *btnCenterFrom, *btnShowTo, *btnCenterTo;
    QRadioButton *rbRL, *rbGC;
    QLineEdit *edLoxDst, *edLoxBrg, *edGcDst, *edGcBrg, *edRetBrg;
    QCheckBox* ckMeter;
    QLabel *Label5, *Label6;
    QPushButton *btnCalcDist, *btnCalcTo;
    QDateEdit *dtFromD, *dtToD;
    QTimeEdit *dtFromH, *dtToH;
    QLineEdit *edSpeed, *edDistTime;
    QComboBox *cbFromDatum, *cbToDatum;
    QToolButton *btnMarkEP, *btnSetDR;
    QPushButton *btnDrOff, *btnDrOff2;
    QPushButton* btnMini;
    vcl::Panel* pnMini;
    QPushButton* btnMaxi;
    // LOP page, slot 1..6 at index 0..5
    std::array<QToolButton*, 6> btnLop{};
    std::array<QCheckBox*, 6> ckLop{};
    std::array<vcl::Panel*, 6> pnVal{};
    std::array<QLineEdit*, 6> edTime{};
    std::array<vcl::Panel*, 6> pnAge{};
    std::array<QLineEdit*, 6> edText{};
    std::array<QToolButton*, 6> btnMove{};
    QToolButton *btnAutoLop, *btnAutoLop2;
    QToolButton *btnReAnchor, *btnReAnchor2;
    QCheckBox *ckAutoDr, *ckExtendLop;
    QPushButton *btnClearLop, *btnClearLop2;
    QPushButton *btnAutoDR, *btnAutoDR2;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateCalculationsPage();
    void CreateLopPage();
    void CreateMiniBar();
    QWidget* CreateLopGroup(const char* caption, int firstSlot);
    void BindEvents();
    void BindLopEvents();
    // Shared steps of the LOP buttons.
    void PressStar(int slot);  // the "*" of `slot` pressed by program code, its group's others released
    // The slot awaiting its second click is emptied and the bearing tool released.
    void CancelAwaitedPlacement();
    void EndPlacementForData();
    void EmptyLopRow(int slot);
    void ResetEmptyLopRows();
    int TakeBearingSlot(int firstSlot);  // the first unchecked slot of a group, else the group shifted up
    void ShiftLopRowsUp(int firstSlot);
    void CopyLopRow(int from, int to);
    void SetLopValue(int slot, const std::string& text);
    // A LOP from data into the first unchecked slot of the group at `firstSlot` (the group
    // shifted up when all are checked), awaiting FinishLopPlacement.
    void PutDataLop(int firstSlot, const QString& text, const std::string& value, const marcalc::LopEnds& ends);
    void SetLopTime(int slot, const std::string& text);
    std::vector<marcalc::DrLogLop> CheckedLops() const;
    bool AutoLopDown() const;
    void SetAutoLop(bool down);
    marcalc::SailingMethod Method() const;
    int DatumNumber(DatumList list) const;
    void ReadSelectedDistanceAndCourse();
    void SetDepartureOrArrival(QDateEdit* date, QTimeEdit* time, double dayNumber);

    MarCalcWindow& window_;
    // The picked slot's ends as they were when it was picked.
    ce::GeoPoint pickedAnchor_{}, pickedFarPoint_{};
};

}  // namespace korvan::navtools
