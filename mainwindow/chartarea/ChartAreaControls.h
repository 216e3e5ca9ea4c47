#pragma once
// The controls of the chart area: the chart box MapBox with the main view, the overview MiniBox
// and the third view's ServBox, the panels the panel layout stacks beside the side panel and at
// the chart's edges (chartarea/TForm1Panels.cpp), the message panel over the chart, the scroll
// buttons, the radar overlay's sliders and the TimeZero view switch.

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;
namespace korvan::vcl {
class Panel;
class UpDown;
}
namespace korvan::mainwindow::form {
class PaintBox;
}

namespace korvan::mainwindow {

struct ChartAreaControls {
    // Chart area
    vcl::Panel* MapPanel = nullptr;
    form::PaintBox* MapBox = nullptr;    // main chart view
    vcl::Panel* MiniPanel = nullptr;
    form::PaintBox* MiniBox = nullptr;   // overview chart view
    QToolButton* ToolBtnX = nullptr;     // the tool button over the overview
    QLineEdit* edMiniSpeed = nullptr;
    vcl::UpDown* udMiniSpeed = nullptr;
    vcl::Panel* CheckPanel = nullptr;    // "Checking route !"
    vcl::Panel* ServPanel = nullptr;
    form::PaintBox* ServBox = nullptr;
    vcl::Panel* Notice = nullptr;        // help and message area
    QLabel* imgNotice = nullptr;
    vcl::Panel* pnStdBtnX = nullptr;
    QToolButton* StdBtnX = nullptr;      // the Std button over the chart while the tool bar is hidden
    vcl::Panel* pnScroll = nullptr;
    vcl::Panel* pnRadar = nullptr;
    vcl::Panel* pnRadarMsg = nullptr;
    vcl::Panel* pnBrill = nullptr;
    QSlider* sBrillVal = nullptr;        // brilliance 0..10
    QToolButton* btnBrillCal = nullptr;
    vcl::Panel* ServiceModePanel = nullptr;  // "Servicemode"
    // Panel layout
    // The panels LayoutPanels stacks beside the side panel and at the chart's edges; their
    // contents come with the features that show them (hidden until then).
    vcl::Panel *ClockPanel = nullptr, *SecSyncPanel = nullptr, *OffsetPanel = nullptr, *pnDR = nullptr;
    vcl::Panel *EtaPanel = nullptr, *CpaPanel = nullptr, *pnChkWp = nullptr, *AdpPanel = nullptr;
    vcl::Panel *pnTTWin = nullptr, *CEBLPanel = nullptr, *BVPanel = nullptr, *F1Panel = nullptr;
    vcl::Panel *pnBrgHint = nullptr, *pnEBL1 = nullptr, *pnEBL2 = nullptr, *pnVRM1 = nullptr, *pnVRM2 = nullptr;
    vcl::Panel *AlarmOffPanel = nullptr, *WpErrPanel = nullptr;
    // The publication programs' buttons on AdpPanel: the tide tables, the list of lights and the
    // radio signal volumes 2, 6 and 1, 3, 4, 5.
    QToolButton *btnADPShowTT = nullptr, *btnADPShowLL = nullptr, *btnADPShowRS2 = nullptr;
    QToolButton *btnADPShowRS6 = nullptr, *btnADPShowRS1345 = nullptr;
    // The alert counters: alarms, warnings and cautions in decimal. The layout gives them no
    // place, so they stay hidden; a new alarm is told by the alarm count they show.
    vcl::Panel *txAlarms = nullptr, *txCautions = nullptr, *txMessages = nullptr;
    // Message panel
    vcl::Panel* PanelMessage = nullptr;
    QLabel *PanelMessageLine1 = nullptr, *PanelMessageLine2 = nullptr;
    QPushButton *PanelMessageButton1 = nullptr, *PanelMessageButton2 = nullptr;
    // Remote view, radar overlay colours, scroll buttons and the TimeZero view switch.
    vcl::Panel* IpRqPanel = nullptr;  // "IP": a remote view client waits for a picture
    vcl::Panel* pnRadarCol = nullptr;
    QToolButton *btnScrollN = nullptr, *btnScrollNE = nullptr, *btnScrollE = nullptr, *btnScrollSE = nullptr;
    QToolButton *btnScrollS = nullptr, *btnScrollSW = nullptr, *btnScrollW = nullptr, *btnScrollNW = nullptr;
    QToolButton* btnScrollOff = nullptr;  // "AUTO"
    QSlider *slRadarHiLi = nullptr, *slRadarTrans = nullptr;
    vcl::Panel* TZPanel = nullptr;
    QToolButton *btnTzChart = nullptr, *btnTzRadar = nullptr;
};

}  // namespace korvan::mainwindow
