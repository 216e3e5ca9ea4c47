#pragma once
// The "Docking conning" window: a borderless panel of 280 x 553 pixels floating over the chart
// with the own ship's manoeuvring data on three pages (docking: heading, rate of turn, speeds
// along the ship and at bow and stern, wind; transit: heading, speeds, course and the route
// leg; anchor watch: heading, wind, the drag plot, drag distance, circle radius and the
// anchor watch switch). Its Update completes the conning motion values every second, shown
// or not; CheckAnchorWatch, called by the overlay pass, raises and rectifies the anchor watch
// alert. Made once at program start. Main thread only.

#include <QCheckBox>
#include <QColor>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPoint>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include <filesystem>
#include <string_view>

#include "navtools/docking/AnchorWatch.h"
#include "navtools/docking/ConningMotion.h"
#include "navtools/docking/DockingInstruments.h"
#include "navtools/docking/DockingNeeds.h"
#include "navtools/docking/WindDisplay.h"
#include "platform/vcl/ImageList.h"

namespace korvan::vcl {
class UpDown;
}

namespace korvan::navtools {

// The monitored route's leg as the transit page shows it (written by route monitoring).
struct DockingRouteValues {
    QString waypointLine;          // "To WOL 3 "
    QString routeText;             // the waypoint's remark, else " "
    bool routeTextDue = true;      // routeText is written on this pass (the ETA waypoint changed)
    double ctsDeg = 0.0;
    double nextCtsDeg = -1.0;      // the next leg's course; -1 at the last waypoint
    double dtgNm = 0.0;
    double turnRadiusNm = 0.0;     // of the to-waypoint
    int plannedRotDegPerMin = 0;   // of the to-waypoint
    QString ttg;                   // "hh:mm", dots while the ship stands still
    int etaWaypoint = 0;           // from 0
    bool etaWaypointIsLast = false;
    QString eta;                   // the arrival text
    bool plannedArrival = false;   // an arrival time is planned: with the STG option its speed
                                   // to go stands in the ETA field
    double stgKnots = -1.0;        // speed to go to a planned arrival; 0 or less none
};

// Alert instance keys of the anchor watch (warning 551, alarm 283).
inline constexpr int32_t kAnchorWatchWarningKey = 1551;
inline constexpr int32_t kAnchorWatchAlarmKey = 1283;

class TDockingForm final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 280;
    static constexpr int kHeight = 553;

    // `programFolder` holds "Anchor.bmp", the empty drag plot picture.
    TDockingForm(QWidget* parent, MainWindowForDocking& program, std::filesystem::path programFolder);

    // ---- called by the main window
    // The conning motion computation, then (while shown) the displays.
    void Update();
    // The overlay pass, while the anchor watch is on and the anchor is not being moved.
    void CheckAnchorWatch();
    // Recolours the wind arrow pictures for their schemes; once at start-up.
    void ApplyColours();
    // The rate-of-turn gauge's range -span..span; the switch and the radius slider.
    void SetRotGaugeRange(int span, int majorTicks);
    void SetAnchorWatchSwitch(bool on);
    void SetRangeSliderPosition(int tensOfMetres);
    // The conning buttons' state changes: shown in conning mode or on the anchor watch page.
    void ShowPage(bool conningMode);
    // The route section of the transit page.
    void ShowRoute(const DockingRouteValues& route);

    // ---- handlers
    void FormShow();
    void FormHide();
    void FormKeyDown(QKeyEvent* event);
    // The background in the scheme's colour; the displays paint themselves.
    void FormPaint(QPainter& canvas);
    void EmptyAreaClick();
    void sArrowClick();
    void iLabel2Click();
    void iWindClick();
    void slModeChangeUser();
    void ssRangePositionChange();
    void udRangeChangingEx(bool& allowChange, int newValue, int direction);
    void btnClearClick();
    void TransitTTGDTGClick();
    void TransitTurnROTClick();
    void pnRouteETAClick();
    void imgCentreMouseDown(QPoint global);
    void imgCentreMouseMove(QPoint global);
    void imgCentreMouseUp(QPoint global);

