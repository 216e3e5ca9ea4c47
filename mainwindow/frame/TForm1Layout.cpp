// The main window's frame: the tool bars sized for the screen, the chart area between the
// tool bar in use and the side panel, and the Hide boxes.

#include "mainwindow/TForm1.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/frame/LogoScreen.h"
#include "mainwindow/sidepanel/ClockLabels.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow {

namespace {
constexpr int kWideScreen = 1280;      // narrower screens lose the optional buttons
constexpr int kFullHeight = 1024;      // lower screens lose them on the vertical bar
constexpr int kLowScreen = 600;        // this high or lower: the tool bar stays hidden
constexpr int kHorizontalReserve = 202;  // what the horizontal bar keeps beside its buttons
constexpr double kVerticalReserveButtons = 4.5;
constexpr int kToolDlgHeight = 420;
}  // namespace

bool TForm1::VerticalToolBarMode() const { return core::IniGlobals.SecondToolBarActive; }
int TForm1::ScreenW() const { return core::ScreenWidth > 0 ? core::ScreenWidth : width(); }
int TForm1::ScreenH() const { return core::ScreenHeight > 0 ? core::ScreenHeight : height(); }

void TForm1::AdaptToScreenSize()
{
    const int W = ScreenW();
    const int H = ScreenH();
    // A count below one would divide by zero: the bar then sizes as for one button.
    const int count = std::max(1, ToolButtonCount);
    auto shown = [](const QWidget* w) { return !w->isHidden(); };

    if (W == kWideScreen && shown(RadarBtn) && shown(WeatherBtn) && shown(Arpa1Btn) && shown(Arpa2Btn) &&
        shown(NavtexBtn))
        Abtn->hide();
    if (W < kWideScreen)
        for (QWidget* b : {UserBtn, RadarBtn, ConningBtn, WeatherBtn, Arpa2Btn, EventMarkBtn, NavtexBtn}) b->hide();
    if (H < kFullHeight)
        for (QWidget* b : {UserBtn2, RadarBtn2, ConningBtn2, WeatherBtn2, Arpa2Btn2, EventMarkBtn2, NavtexBtn2})
            b->hide();
    if (H <= kLowScreen) {
        ckHide->setChecked(true);
        ckHide->hide();
    }
    if (VerticalToolBarMode()) {
        ToolBar2->resize(ToolBar2->width(), H);
        if (H < kLogoScreenHeightPx) {
            ToolBar2->SetButtonHeight(static_cast<int>(H / (count + kVerticalReserveButtons)));
        } else {
            ToolBar2->SetButtonHeight(
                static_cast<int>((H - pnLogo->height() - 2) / (count + kVerticalReserveButtons)));
            pnLogo->move(2, H - pnLogo->height() - 2);
            pnLogo->show();
            pnLogo->raise();
        }
    } else {
        const int buttonWidth = (W - kHorizontalReserve) / count;
        ToolBar1->resize(W, ToolBar1->height());
        ToolBar1->SetButtonWidth(buttonWidth);
        tbSeparator->resize(std::max(1, W - buttonWidth * count - (kHorizontalReserve - 1)), tbSeparator->height());
        ToolBar1->Arrange();
    }
    ToolBtnXWanted = false;
    ToolBtnX->hide();
    ToolBtnX->move(MiniPanel->width() - ToolBtnX->width(), ToolBtnX->y());
}

void TForm1::FitToScreen()
{
    // ToolButtonCount is the settings stage's: 31 less the button pairs it hid.
    setGeometry(0, 0, ScreenW(), ScreenH());
    AdaptToScreenSize();
    PlaceToolBars();
}

void TForm1::PlaceToolBars()
{
    const bool vertical = VerticalToolBarMode();
    ToolBar1->setVisible(!vertical);
    ToolBar2->setVisible(vertical);
    ToolBar1->resize(ScreenW(), ToolBar1->height());
    ToolBar2->resize(ToolBar2->width(), ScreenH());
    ckHideClick(nullptr);
    ckHideXClick(nullptr);
}

