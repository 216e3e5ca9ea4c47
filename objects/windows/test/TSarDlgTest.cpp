// The search-and-rescue window: the pattern it stores through the object-point store, the
// controls each type enables, the QRS grids, and typed or spun values.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/colours/ColourScheme.h"
#include "objects/windows/TSarDlg.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "tests/NightColours.h"

namespace korvan::objects::test {
namespace {

// The two positions differ in longitude and latitude, so the first stored point tells which start
// the pattern used. The longitude comes first: 10.5 east, 59.2 north.
const ce::GeoPoint kOwnShip{ce::geo::deg2nrm(10.5), ce::geo::deg2nrm(59.2)};
const ce::GeoPoint kCentre{ce::geo::deg2nrm(11.0), ce::geo::deg2nrm(59.0)};

// Stands in for the main window and records what the dialog asks of it. Counters show how often a
// call came, while the plain values keep the last argument.
struct FakeSarWindow final : MainWindowForSarWindow {
    ce::GeoPoint OwnShipPosition() const override { return kOwnShip; }
    ce::GeoPoint ChartCentre() const override { return kCentre; }
    void StorePatternPoint(int number, const ce::GeoPoint& at, bool line) override
    {
        numbers.push_back(number);
        points.push_back(at);
        // Counts the points stored with the line flag, so a route leaves it at 0 and a line raises
        // it to the number of points.
        lines += line ? 1 : 0;
    }
    void FinishStoredLine() override { ++lineFinished; }
    void FinishStoredRoute() override { ++routeFinished; }
    void FinishRouteEditing() override { ++editFinished; }
    int LineColour() const override { return colour; }
    // Code 2 is blue and any other code red. As the fake starts with colour 1, a blue panel shows
    // that the new code went through here.
    QColor ObjectColour(int c) const override { return c == 2 ? QColor(Qt::blue) : QColor(Qt::red); }
    void SetLineColour(int c) override { colour = c; }
    void SarWindowHidden() override { ++hidden; }
    void SetOverlayDirty() override { ++dirty; }
    void SetChartRedrawCountdown(int s) override { redraw = s; }
    void SetTypingHoldOff(int s) override { holdOff = s; }
    QString SimulatorCancelCaption() const override { return "Cancel"; }

