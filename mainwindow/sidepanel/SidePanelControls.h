#pragma once
// The controls of the side panel: the tool pages ToolDlg with their tabs, the data blocks top to
// bottom (position, course and speed, cursor, bearing, route, depth, wind, drift, the station
// link and the next waypoint), each with its enlarged twin where it has one, and the setup
// page's buttons and draught entry (sidepanel/TForm1DataPanels.cpp).

class QAreaSeries;
class QChartView;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QWidget;
namespace korvan::vcl {
class Panel;
class UpDown;
}
namespace korvan::mainwindow::form {
class PaintBox;
}
namespace korvan::iocomp {
class IAngularGauge;
class IOdometer;
}

namespace korvan::mainwindow {

struct SidePanelControls {
    // Side panel
    vcl::Panel* MainPanel = nullptr;
    QTabWidget* ToolDlg = nullptr;
    QWidget *TabSetup = nullptr, *TabChart = nullptr, *TabBoat = nullptr, *TabData = nullptr;
    QWidget *TabLog = nullptr, *TabSafety = nullptr, *TabAis = nullptr;
    vcl::Panel* SlavePanel = nullptr;    // small cursor panel while MainPanel is hidden
    QCheckBox* ckHideX = nullptr;        // "Hide": the side panel
    // Setup page: the sensor input status and position offset buttons, the draught.
    QToolButton *btnNmeaData = nullptr, *btnPosOffset = nullptr;
    QLabel* txDraught = nullptr;
    QLineEdit* edDraught = nullptr;
    vcl::UpDown* udDraught = nullptr;
    // Side panel blocks (top to bottom)
    vcl::Panel *GpsPanel = nullptr, *GpsPanelX = nullptr;
    QLabel *txGPS = nullptr, *txLat = nullptr, *txLon = nullptr;
    QLabel *txCOGlbl = nullptr, *txCOG = nullptr, *txCOGref = nullptr;
    QLabel *txSOGlbl = nullptr, *txSOG = nullptr, *txSOGref = nullptr;
    QLabel *txHDG = nullptr, *txHDT = nullptr, *txSTWlbl = nullptr, *txSTW = nullptr;
    QLabel *txHDG2 = nullptr, *txHDG2X = nullptr;  // "2" beside HDG: the heading is heading 2's
    QLabel *txCOGlblX = nullptr, *txCOGX = nullptr, *txCOGrefX = nullptr;
    QLabel *txSOGlblX = nullptr, *txSOGX = nullptr, *txSOGrefX = nullptr;
    QLabel *txHDGX = nullptr, *txHDTX = nullptr, *txSTWlblX = nullptr, *txSTWX = nullptr;
    QFrame* BearingBevel = nullptr;
    vcl::Panel *CursPanel = nullptr, *CursPanelB = nullptr, *CursPanelX = nullptr, *CursPanelY = nullptr;
    QLabel* txCursor = nullptr;
    QFrame* CursorBevel = nullptr;
    vcl::Panel *BrgPanel = nullptr, *BrgPanelX = nullptr, *BrgPanelY = nullptr;
    QFrame* EblBevel = nullptr;
    vcl::Panel* RoutePanel = nullptr;
    QFrame* RouteBevel = nullptr;
    vcl::Panel *DepthPanel = nullptr, *DepthPanelX = nullptr;
    QLabel *txDPTlbl = nullptr, *txDpt = nullptr;
    QToolButton *btnDepthDn = nullptr, *btnDepthUp = nullptr;
    // The enlarged depth panel: the depth and its trend of the last six minutes, the newest
    // value at x = 0 minutes (Series3, "SeriesDepth"), redrawn by the five-second pass.
    QLabel* txDptX = nullptr;
    QChartView* DepthChart = nullptr;
    QAreaSeries* Series3 = nullptr;
    QFrame* DepthBevel = nullptr;
    vcl::Panel *WindPanel = nullptr, *WindPanelX = nullptr;
    QLabel *txWind = nullptr, *txWndSpd = nullptr, *txWndDir = nullptr;
    QToolButton *btnWindDn = nullptr, *btnWindUp = nullptr, *btnTR = nullptr, *btnWindKnot = nullptr;
    form::PaintBox* pbWind = nullptr;  // 164 x 164 wind rose
    QFrame* WindBevel = nullptr;
    vcl::Panel *DriftPanel = nullptr, *DriftPanelX = nullptr;
    QLabel *txDrift = nullptr, *txDriftSpd = nullptr, *txDriftDir = nullptr;
    QToolButton *btnDriftDn = nullptr, *btnDriftUp = nullptr;
    // The enlarged drift panel's compass: drift in the centre, heading on pointer 1, set on
    // pointer 2; coloured by the window scheme.
    iocomp::IAngularGauge* sDrift = nullptr;
    // The Log page's odometer.
    iocomp::IOdometer* iOdometer1 = nullptr;
    QFrame* DriftBevel = nullptr;
    vcl::Panel* NavStationPanel = nullptr;
    QFrame* NavStationBevel = nullptr;
    vcl::Panel* WpPanel = nullptr;     // the next waypoint's panel, shown with a route
};

}  // namespace korvan::mainwindow
