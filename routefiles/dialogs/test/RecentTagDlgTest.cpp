/*
 * Drives the recent-tag window through its list items and checks what reaches its opener. Targets
 * stands in for the two receiving windows and writes their calls into one log, so a test can see
 * both which window got a toggle and in what order.
 */
#include <gtest/gtest.h>

#include <QListWidget>

#include "chartmanager/test/GrabAtDayAndNight.h"
#include "routefiles/dialogs/Dlgrecenttag.h"
#include "routefiles/tags/TextTagManager.h"
#include "tests/TestSupport.h"

namespace korvan::routefiles {
namespace {

struct Targets final : TagTargetsForRecentTags {
    // The defaults have only the object information, with its route panel, ready to take tags.
    bool listVisible = false, infoVisible = true, routePanel = true;
    std::vector<std::string> log;
    int released = 0;
    bool ObjectListVisible() const override { return listVisible; }
    void AddSearchTag(const std::string& t) override { log.push_back("search+" + t); }
    void RemoveSearchTag(const std::string& t) override { log.push_back("search-" + t); }
    bool ObjectInfoVisible() const override { return infoVisible; }
    bool ObjectInfoRoutePanelShown() const override { return routePanel; }
    void AddRouteTag(const std::string& t) override { log.push_back("route+" + t); }
    void RemoveRouteTag(const std::string& t) override { log.push_back("route-" + t); }
    void ReleaseRecentButton() override { ++released; }
};

TEST(TRecentTagDlg, ShowsTheRecentTagsAndHandsTogglesToTheOpener)
{
    korvan::test::TempProgramFolder home;
    TextTagManager tags;
    tags.RecentTags = {"Winter", "Ærøy", "Pilot", "North Sea", "Customer X"};
    Targets targets;
    TRecentTagDlg dlg(tags, &targets);
    dlg.show();
    ASSERT_EQ(dlg.clbTags->count(), 5);
    EXPECT_EQ(dlg.clbTags->height(), 3 * 22 + 8);  // five tags in two columns: three rows
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(dlg, "recent-tags"));

    // Names match regardless of case and of the space after a comma; "other" is not in the list
    // and changes nothing.
    dlg.CheckTags("north sea, WINTER, other");
    EXPECT_EQ(dlg.clbTags->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(dlg.clbTags->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dlg.clbTags->item(3)->checkState(), Qt::Checked);
    // Ticks set by CheckTags are not reported as toggles.
    EXPECT_TRUE(targets.log.empty());

    dlg.clbTags->item(2)->setCheckState(Qt::Checked);  // the object information takes it
    targets.listVisible = true;
    // Both targets are visible now, and only the search tag is removed: one toggle goes to one
    // window.
    dlg.clbTags->item(0)->setCheckState(Qt::Unchecked);  // the object list first
    EXPECT_EQ(targets.log, (std::vector<std::string>{"route+Pilot", "search-Winter"}));

    dlg.btnCloseClick();
    EXPECT_EQ(targets.released, 1);
}

TEST(TRecentTagDlg, WithoutRecentTagsTheListIsEmpty)
{
    korvan::test::TempProgramFolder home;
    TextTagManager tags;
    tags.RecentTags.clear();
    // The window must also work without an opener and with no lines to tick.
    TRecentTagDlg dlg(tags, nullptr);
    dlg.show();
    EXPECT_EQ(dlg.clbTags->count(), 0);
    dlg.CheckTags("a");
    dlg.hide();
}

}  // namespace
}  // namespace korvan::routefiles
