// The route bar's right-click route display options on the started window: a right click on a
// pressed route pick, "New", "More" or "Edit" switches its route display setting and asks for
// the chart image and overlay to be redrawn, which the next tick does; a right click on a raised button changes nothing; the pick highlight follows the
// setting as switched, not the file.

#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/colours/ColourScheme.h"
#include "core/colours/SysColours.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForEditingLayers.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/routes/RouteDisplayOptions.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaChartBox.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "overlay/OverlayPainter.h"
#include "routefiles/library/MultiRouteLibrary.h"

namespace korvan::mainwindow::test {
namespace {

class RouteDisplayOptionsStartupTest : public StartedWindowTest {
protected:
    ~RouteDisplayOptionsStartupTest() override
    {
        form.reset();
        core::PrimaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
    }
    void StartUp()
    {
        core::PrimaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
        QTest::mouseClick(form->RouteBtn, Qt::LeftButton);
        ASSERT_NE(form->OverlayPainter_, nullptr);
        objects = form->MarinerObjectStore();
        ASSERT_NE(objects, nullptr);
    }
    QToolButton* Button(const char* name) const { return form->findChild<QToolButton*>(name); }
    // Right-clicks `button` and tells whether the chart image and overlay redraw was asked for.
    bool RightClickRedraws(QToolButton* button)
    {
        loop::MainLoop.shared.OverlayRepaintWanted = false;
        QTest::mouseClick(button, Qt::RightButton);
        return loop::MainLoop.shared.OverlayRepaintWanted;
    }

    std::unique_ptr<TForm1> form;
    MarinerObjects* objects = nullptr;
};

TEST_F(RouteDisplayOptionsStartupTest, ARightClickOnAPressedButtonSwitchesItsSettingAndRedraws)
{
    StartUp();
    const auto* options = form->findChild<RouteDisplayOptions*>("RouteDisplayOptions");
    ASSERT_NE(options, nullptr) << "made by the settings stage";
    EXPECT_EQ(options->ButtonsServed(), 4) << "pick, New, More and Edit (the library's add button is not on the bar)";
    bool& select = objects->program.showAllRoutesSelect;
    bool& edit = objects->program.showAllRoutesEdit;
    ASSERT_TRUE(select && edit) << "on at start";

    struct Case {
        const char* button;
        bool* changed;
        bool* kept;
    };
    const Case cases[] = {
        {"btnDrawRt", &edit, &select},
        {"btnDrawPlusRt", &edit, &select},
        {"btnChangeRt", &edit, &select},
        {"btnPickRt", &select, &edit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QToolButton* button = Button(c.button);
        ASSERT_NE(button, nullptr);
        for (QToolButton* other : {Button("btnDrawRt"), Button("btnDrawPlusRt"), Button("btnChangeRt"), Button("btnPickRt")})
            other->setChecked(false);
        const bool before = *c.changed, otherBefore = *c.kept;

        EXPECT_FALSE(RightClickRedraws(button)) << "raised: nothing happens";
        EXPECT_EQ(*c.changed, before);

        button->setChecked(true);
        EXPECT_TRUE(RightClickRedraws(button));
        EXPECT_EQ(*c.changed, !before);
        EXPECT_EQ(*c.kept, otherBefore);
        EXPECT_TRUE(button->isChecked()) << "the right click leaves the button down";
        EXPECT_TRUE(RightClickRedraws(button));
        EXPECT_EQ(*c.changed, before) << "a second right click switches back";
    }
}

TEST_F(RouteDisplayOptionsStartupTest, NewDrawingPressedForRealTakesTheRightClick)
{
    StartUp();
    QTest::mouseClick(form->btnDrawRt, Qt::LeftButton);
    ASSERT_TRUE(form->btnDrawRt->isChecked());
    EXPECT_TRUE(RightClickRedraws(form->btnDrawRt));
    EXPECT_FALSE(objects->program.showAllRoutesEdit);
    EXPECT_TRUE(objects->program.showAllRoutesSelect);
}

TEST_F(RouteDisplayOptionsStartupTest, TheOtherStoredRouteLeavesTheChartWhileANewOneIsDrawn)
{
    StartUp();
    NoaaChartBox chartBox;
    if (!chartBox.Show(*form)) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    QTest::mouseClick(form->btnDrawRt, Qt::LeftButton);
    for (QPoint at : {QPoint(400, 300), QPoint(600, 420), QPoint(820, 360)})
        QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseClick(form->btnRtOk, Qt::LeftButton);
    ASSERT_NE(core::PrimaryRoute.routeId, 0) << "stored";

    // A new route, its first point set away from the stored one.
    QTest::mouseClick(form->btnDrawRt, Qt::LeftButton);
    ASSERT_TRUE(form->btnDrawRt->isChecked());
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, QPoint(300, 700));
    form->RepaintChart();
    const QImage withOther = form->OverlayPainter_->ChartImage().copy();
    // The stored route's first leg, stepped back into the system grey text colour while the new
    // route is drawn (by day). (The view may add the stored route's check findings to its scene
    // at any time, so the pictures are probed, not compared.)
    const QPoint storedLeg(500, 360);
    const overlay::Colour storedColour = core::CurrentColours().Sys(core::COLOR_GRAYTEXT);
    ASSERT_NE(storedColour, form->OverlayPainter_->Frame().palette.APLRT);
    EXPECT_TRUE(ProbeNear(withOther, storedLeg, 2, storedColour)) << "the stored route is drawn";

    ASSERT_TRUE(RightClickRedraws(form->btnDrawRt));
    form->RepaintChart();
    EXPECT_FALSE(ProbeNear(form->OverlayPainter_->ChartImage(), storedLeg, 2, storedColour)) << "the stored route is no longer drawn";
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) {
        withOther.save(QString(keep) + "/RouteDisplayWithOtherRoutes.png");
        form->OverlayPainter_->ChartImage().save(QString(keep) + "/RouteDisplayWithoutOtherRoutes.png");
    }

    ASSERT_TRUE(RightClickRedraws(form->btnDrawRt));
    form->RepaintChart();
    EXPECT_TRUE(ProbeNear(form->OverlayPainter_->ChartImage(), storedLeg, 2, storedColour)) << "drawn again";
    form->MapBoxView = nullptr;  // the chart view goes with the box

}

TEST_F(RouteDisplayOptionsStartupTest, ThePickHighlightFollowsTheSwitchedSetting)
{
    StartUp();
    routefiles::MultiRouteLibrary library;
    const MainWindowForObjectSelection selection(*form, library);
    QToolButton* pick = Button("btnPickRt");
    pick->setChecked(true);
    EXPECT_TRUE(selection.ObjectSelection().showAllRoutesSelect) << "on at start, with no ini entry";
    QTest::mouseClick(pick, Qt::RightButton);
    EXPECT_FALSE(selection.ObjectSelection().showAllRoutesSelect) << "the switch is seen at once, before any save";
}

}  // namespace
}  // namespace korvan::mainwindow::test
