#pragma once
// The check panel pnChkWp at the right of the chart: its ETA, STG, TTG and time-setting pages,
// their buttons and speed editors, and the recomputation of the visible page
// (UpdateRouteCheckPanel). The stretch's from and to points are picked on the chart.

#include <QObject>

#include <chrono>

#include "mainwindow/routes/RouteCheckCalculator.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QToolButton;
class QWidget;

namespace korvan::vcl {
class Panel;
class UpDown;
enum class UpDownDirection;
}

namespace korvan::mainwindow {

// What the panel reads of the routes and the ship, and asks of the main window.
class ProgramForCheckPanel {
public:
    virtual ~ProgramForCheckPanel() = default;
    virtual RouteCheckRoute Route() const = 0;
    virtual double SpeedOverGroundKnots() const = 0;
    virtual double Now() const = 0;  // date-time, days, the PC's clock
    // Now in the time base of the arrival times (the ETA list's: PC clock, UTC or zone time).
    virtual double EtaClockNow() const = 0;
    // A click on the arrival times' label txWpEta: the time base advances.
    virtual void EtaLabelClicked() = 0;
    virtual void LayoutPanels() = 0;
    // A speed editor's key release: the two-second refresh of the edit texts is started.
    virtual void SpeedEdited() = 0;
    // The ETA page's speed changed: the ETA list and the waypoint tide window, where shown,
    // follow it.
    virtual void EtaSpeedChanged() = 0;
};

class RouteCheckPanel final : public QObject {
public:
    enum class Page { Eta, Stg, Set, Ttg };
    static constexpr int kFromStg = 65, kFromTtg = 66;  // btnChkStgSetOk's width: the set page's origin

    RouteCheckPanel(vcl::Panel& host, ProgramForCheckPanel& program);

    // Recomputes the visible page; an override of 0 or more (tenths of a knot) stands for the
    // ETA or STG speed up-down's position.
    void Update(int etaSpeedOverride = -1, int stgOverride = -1);
    Page VisiblePage() const { return page_; }
    // The ETA page's speed (tenths of a knot) of the last recomputation: while the up-down is
    // changing, the position it changes to.
    int EtaSpeedTenths() const { return etaSpeedTenths_; }

    // Page switches (a click on the page or its labels).
    void OnPnChkETAClick();
    void OnPnChkSTGClick();
    void OnPnChkSTGTTGClick();
    // Quarter-hour buttons; the set page and its OK and Cancel.
    void StepTime(bool departure, bool forward);
    void OpenSetPage(bool departure, int origin);
    void btnChkStgSetOkClick();
    void btnChkStgSetCancelClick();
    // The quarter-hour and set buttons of the STG page's departure and arrival and of the TTG
    // page's arrival.
    void btnChkStgFromBackClick();
    void btnChkStgFromFwdClick();
    void btnChkStgFromSetClick();
    void btnChkStgToBackClick();
    void btnChkStgToFwdClick();
    void btnChkStgToSetClick();
    void btnChkStgTtgToBackClick();
    void btnChkStgTtgToFwdClick();
    void btnChkStgTtgToSetClick();
    // Speed editors: the ETA page's speed and the TTG page's speed to go.
    void SpeedKeyUp(QLineEdit* edit, vcl::UpDown* upDown);
    void edChkWpKeyUp();
    void udChkWpChangingEx(bool& allowChange, int newValue, vcl::UpDownDirection direction);
    void edChkStgTtgSTGKeyUp();
    void udChkStgTtgSTGChangingEx(bool& allowChange, int newValue, vcl::UpDownDirection direction);

    int FromPoint = kCheckPointShip;
    int ToPoint = 0;
    double Etd = 0, Eta = 0;  // days; 0 or less: not set

    // Controls, by their form names.
    vcl::Panel* pnChkWp;
    QWidget *pnChkETA, *pnChkSTG, *pnChkStgTTG, *pnChkSTGSet;
    QLabel *txChkWpFrom, *txChkWpTo, *txChkWp5, *txChkWp6, *txChkWp7, *txChkWp8;
    QLabel* txWpEta;  // "ETA:" before the arrival times, by their time base
    QLineEdit* edChkWp;
    vcl::UpDown* udChkWp;
    QLabel *txChkStgFrom, *txChkStgTo, *txChkStgEtdDate, *txChkStgEtdTime, *txChkStgEtaDate, *txChkStgEtaTime, *txChkStg10;
    QLabel *txChkStgTtgTo, *txChkStgTtgEtaDate, *txChkStgTtgEtaTime, *txChkStgTtg7, *txChkStgTtg9;
    QLineEdit* edChkStgTtgSTG;
    vcl::UpDown* udChkStgTtgSTG;
    QDateEdit* dtpChkStgSetDate;
    QTimeEdit* dtpChkStgSetTime;
    QLabel *txChkStgSet1, *txChkStgSet2, *txChkStgSet3, *txChkStgSet4;
    QToolButton *btnChkStgSetOk, *btnChkStgSetCancel;

private:
    void Show(Page page);
    void SwitchPage(Page page);  // shows it, recomputes and lays the panels out
    bool TtgAllowed(const RouteCheckRoute& route) const;
    bool SpeedTextSettled() const;
    void FollowClock(double& time, int point) const;

    vcl::Panel& host_;
    ProgramForCheckPanel& program_;
    Page page_ = Page::Eta;
    std::chrono::steady_clock::time_point lastSpeedEdit_{};
    int etaSpeedTenths_ = 0;
};

}  // namespace korvan::mainwindow
