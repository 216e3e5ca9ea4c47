// The floating windows that the panel layout of the started main window places: the alert list
// and the anti-grounding alarm window right-aligned to the chart area and standing on the
// bottom line, the panels of the right bottom stack above them,
// and the target window at the top of the chart area beside the edit tool bars.

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <QCheckBox>
#include <QToolButton>

#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "targets/TArpaDlg.h"
#include "mainwindow/form/ToolBarStrip.h"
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
}

}  // namespace
}  // namespace korvan::mainwindow
