// The publication programs link against a desktop of its own: the programs' Visible
// properties, their windows by title, and the placements it reads and writes.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "mainwindow/messages/ADPManager.h"
#include "mainwindow/test/station/FakeProgramDesktop.h"

namespace korvan::mainwindow {
namespace {

class PublicationPrograms : public testing::Test {
protected:
    void SetUp() override
    {
        link.Initialise(desktop, {true, true, true, true, true});
        link.SetShowAllowed(true);
    }
    test::FakeProgramDesktop desktop;
    ADPManager link;
};

TEST(PublicationProgramsLink, AnswersNothingUntilInitialised)
{
    ADPManager link;
    link.SetShowAllowed(true);
    EXPECT_FALSE(link.IsProgramAvailable(ADPManager::kAnyProgram));
    EXPECT_FALSE(link.ShowProgram(0, true));
    EXPECT_FALSE(link.HideAll());
    link.KeepInsideArea();  // nothing to do, nothing to fail
}

TEST_F(PublicationPrograms, WithoutPermissionAShowTouchesNothingButAHideStillRuns)
{
    desktop.visible = {true, false, true, false, false};
    link.SetShowAllowed(false);  // withdrawing the permission hides all at once
    EXPECT_EQ(desktop.visible, (std::array<bool, 5>{}));
    EXPECT_FALSE(link.IsProgramAvailable(0));

    const int reads = desktop.visibleReads;
    EXPECT_FALSE(link.ShowProgram(1, true));
    EXPECT_EQ(desktop.visibleReads, reads) << "a refused show does not ask the program";
    desktop.visible[3] = true;
    EXPECT_FALSE(link.ShowProgram(3, false));
    EXPECT_FALSE(desktop.visible[3]) << "a hide runs without the permission";
}

TEST_F(PublicationPrograms, NeverShowsSeveralAtOnceAndHidesAllFive)
{
    EXPECT_FALSE(link.ShowProgram(ADPManager::kAllPrograms, true));
    EXPECT_FALSE(link.ShowProgram(ADPManager::kAnyProgram, true));
    EXPECT_FALSE(link.ShowProgram(ADPManager::kAnyProgram, false));
    EXPECT_EQ(desktop.visibleReads, 0);
    desktop.visible = {true, true, true, true, true};
    EXPECT_FALSE(link.ShowProgram(ADPManager::kAllPrograms, false));
    EXPECT_EQ(desktop.visible, (std::array<bool, 5>{}));
}

TEST_F(PublicationPrograms, AShownProgramComesToTheFrontAtItsFirstPlace)
{
    link.SetFirstPlacement(60, 1024);
    desktop.Open(2, 7, {300, 200, 800, 600});
    EXPECT_TRUE(link.ShowProgram(2, true));
    EXPECT_TRUE(desktop.visible[2]);
    EXPECT_TRUE(link.Shown(2));
    EXPECT_EQ(desktop.raised, std::vector<DesktopWindow>{7});
    EXPECT_EQ(desktop.placements[7].normal, (ScreenRect{60, 624, 560, 1024})) << "left and bottom moved, size kept";

    // Already visible: brought forward again, not placed again.
    desktop.placements[7].normal = {400, 100, 900, 500};
    EXPECT_TRUE(link.ShowProgram(2, true));
    EXPECT_EQ(desktop.raised.size(), 2u);
    EXPECT_EQ(desktop.placements[7].normal, (ScreenRect{400, 100, 900, 500}));
}

TEST_F(PublicationPrograms, AWindowThatShowsUpLaterUsesUpTheFirstPlacement)
{
    EXPECT_TRUE(link.ShowProgram(0, true));  // visible now, its window not there yet
    EXPECT_TRUE(link.Placed(0));
    desktop.Open(0, 3, {10, 20, 210, 220});
    link.ShowProgram(0, true);
    EXPECT_EQ(desktop.placements[3].normal, (ScreenRect{10, 20, 210, 220}));
    EXPECT_EQ(desktop.placementWrites, 0);
}

TEST_F(PublicationPrograms, ShownWindowsAreKeptInsideTheAllowedArea)
{
    struct Case {
        const char* what;
        WindowPlacement before;
        WindowPlacement after;
    };
    const Case cases[] = {
        {"left of the area: moved right, size kept", {ShowCommand::Normal, {50, 200, 550, 600}},
         {ShowCommand::Normal, {100, 200, 600, 600}}},
        {"wider than the area: cut to its width", {ShowCommand::Normal, {0, 200, 2000, 600}},
         {ShowCommand::Normal, {100, 200, 1600, 600}}},
        {"below and right: moved up and left", {ShowCommand::Normal, {1400, 900, 1800, 1100}},
         {ShowCommand::Normal, {1200, 800, 1600, 1000}}},
        {"maximised: restored to its normal rectangle", {ShowCommand::Maximised, {0, 0, 50, 50}},
         {ShowCommand::Normal, {0, 0, 50, 50}}},
        {"hidden: left alone", {ShowCommand::Hidden, {0, 0, 50, 50}}, {ShowCommand::Hidden, {0, 0, 50, 50}}},
    };
    link.SetFirstPlacement(0, 0);  // so the first show moves nothing that matters here
    desktop.Open(4, 9, {0, 0, 1, 1});
    ASSERT_TRUE(link.ShowProgram(4, true));
    for (const Case& c : cases) {
        desktop.placements[9] = c.before;
        link.SetAllowedArea(100, 100, 1600, 1000);  // clamps at once, as the one-second pass does
        EXPECT_EQ(desktop.placements[9].show, c.after.show) << c.what;
        EXPECT_EQ(desktop.placements[9].normal, c.after.normal) << c.what;
    }
}

TEST_F(PublicationPrograms, AProgramWhoseWindowIsGoneIsNoLongerShown)
{
    desktop.Open(1, 5, {200, 200, 400, 400});
    ASSERT_TRUE(link.ShowProgram(1, true));
    desktop.windows.clear();  // the program ended
    link.KeepInsideArea();
    EXPECT_FALSE(link.Shown(1));
}

}  // namespace
}  // namespace korvan::mainwindow