    // ---- state read by the program
    bool ConningMode = true;
    bool TransitPage = false;
    bool RelativeWind = false;
    WindUnit WindUnitShown = WindUnit::MetresPerSecond;
    int WindClassShown = -1;
    bool ShowDTG = false;
    bool ShowTurnRate = false;
    bool ShowSpeedToGo = true;
    bool AnchorBeingMoved = false;
    bool AnchorAlarm = false;
    bool MovedByOperator = false;
    bool RangeChangeGuard = false;
    double CircleRadiusNm = 10.0;
    QColor ValueColour, SectionColour, PortColour, StarboardColour;
    const ConningMotion& Motion() const { return motion_; }
    float* SmoothedTurnRateForVector() { return motion_.SmoothedTurnRateForVector(); }
    const AnchorPlot& Plot() const { return plot_; }
    bool MoveDown() const;

    // ---- controls
    QFrame* pnCentre = nullptr;
    QFrame* pnTransit = nullptr;
    // The skin's background picture, behind the controls of the page shown; empty without the
    // skin archive. Presses on it reach the page below, which drags the window.
    QLabel* imgCentre = nullptr;
    ClickLabel *iLabel1 = nullptr, *iLabel2 = nullptr, *iLabel3 = nullptr, *iLabel4 = nullptr, *iLabel5 = nullptr;
    ValueDisplay *iHdt = nullptr, *iRot = nullptr, *iSog = nullptr, *iTransBow = nullptr, *iTransStern = nullptr;
    ValueDisplay *iWind = nullptr, *iDrift = nullptr, *iRange = nullptr;
    RotGauge* sRot = nullptr;
    LedArrow *iLedForward = nullptr, *iLedBackward = nullptr, *iLedPortBow = nullptr, *iLedStbdBow = nullptr,
             *iLedPortStern = nullptr, *iLedStbdStern = nullptr;
    RotatingImage* sArrow = nullptr;
    ClickLabel* pnBow = nullptr;  // shows PlotBow
    QCheckBox* slMode = nullptr;
    QSlider* ssRange = nullptr;
    vcl::UpDown* udRange = nullptr;
    QPushButton *btnMove = nullptr, *btnClear = nullptr;
    ClickLabel *iTransitROTLbl = nullptr, *iTransitHDGLbl = nullptr, *iTransitSTWLbl = nullptr,
               *iTransitCOGLbl = nullptr, *iTransitSOGLbl = nullptr;
    ValueDisplay *iTransitROT = nullptr, *iTransitHDG = nullptr, *iTransitSTW = nullptr, *iTransitCOG = nullptr,
                 *iTransitSOG = nullptr;
    QFrame *bvlRoute1 = nullptr, *bvlRoute2 = nullptr;
    ClickLabel *iRouteWP = nullptr, *iRouteText = nullptr;
    ClickLabel *iRouteCTSLbl = nullptr, *pnRouteTTGLbl = nullptr, *iRouteDTGLbl = nullptr, *iRouteTurnLbl = nullptr,
               *iRouteROTLbl = nullptr, *iRouteCTS2Lbl = nullptr, *pnRouteETALbl = nullptr;
    ValueDisplay *iRouteCTS = nullptr, *iRouteDTG = nullptr, *iRouteTurn = nullptr, *iRouteROT = nullptr,
                 *iRouteCTS2 = nullptr;
    ClickLabel *pnRouteTTG = nullptr, *pnRouteETA = nullptr;
    vcl::ImageList ImageList1{23, 60};

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void MakeControls();
    void MakeTransitControls();
    void BindEvents();
    void HookDrag(QWidget* control);
    void ApplySkin();
    // The window's shape from the mask entry `entry` of the skin archive `archive`: white is
    // outside. Without the archive or the entry the window stays a rectangle.
    void LoadWindowShape(const std::filesystem::path& archive, std::string_view entry);
    void SetValueColours(int brightness);
    void SetLabelColour(const QColor& colour);
    void UpdateWindArrow();
    void ApplyPageVisibility();
    void PlaceSharedControls();
    void RunMotion();
    void ShowDockingPage();
    void ShowWind();
    void ShowTransitPage();
    void ShowPlot();
    QImage EmptyPlot() const;
    static void SetShown(QWidget* control, bool shown);

    MainWindowForDocking& program_;
    std::filesystem::path programFolder_;
    ConningMotion motion_;
    AnchorPlot plot_;
    QColor backgroundColour_;
    QPoint dragFrom_;
    bool dragging_ = false;
};

}  // namespace korvan::navtools
