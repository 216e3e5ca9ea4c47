// The floating windows that the panel layout of the started main window places: the alert list
// and the anti-grounding alarm window right-aligned to the chart area and standing on the
// bottom line, the panels of the right bottom stack above them,
// the target window at the top of the chart area beside the edit tool bars, and the windows
// docked at the bottom between the docking display and the autopilot panel.

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <QCheckBox>
#include <QCursor>
#include <QToolButton>

#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "targets/TArpaDlg.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "navtools/docking/TDockingForm.h"
#include "navtools/layers/TPiracyInfo.h"
#include "navtools/marcalc/TMarCalc.h"
#include "navtools/navtex/TNavtexDlg.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "objects/windows/TDbObjWindow.h"
#include "routefiles/dialogs/Dlgmrloptions.h"
#include "routefiles/dialogs/Dlgmrlwpalts.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

class FloatingLayoutTest : public test::StartedWindowTest {
protected:
    QRect InForm(const QWidget& window) const
    {
        return QRect(form.mapFromGlobal(window.frameGeometry().topLeft()), window.frameGeometry().size());
    }
    TForm1 form;
};

TEST_F(FloatingLayoutTest, AlertListAndAlarmWindowStandOnTheBottomLineRightOfTheChartArea)
{
    StartShown(form, true);
    QWidget* list = form.AlarmList;
    QWidget* alarmWindow = form.AlarmDlg;
    ASSERT_NE(list, nullptr);
    ASSERT_NE(alarmWindow, nullptr);
    const int right = form.MainPanel->x();
    const int bottom = form.ScreenH();

    // The alarm window alone stands on the bottom line; the service mode panel above it.
    alarmWindow->show();
    form.ServiceModePanel->show();
    form.LayoutPanels();
    EXPECT_EQ(InForm(*alarmWindow).right() + 1, right);
    EXPECT_EQ(InForm(*alarmWindow).bottom() + 1, bottom);
    EXPECT_EQ(form.ServiceModePanel->y() + form.ServiceModePanel->height(), InForm(*alarmWindow).top());

    // The list in its place (opening it closes the alarm window): it stands on the line.
    list->show();
    form.LayoutPanels();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(InForm(*list).right() + 1, right);
    EXPECT_EQ(InForm(*list).bottom() + 1, bottom);
    EXPECT_EQ(form.ServiceModePanel->y() + form.ServiceModePanel->height(), InForm(*list).top());

    // Without the side panel they align to the screen's edge.
    form.ckHideX->setChecked(true);
    form.LayoutPanels();
    EXPECT_EQ(InForm(*list).right() + 1, form.ScreenW());
    list->hide();
    alarmWindow->hide();
}

TEST_F(FloatingLayoutTest, TheTargetWindowOpensAtTheTopOfTheChartAreaBesideTheRouteBar)
{
    const auto window = std::make_unique<targets::TArpaDlg>();
    StartShown(form, true);
    QWidget* targets = window.get();
    targets->show();
    form.LayoutPanels();
    const int top = form.ToolBar1->isHidden() ? 0 : form.ToolBar1->height();
    EXPECT_EQ(InForm(*targets).topLeft(), QPoint(0, top));
    form.RouteBar->show();
    form.LayoutPanels();
    EXPECT_EQ(InForm(*targets).topLeft(), QPoint(form.RouteBar->width(), top));
    targets->hide();

    // Opened while the route bar shows: the pointer lands at the same point of the window as
    // without the bar.
    targets->show();
    EXPECT_EQ(InForm(*targets).topLeft(), QPoint(form.RouteBar->width(), top));
    EXPECT_EQ(QCursor::pos(), targets->frameGeometry().topLeft() + QPoint(250, 252));
    targets->hide();
}

