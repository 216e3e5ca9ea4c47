// The bearing list and the calculations window's lines-of-position page through the program's
// start-up: both take the chart's bearing clicks, so the LOP page, when it is turned to or the
// window opens on it, hides the bearing list; the other pages leave it.

#include <gtest/gtest.h>

#include <QTabWidget>

#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/links/navtools/ForBrgList.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "navtools/brglist/TBrgList.h"
#include "navtools/marcalc/TMarCalc.h"

namespace korvan::mainwindow {
namespace {

class BearingListGivesWayToTheLopPageTest : public test::StartedWindowTest {
protected:
    TForm1 form;
};

TEST_F(BearingListGivesWayToTheLopPageTest, TheLopPageHidesTheBearingList)
{
    StartShown(form, true);
    navtools::brglist::TBrgList* bearings = BearingListOf(form);
    auto* calculator = ProgramWindow<navtools::TMarCalc>();
    ASSERT_NE(bearings, nullptr);
    ASSERT_NE(calculator, nullptr);

    calculator->PageControl1->setCurrentWidget(calculator->TabLop);
    calculator->show();
    bearings->show();
    calculator->PageControl1->setCurrentWidget(calculator->TabCalc);
    EXPECT_TRUE(bearings->isVisible()) << "the calculations page leaves the list";
    calculator->PageControl1->setCurrentWidget(calculator->TabLop);
    EXPECT_FALSE(bearings->isVisible()) << "turned to the LOP page";
    test::KeepDayAndNight(*calculator, "CalculatorLopPage");

    // Opened again on the LOP page.
    calculator->hide();
    bearings->show();
    calculator->show();
    EXPECT_FALSE(bearings->isVisible()) << "opened on the LOP page";
    calculator->hide();
}

}  // namespace
}  // namespace korvan::mainwindow
