#pragma once
// The controls of the main window's two tool bars: the horizontal bar ToolBar1 and its vertical
// twin ToolBar2, whose buttons carry the suffix 2 (the vertical bar is the one in use when
// core::IniGlobals.SecondToolBarActive is set), and the alert list button "Show" in the corner
// of the overview panel. The window makes them (frame/TForm1Controls.cpp) and owns them through
// Qt's parent chain; the handlers of their buttons are the window's (toolbars/).

class QCheckBox;
class QLabel;
class QComboBox;
class QToolButton;
class QWidget;
namespace korvan::vcl {
class Panel;
}
namespace korvan::mainwindow::form {
class ToolBarStrip;
}

namespace korvan::mainwindow {

struct ToolBarControls {
    // Alert list button "Show".
    QToolButton* btnAlert = nullptr;
    // Main tool bar and its vertical twin (the twins carry the suffix 2)
    form::ToolBarStrip* ToolBar1 = nullptr;
    form::ToolBarStrip* ToolBar2 = nullptr;
    QToolButton *ExitBtn = nullptr, *ExitBtn2 = nullptr;
    QComboBox *Daylight = nullptr, *Daylight2 = nullptr;  // day, dusk, night
    QComboBox *DispMode = nullptr, *DispMode2 = nullptr;  // chart orientation
    QToolButton *StdBtn = nullptr, *StdBtn2 = nullptr;
    QToolButton *UserBtn = nullptr, *UserBtn2 = nullptr;
    QToolButton *ConningBtn = nullptr, *ConningBtn2 = nullptr;
    QToolButton *WeatherBtn = nullptr, *WeatherBtn2 = nullptr;
    QToolButton *RadarBtn = nullptr, *RadarBtn2 = nullptr;
    QToolButton *ZoomInBtn = nullptr, *ZoomInBtn2 = nullptr;
    vcl::Panel *ZoomPanel = nullptr, *ZoomPanel2 = nullptr;  // displayed scale "1:30000"
    QToolButton *ZoomOutBtn = nullptr, *ZoomOutBtn2 = nullptr;
    QToolButton *Wbtn = nullptr, *Wbtn2 = nullptr;  // scale bands Global .. Plan
    QToolButton *Abtn = nullptr, *Abtn2 = nullptr;
    QToolButton *Bbtn = nullptr, *Bbtn2 = nullptr;
    QToolButton *Cbtn = nullptr, *Cbtn2 = nullptr;
    QToolButton *Dbtn = nullptr, *Dbtn2 = nullptr;
    QToolButton *Ebtn = nullptr, *Ebtn2 = nullptr;
    QToolButton *Fbtn = nullptr, *Fbtn2 = nullptr;
    QToolButton *Gbtn = nullptr, *Gbtn2 = nullptr;
    QToolButton *AutoBtn = nullptr, *AutoBtn2 = nullptr;
    QToolButton *QueryBtn = nullptr, *QueryBtn2 = nullptr;
    QToolButton *BearingBtn = nullptr, *BearingBtn2 = nullptr;
    QToolButton *Arpa1Btn = nullptr, *Arpa1Btn2 = nullptr;
    QToolButton *Arpa2Btn = nullptr, *Arpa2Btn2 = nullptr;
    QToolButton *AisBtn = nullptr, *AisBtn2 = nullptr;
    QToolButton *EventMarkBtn = nullptr, *EventMarkBtn2 = nullptr;
    QToolButton *RouteBtn = nullptr, *RouteBtn2 = nullptr;
    QToolButton *TrackBtn = nullptr, *TrackBtn2 = nullptr;
    QToolButton *SymbolBtn = nullptr, *SymbolBtn2 = nullptr;
    QToolButton *CalcBtn = nullptr, *CalcBtn2 = nullptr;
    QToolButton *NavtexBtn = nullptr, *NavtexBtn2 = nullptr;
    QToolButton *DefBtn = nullptr, *DefBtn2 = nullptr;
    QToolButton *ToolBtn = nullptr, *ToolBtn2 = nullptr;
    QCheckBox *ckHide = nullptr, *ckHide2 = nullptr;  // "Hide": the tool bar
    QWidget* tbSeparator = nullptr;                    // filler of ToolBar1
    vcl::Panel* pnLogo = nullptr;
    QLabel* imgLogo = nullptr;  // the logo in pnLogo, in the scheme's colours (ImageListLogo)
};

}  // namespace korvan::mainwindow