TEST_F(FloatingLayoutTest, BottomWindowsSpanFromTheDockingDisplayToTheAutopilotPanel)
{
    StartShown(form, true);
    QWidget* navtex = ProgramWindow<navtools::TNavtexDlg>();
    QWidget* autopilot = ProgramWindow<autopilot::TAPForm>();
    auto* calculator = ProgramWindow<navtools::TMarCalc>();
    auto* docking = form.findChild<navtools::TDockingForm*>();
    ASSERT_NE(navtex, nullptr);
    ASSERT_NE(autopilot, nullptr);
    ASSERT_NE(calculator, nullptr);
    ASSERT_NE(docking, nullptr);
    const int right = form.MainPanel->x();

    // Alone: the whole chart area's width.
    navtex->show();
    form.LayoutPanels();
    EXPECT_EQ(InForm(*navtex).left(), 0);
    EXPECT_EQ(InForm(*navtex).width(), right);

    // The autopilot panel stands at the right edge; the NAVTEX window and the VRM panels end at it.
    autopilot->show();
    form.pnVRM1->show();
    form.LayoutPanels();
    const int a = right - InForm(*autopilot).width();
    EXPECT_EQ(InForm(*autopilot).left(), a);
    EXPECT_EQ(InForm(*navtex).right() + 1, a);
    EXPECT_EQ(form.pnVRM1->x() + form.pnVRM1->width(), a);

    // The unmoved docking display stands at the left edge; the bottom windows start under its
    // right edge and still end at the autopilot panel.
    docking->show();
    form.LayoutPanels();
    const int shift = docking->width() - 10;
    EXPECT_EQ(docking->x(), 4);
    EXPECT_EQ(InForm(*navtex).left(), shift);
    EXPECT_EQ(InForm(*navtex).right() + 1, a);
    form.pnEBL1->show();
    calculator->show();
    calculator->PageControl1->setCurrentWidget(calculator->TabCalc);
    form.LayoutPanels();
    EXPECT_EQ(form.pnEBL1->x(), shift);
    EXPECT_EQ(InForm(*calculator).left(), shift) << "the calculator on its calculations page";

    // Moved by the operator, it no longer pushes them; dropped over the route bar, it moves right of it.
    docking->MovedByOperator = true;
    docking->move(20, form.RouteBar->y() + 10);
    form.RouteBar->show();
    form.LayoutPanels();
    EXPECT_EQ(InForm(*navtex).left(), 0);
    EXPECT_EQ(docking->x(), form.RouteBar->x() + form.RouteBar->width());

    for (QWidget* w : std::initializer_list<QWidget*>{calculator, docking, autopilot, navtex, form.pnVRM1, form.pnEBL1, form.RouteBar})
        w->hide();
}

// The route library's two windows stand in a row at the top of the chart area, right of the
// mariner-object window while it shows; the piracy window at the bottom lifts the message panel.
TEST_F(FloatingLayoutTest, RouteLibraryWindowsStandInARowAndThePiracyWindowSetsTheBottomLine)
{
    StartShown(form, true);
    QWidget* objects = ProgramWindow<objects::TDbObjWindow>();
    QWidget* options = ProgramWindow<routefiles::TMrlOptionsDlg>();
    QWidget* alternatives = ProgramWindow<routefiles::TMrlWpAltsDlg>();
    QWidget* piracy = ProgramWindow<navtools::TPiracyInfo>();
    ASSERT_NE(objects, nullptr);
    ASSERT_NE(options, nullptr);
    ASSERT_NE(alternatives, nullptr);
    ASSERT_NE(piracy, nullptr);
    const int top = form.ToolBar1->isHidden() ? 0 : form.ToolBar1->height();

    alternatives->show();
    form.LayoutPanels();
    EXPECT_EQ(InForm(*alternatives).topLeft(), QPoint(0, top)) << "alone: at the chart area's corner";
    objects->show();
    options->show();
    form.LayoutPanels();
    EXPECT_EQ(InForm(*objects).topLeft(), QPoint(0, top));
    EXPECT_EQ(InForm(*options).topLeft(), QPoint(InForm(*objects).right() + 1, top));
    EXPECT_EQ(InForm(*alternatives).topLeft(), QPoint(InForm(*options).right() + 1, top));
    options->hide();
    form.LayoutPanels();
    EXPECT_EQ(InForm(*alternatives).left(), InForm(*objects).right() + 1) << "right of the mariner-object window";

    for (QWidget* w : {objects, alternatives}) w->hide();
    piracy->show();
    form.ShowMessagePanel(QStringLiteral("Line"), QString(), QStringLiteral("OK"), QString(), 0, false, 0, 0);
    EXPECT_EQ(form.PanelMessage->y() + form.PanelMessage->height(), form.ScreenH() - InForm(*piracy).height());
    piracy->hide();
    form.HideMessagePanel();
}

// The side panel's Hide box stands clear of the small clock in the panel's top right corner.
TEST_F(FloatingLayoutTest, TheSidePanelsHideBoxLeavesTheClockWhole)
{
    StartShown(form, true);
    ASSERT_TRUE(form.MainPanel->isVisible());
    ASSERT_TRUE(form.ckHideX->isVisible());
    const auto onForm = [this](const QWidget& w) { return QRect(w.mapTo(&form, QPoint(0, 0)), w.size()); };
    for (const char* name : {"TimeDateLabel", "TimeHrLabel", "TimeSepLabel", "TimeMinLabel"}) {
        auto* clock = form.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(clock, nullptr) << name;
        EXPECT_FALSE(onForm(*form.ckHideX).intersects(onForm(*clock))) << name;
    }
    EXPECT_TRUE(onForm(*form.MainPanel).contains(onForm(*form.ckHideX)));
}

}  // namespace
}  // namespace korvan::mainwindow