void TForm1::ckHideClick(QObject*)
{
    const int H = ScreenH();
    if (VerticalToolBarMode()) {
        MapPanel->setGeometry(MapPanel->x(), 0, MapPanel->width(), H);
    } else if (ckHide->isChecked()) {
        MapPanel->setGeometry(0, 0, MapPanel->width(), H);
        pnStdBtnX->setGeometry(StdBtn->x() + 2, StdBtn->y() + 2, StdBtn->width(), StdBtn->height());
        StdBtnX->setGeometry(0, 0, StdBtn->width(), StdBtn->height());
        pnStdBtnX->show();
        pnStdBtnX->raise();
    } else {
        MapPanel->setGeometry(0, ToolBar1->height(), MapPanel->width(), H - ToolBar1->height());
        pnStdBtnX->hide();
    }
    ToolBar1->raise();
    ToolBar2->raise();
    LayoutPanels();
}

void TForm1::PlaceSidePanelHideBox(QWidget* holder)
{
    // The side panel's Hide box stays at hand on whichever panel is shown: it moves into it.
    if (ckHideX->parentWidget() != holder) {
        ckHideX->setParent(holder);
        ckHideX->show();
    }
    // On the small cursor panel its foot row is free; on the side panel it stands below the
    // small clock's row, which fills the top right corner.
    int top = 2;
    if (holder == SlavePanel)
        top = holder->height() - ckHideX->height() - 2;
    else if (GpsPanel != nullptr && holder->isAncestorOf(GpsPanel))
        top = GpsPanel->mapTo(holder, QPoint(0, kSmallClockFoot)).y() + 1;
    ckHideX->move(holder->width() - ckHideX->width() - 4, top);
    ckHideX->raise();
}

void TForm1::ckHideXClick(QObject* sender)
{
    const int W = ScreenW();
    const int H = ScreenH();
    const bool vertical = VerticalToolBarMode();
    if (vertical) MapPanel->setGeometry(MapPanel->x(), 0, MapPanel->width(), H);
    int width = W;
    int left = 0;
    if (!ckHide2->isChecked() && vertical) {
        left = ToolBar2->width();
        width -= ToolBar2->width();
    }
    const bool keepSidePanel = !ckHideX->isChecked() || core::AlarmRelayOn || core::RouteMonitoringActive;
    if (!ckHideX->isChecked()) width -= MainPanel->width();
    MapPanel->setGeometry(left, MapPanel->y(), std::max(1, width), MapPanel->height());

    const int top = !vertical && !ToolBar1->isHidden() ? ToolBar1->height() : 0;
    MainPanel->setGeometry(W - MainPanel->width(), top, MainPanel->width(), H - top);
    MainPanel->setVisible(keepSidePanel);
    SlavePanel->setVisible(!keepSidePanel);
    SlavePanel->move(W - SlavePanel->width(), MapPanel->y());
    PlaceSidePanelHideBox(keepSidePanel ? static_cast<QWidget*>(MainPanel) : SlavePanel);

    ToolDlg->setGeometry(0, MainPanel->height() - kToolDlgHeight, MainPanel->width() - 1, kToolDlgHeight);
    OverviewResizePending = true;  // the overview panel fills what the side panel leaves

    if (sender == ckHide2) {
        pnStdBtnX->setGeometry(StdBtn2->x() + 2, StdBtn2->y() + 2, StdBtn2->width(), StdBtn2->height());
        StdBtnX->setGeometry(0, 0, StdBtn2->width(), StdBtn2->height());
        pnStdBtnX->setVisible(ckHide2->isChecked());
        if (ckHide2->isChecked()) pnStdBtnX->raise();
    }
    if (sender != nullptr && MapBoxView != nullptr) MapBoxView->Refresh();
    LayoutPanels();
}

}  // namespace korvan::mainwindow
