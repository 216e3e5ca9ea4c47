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

#include "navtools/marcalc/DistanceCourse.h"
#include "navtools/marcalc/DrLog.h"
#include "outside/chartengine/geo/GeoTypes.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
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

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateCalculationsPage();
    void CreateLopPage();
    void CreateMiniBar();
    void BindEvents();
    marcalc::SailingMethod Method() const;
    int DatumNumber(DatumList list) const;
    void ReadSelectedDistanceAndCourse();
    void SetDepartureOrArrival(QDateEdit* date, QTimeEdit* time, double dayNumber);

    MarCalcWindow& window_;
};

}  // namespace korvan::navtools