    std::vector<int> numbers;
    std::vector<ce::GeoPoint> points;
    int lines = 0, lineFinished = 0, routeFinished = 0, editFinished = 0, colour = 1, hidden = 0, dirty = 0, redraw = 0,
        holdOff = 0;
};

class TSarDlgTest : public ::testing::Test {
protected:
    // Must stand before the dialog, which is constructed with it: members are built in this order
    // and destroyed in reverse, so the fake outlives the dialog.
    FakeSarWindow main;
    TSarDlg dlg{main};
};

TEST_F(TSarDlgTest, RouteStoresTheExpandingSquareFromOwnShipAndFinishesTheRoute)
{
    dlg.show();
    dlg.rgTypeItems[1]->click();
    EXPECT_TRUE(dlg.edIterations->isEnabled());
    EXPECT_FALSE(dlg.edWidth->isEnabled());
    // A new window has two iterations. One step makes three, so the square has 4 * 3 + 1 = 13
    // points.
    dlg.udIterations->Step(vcl::UpDownButton::Next);  // 2 -> 3
    EXPECT_EQ(dlg.edIterations->text(), " 3");
    dlg.btnRoute->click();
    // Asserted rather than expected, because the lines below index into the recorded points.
    ASSERT_EQ(main.numbers.size(), 13u) << "4n + 1 points";
    EXPECT_EQ(main.numbers.front(), 1);
    EXPECT_EQ(main.numbers.back(), 13);
    EXPECT_EQ(main.points.front(), kOwnShip);
    EXPECT_EQ(main.lines, 0);
    EXPECT_EQ(main.routeFinished, 1);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(main.hidden, 1) << "hiding releases the SAR button";
    double nm = 0;
    // Measures from the first stored point to the second. The null pointer leaves out the course,
    // which is not needed here.
    ce::geo::InvPosComputation(main.points[0], main.points[1], &nm, nullptr);
    EXPECT_NEAR(nm, 0.5, 1e-4) << "the first leg is the 0.5 NM leg distance";
}

TEST_F(TSarDlgTest, LineStoresTheParallelSearchFromTheChartCentre)
{
    dlg.show();
    dlg.rgTypeItems[2]->click();
    // Start item 1 takes the chart centre instead of the own ship, which the first stored point
    // then proves.
    dlg.rgStartItems[1]->click();
    EXPECT_TRUE(dlg.edWidth->isEnabled());
    dlg.btnLine->click();
    EXPECT_EQ(main.points.size(), 6u) << "2n + 2 points with the two iterations of a new window";
    EXPECT_EQ(main.points.front(), kCentre);
    EXPECT_EQ(main.lines, 6);
    EXPECT_EQ(main.lineFinished, 1);
}

TEST_F(TSarDlgTest, QrsSetsItsGridAndStoresNothing)
{
    // Moves the distance off its initial 0.5 NM first, so that the 10 expected below can come
    // neither from the default nor from this step.
    dlg.udDistanse->Step(vcl::UpDownButton::Next);  // 0.6 NM
    // Choosing QRS overwrites the start, course, distance, width and iterations together and
    // selects grid 1. In QrsSelected, 0 means that no grid is selected.
    dlg.rgTypeItems[3]->click();
    EXPECT_TRUE(dlg.rgStartItems[1]->isChecked());
    EXPECT_EQ(dlg.udCourse->Position(), 180);
    EXPECT_EQ(dlg.udDistanse->Position(), 10) << "cells are 1.0 NM unless 2.0 was chosen";
    EXPECT_EQ(dlg.udWidth->Position(), 110);
    EXPECT_EQ(dlg.udIterations->Position(), 16);
    EXPECT_TRUE(dlg.ckQrs[0]->isChecked());
    EXPECT_EQ(dlg.QrsSelected, 1);
    EXPECT_EQ(dlg.QrsGrids[1].start, kCentre);
    EXPECT_EQ(dlg.QrsGrids[1].cellTenthsNm, 10);
    EXPECT_EQ(dlg.btnCancel->text(), "OK");
    EXPECT_FALSE(dlg.btnRoute->isEnabled());
    // From 10 tenths to 11. The step reaches the grid's own cell size as well as the spin button,
    // and asks for a chart redraw.
    dlg.udDistanse->Step(vcl::UpDownButton::Next);
    EXPECT_EQ(dlg.QrsGrids[1].cellTenthsNm, 11) << "a spun distance goes to the selected grid";
    EXPECT_EQ(main.redraw, 2);
    // Called directly because the Route button is disabled for QRS. It must leave the recorded
    // points empty.
    dlg.BuildPattern(false);
    EXPECT_TRUE(main.points.empty());
    EXPECT_GT(main.dirty, 0);
    // Back to a sector: the cancel button takes the simulator's caption again.
    dlg.rgTypeItems[0]->click();
    EXPECT_EQ(dlg.btnCancel->text(), "Cancel");
    EXPECT_EQ(dlg.QrsSelected, 0);
}

TEST_F(TSarDlgTest, TypedValuesWithEitherDecimalMark)
{
    // The rows run in order on one dialog, so refused text shows as the previous row's value: "1,"
    // and ",5" keep 15, and "abc" keeps 23. Further decimals are cut, not rounded (2.37 gives 23
    // tenths), and 50 NM is held at the maximum of 100 tenths.
    const struct {
        const char* typed;
        int position;
    } rows[] = {{"1,5", 15}, {"1.5", 15}, {"1,", 15}, {",5", 15}, {"2.37 NM", 23}, {"abc", 23}, {"50", 100}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        dlg.edDistance->setText(r.typed);
        dlg.edDistanceKeyUp();
        EXPECT_EQ(dlg.udDistanse->Position(), r.position);
    }
    EXPECT_EQ(main.holdOff, 2);
    // A spin within 800 ms of typing keeps the typed text.
    dlg.edDistance->setText("7");
    // Typing sets the position to 70 tenths. The spin lowers it to 69 without touching the text,
    // and the second spin below gives 68, shown as 6.8 NM.
    dlg.edDistanceKeyUp();
    dlg.udDistanse->Step(vcl::UpDownButton::Prev);
    EXPECT_EQ(dlg.edDistance->text(), "7");
    // Puts the last key press two seconds back, outside the 800 ms, so the test need not wait.
    dlg.LastKeyTime = QDateTime::currentDateTime().addSecs(-2);
    dlg.udDistanse->Step(vcl::UpDownButton::Prev);
    EXPECT_EQ(dlg.edDistance->text(), " 6.8 NM");
    // The course wraps round 350.
    dlg.udCourse->SetPosition(350);
    // The course arrows step by ten, so 350 goes to 360, which is 0.
    dlg.udCourse->Step(vcl::UpDownButton::Next);
    EXPECT_EQ(dlg.udCourse->Position(), 0);
}

// The wheel moves the focused value by one, the course by a degree although its arrows step by
// ten, and the edit shows the new value.
TEST_F(TSarDlgTest, TheWheelMovesTheFocusedValueByOne)
{
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    // A widget has the keyboard focus only in an active window, and the wheel handler picks its
    // value by the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    dlg.LastKeyTime = QDateTime::currentDateTime().addSecs(-2);
    dlg.edCourse->setFocus();
    ASSERT_TRUE(dlg.edCourse->hasFocus());
    dlg.FormMouseWheel(120);
    EXPECT_EQ(dlg.udCourse->Position(), 1);
    EXPECT_EQ(dlg.edCourse->text(), QString::fromUtf8(" 1 \u00b0"));
    // The first notch takes the course from 1 to 0. The second wraps to 350, the highest arrow
    // step, and not to 359.
    dlg.FormMouseWheel(-120);
    dlg.FormMouseWheel(-120);
    EXPECT_EQ(dlg.udCourse->Position(), 350) << "the course wraps below 0";
    dlg.edDistance->setFocus();
    dlg.FormMouseWheel(-120);
    EXPECT_EQ(dlg.udDistanse->Position(), 4);
    EXPECT_EQ(dlg.edDistance->text(), " 0.4 NM");
    EXPECT_EQ(dlg.udCourse->Position(), 350) << "only the focused value moves";
}

TEST_F(TSarDlgTest, ColoursAndCancel)
{
    dlg.show();
    dlg.pBlue->Click();
    EXPECT_EQ(main.colour, 2);
    EXPECT_EQ(dlg.pCol->Color(), QColor(Qt::blue));
    // Cancel also ends the route editing in the main window, besides hiding the dialog.
    dlg.btnCancel->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(main.editFinished, 1);
}

TEST_F(TSarDlgTest, PreviewDrawsThePatternAndGrabs)
{
    dlg.rgTypeItems[1]->click();
    QImage canvas(200, 200, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setPen(QPen(Qt::gray, 2));
    // 100 pixels a mile around the own ship at the canvas centre.
    const QRect drawn = dlg.DrawPattern(painter, [](const ce::GeoPoint& p, QPoint& at) {
        double nm = 0, rad = 0;
        ce::geo::InvPosComputation(kOwnShip, p, &nm, &rad);
        at = QPoint(100 + int(std::lround(std::sin(rad) * nm * 100)), 100 - int(std::lround(std::cos(rad) * nm * 100)));
        return true;
    });
    // Ends the painting before the canvas is read.
    painter.end();
    EXPECT_TRUE(drawn.contains(100, 100));
    EXPECT_EQ(canvas.pixelColor(100, 80), QColor(Qt::gray)) << "the first leg runs north from the start";
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) {
        dlg.show();
        dlg.grab().save(QString(keep) + "/SarDlg.png");
    }
}

// The six colour panels show the colour scheme's samples, and follow the scheme when it changes.
TEST_F(TSarDlgTest, ColourPanelsShowTheSchemesSamples)
{
    // Reads the current scheme at each call, so the same check serves after every change of
    // scheme. The first panel that differs ends it.
    const auto samplesShown = [this] {
        const core::SampleColours& s = core::CurrentColours().samples;
        const std::pair<vcl::Panel*, core::ColorRef> panels[] = {{dlg.pRed, s.red},         {dlg.pBlue, s.blue},
                                                                 {dlg.pGreen, s.green},     {dlg.pYellow, s.yellow},
                                                                 {dlg.pMagenta, s.magenta}, {dlg.pBlack, s.black}};
        for (const auto& [panel, sample] : panels)
            if (panel->Color() != core::ToQColor(sample)) return false;
        return true;
    };
    EXPECT_TRUE(samplesShown());
    core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, korvan::test::NightChartColours());
    EXPECT_TRUE(samplesShown()) << "at night";
    // Besides checking the way back, this leaves the day scheme in force for the tests that
    // follow, as the scheme is shared by the whole program.
    core::ApplyColourScheme(core::kSchemeDay, core::kPresInt1, core::SourceColours{});
    EXPECT_TRUE(samplesShown()) << "by day again";
}

}  // namespace
}  // namespace korvan::objects::test
