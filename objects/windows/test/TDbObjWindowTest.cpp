// The object list window through its handlers, offscreen: a route imported from an RTZ file,
// listed, selected forward and reversed, the list keys, the Retour name, the Import button's
// state, the tag search and the track list.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <tuple>
#include <vector>

#include "chartmanager/test/GrabAtDayAndNight.h"
#include "core/frame/FrameDecorator.h"
#include "core/frame/WinXPLook.h"
#include "core/state/RouteRecord.h"
#include "objects/test/StoreFixture.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/test/BayApproachRoute.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "routefiles/dialogs/Dlgrecenttag.h"
#include "routefiles/tags/TextTagManager.h"

#include <QListWidget>

namespace korvan::objects::test {
namespace {

const char* const kRoute = kBayApproachRtz;

// Stands in for the main window. Its public fields work both ways: a test sets the conditions the
// list window will ask about, then reads back what the window stored or how often it called. The
// calls with empty bodies are ones these tests do not observe.
struct FakeMainWindow final : MainWindowForObjectList {
    int ObjectToolBar() const override { return toolBar; }
    void SetObjectToolBar(int t) override { toolBar = t; }
    int EditToolState() const override { return editTool; }
    void SetEditToolState(int s) override { editTool = s; }
    routefiles::MultiRouteLibrary* OfferedRouteLibrary() override { return nullptr; }
    bool TakeLibraryRoute(const std::string&) override { return false; }
    ce::GeoPoint ChartCentre() const override { return centre; }
    RouteLoadOptions RouteLoadChoices() const override
    {
        return {};
    }
    // A fixed clock, so nothing derived from it varies between runs.
    uint32_t Now() const override { return 1'800'000'000u; }
    bool RouteReplicationActive() const override { return false; }
    void SetRouteForward(bool f) override { forward = f; }
    void ReleaseRouteToolButtons() override { ++released; }
    void RouteTaken() override { ++taken; }
    void ConfirmRoute() override { ++confirmed; }
    void UpdateDataCopyOptions() override {}
    void LayoutPanels() override {}
    void SetHighlightedRoute(int32_t id, const std::string&) override { highlighted = id; }
    void ShowTrack(int32_t id) override { shownTrack = id; }
    void SetSelectedLine(int32_t id) override { selectedLine = id; }
    bool ImportLstRoute(const std::string&) override { return false; }
    void ExportActiveRoute() override {}
    void ShowRouteOptions() override {}
    // True means the key was used up by switching the monitor back, and the list must ignore it.
    // With videoShown set, the first Up returns true and clears the flag, so a second Up returns
    // false and moves the selection. Scroll Lock leaves the video on.
    bool OperatorKeyPressed(int key) override
    {
        keysPressed.push_back(key);
        const bool restored = videoShown && key != Qt::Key_ScrollLock;
        if (restored) videoShown = false;
        return restored;
    }

    // Longitude comes first: this is 45 N 10 E.
    ce::GeoPoint centre = ce::geo::toGeoPoint(10.0, 45.0);
    std::vector<int> keysPressed;
    bool videoShown = false;  // the monitor shows an external video input
    bool forward = true;
    // Tool bar 2 with edit tool 0 is the state in which ImportSample finds the Import button
    // enabled; tool bar 1 or edit tool 2 turns it off.
    int toolBar = 2, editTool = 0, released = 0, taken = 0, confirmed = 0;
    // highlighted starts at -1 so that a window clearing it to 0 can be told from one that never
    // called.
    int32_t highlighted = -1, shownTrack = 0, selectedLine = 0;
};

class TDbObjWindowTest : public StoreTest {
protected:
    // The store must be open before the window is built on it. The route record and the recent
    // tags are global to the process, so they are emptied here; otherwise a route or tag left by
    // one test would change the next, for example by turning a plain load into a join.
    void SetUp() override
    {
        StoreTest::SetUp();
        Open();
        core::PrimaryRoute = {};
        core::ActiveRoute = &core::PrimaryRoute;
        routefiles::TheTextTagManager().RecentTags.clear();
        window = std::make_unique<TDbObjWindow>(*db, main);
    }
    void TearDown() override
    {
        // The window goes first, while the store and the fake main window it was built on still
        // exist.
        window.reset();
        core::PrimaryRoute = {};
    }
    // Imports the sample route through the Import button.
    void ImportSample()
    {
        const std::filesystem::path file = home.path() / "bay.rtz";
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the import reads it.
        std::ofstream(file) << kRoute;
        vcl::RecordingFileDialogs dialogs;
        vcl::ScopedService<vcl::FileDialogs> use(dialogs);
        // The answer has to be queued before the click, because the handler asks for the file name
        // during the click. The recording service replaces the real dialogs until this function
        // returns.
        dialogs.Answer(file.string());
        window->ShowObjectList(kListRoutes);
        ASSERT_TRUE(window->btnImport->isEnabled());
        window->btnImport->click();
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        // The LST filter stands first, yet the answered name ends in .rtz, so this import also
        // covers a file of the second filter.
        EXPECT_EQ(dialogs.Calls()[0].request.filter, "Sorna LST file (*.lst)|*.lst|RTZ file (*.rtz; *.rtzp)|*.rtz;*.rtzp");
    }
    void Key(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers straight to the list and returns after the handler has run, so no
        // focus or event loop is needed and the result can be checked at once.
        QApplication::sendEvent(window->lbListObj, &press);
    }
    // Index of the first selected row, or -1 when nothing is selected.
    int Row() const
    {
        const auto items = window->lbListObj->selectedItems();
        return items.isEmpty() ? -1 : window->lbListObj->indexOfTopLevelItem(items.front());
    }

    // Declared before the window so that it outlives it: members are destroyed in reverse order.
    FakeMainWindow main;
    std::unique_ptr<TDbObjWindow> window;
};

TEST_F(TDbObjWindowTest, ImportedRouteIsListedAndSelectedForwardOrReversed)
{
    window->ShowObjectList(kListRoutes);
    EXPECT_EQ(window->lbListObj->topLevelItemCount(), 0);
    EXPECT_EQ(window->lbListObj->height(), 23 + 8) << "an empty list is one row high";

    // Starting from false makes the later check meaningful: only the import can have turned it to
    // true.
    main.forward = false;  // the route in hand before was a reversed one
    ImportSample();
    // Kept in a local because the record is cleared below, while the listed row must still lead
    // back to this id.
    const int32_t id = core::PrimaryRoute.routeId;
    ASSERT_NE(id, 0);
    EXPECT_EQ(core::PrimaryRoute.count, 3) << "the imported route is read back from the store";
    EXPECT_FALSE(window->isVisible()) << "the window hides after an import";
    EXPECT_EQ(main.taken, 1);
    EXPECT_TRUE(main.forward) << "an imported route is read back in its stored order";
    EXPECT_EQ(core::PrimaryRoute.state, 1) << "shown and ready to be activated";
    EXPECT_EQ(main.confirmed, 1) << "taken as with Select and OK";

    core::PrimaryRoute = {};  // the route pick starts from an empty route
    window->ShowObjectList(kListRoutes);
    ASSERT_EQ(window->lbListObj->topLevelItemCount(), 1);
    QTreeWidgetItem* row = window->lbListObj->topLevelItem(0);
    EXPECT_EQ(row->text(0), "Bay approach");
    EXPECT_EQ(row->text(2), "  3wp");
    EXPECT_FALSE(window->btnSelect->isEnabled());
    window->lbListObj->setCurrentItem(row);
    EXPECT_TRUE(window->btnSelect->isEnabled());
    EXPECT_TRUE(window->btnRetour->isEnabled());
    EXPECT_EQ(main.highlighted, id);
    // Saves a picture of the list only when the environment names a folder for it; the checks do
    // not depend on it.
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) window->grab().save(QString(keep) + "/DbObjList.png");

    window->btnRetour->click();
    ASSERT_EQ(core::PrimaryRoute.routeId, id);
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    // The file's waypoints run from longitude 10.0 to 10.2357, so the third one standing first
    // proves the reversal. The forward load below expects 10.0 in the same place.
    EXPECT_NEAR(ce::geo::nrm2deg(core::PrimaryRoute.waypoints[0].lon), 10.2357, 1e-4) << "reversed";
    EXPECT_FALSE(main.forward) << "edits of the reversed route go to its stored points end for end";
    EXPECT_EQ(main.highlighted, 0);
    EXPECT_EQ(main.toolBar, 0);

    core::PrimaryRoute = {};
    window->ShowObjectList(kListRoutes);
    window->lbListObj->setCurrentItem(window->lbListObj->topLevelItem(0));
    Key(Qt::Key_Right);  // Select, then OK
    EXPECT_NEAR(ce::geo::nrm2deg(core::PrimaryRoute.waypoints[0].lon), 10.0, 1e-4) << "forward";
    EXPECT_TRUE(main.forward);
    // The import counted one confirmation and the Right key adds the second, so the Retour click
    // in between confirmed nothing.
    EXPECT_EQ(main.confirmed, 2);
    EXPECT_FALSE(window->isVisible());
}

// With [Options] win95_look_enabled the list window paints its own frame; its panel and the list
// stay inside it as the list grows.
TEST_F(TDbObjWindowTest, WithTheProgramsOwnFrameThePanelStaysInsideIt)
{
    // The fixture built its window with the look off, so a new one is built while the switch is
    // on. The switch goes back at once to keep it from reaching other tests; the decorator is
    // still found afterwards.
    window.reset();
    core::SetWin95LookEnabled(true);
    window = std::make_unique<TDbObjWindow>(*db, main);
    core::SetWin95LookEnabled(false);
    EXPECT_NE(window->findChild<core::FrameDecorator*>(), nullptr);
    ImportSample();
    window->ShowObjectList(kListRoutes);
    // Lets pending layout and paint events finish before the geometry is read.
    QApplication::processEvents();
    const QRect client = window->contentsRect();
    EXPECT_GT(client.top(), 20) << "room for the caption";
    EXPECT_EQ(window->PanelMain->geometry().topLeft(), client.topLeft());
    EXPECT_TRUE(client.contains(window->PanelMain->geometry()));
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(*window, "object-list-framed"));
    window->hide();
}

TEST_F(TDbObjWindowTest, ListKeysStopAtTheEnds)
{
    for (int32_t id : {5001, 5002, 5003}) {
        // The id also serves as both coordinates, which gives each route its own position as well
        // as its own number.
        IdRecord h = Header(kKindRoute, id, id, id);
        std::snprintf(h.text, sizeof h.text, "Route %d", id);
        ASSERT_EQ(Add(h), 0);
    }
    window->ShowObjectList(kListRoutes);
    ASSERT_EQ(window->lbListObj->topLevelItemCount(), 3);
    EXPECT_EQ(window->lbListObj->height(), 3 * 23 + 8);
    window->lbListObj->setCurrentItem(window->lbListObj->topLevelItem(0));
    Key(Qt::Key_Up);
    EXPECT_EQ(Row(), 0);
    // From row 0 three Downs go to row 1, row 2 and then stay at row 2: the list neither wraps nor
    // loses its selection.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(Row(), 2);
    EXPECT_EQ(main.highlighted, 5003);

    // Every key is operator activity; the one that switches the monitor back does nothing else.
    EXPECT_EQ(main.keysPressed, (std::vector<int>{Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}));
    main.videoShown = true;
    Key(Qt::Key_Up);
    EXPECT_EQ(Row(), 2) << "the key went to the monitor";
    EXPECT_FALSE(main.videoShown);
    // The flag was cleared by the key before, so this Up is an ordinary one and moves from row 2
    // to row 1.
    Key(Qt::Key_Up);
    EXPECT_EQ(Row(), 1);
    main.videoShown = true;
    Key(Qt::Key_Return);
    EXPECT_EQ(main.confirmed, 0) << "Enter that switched the monitor back confirms nothing";
    EXPECT_TRUE(window->isVisible());
    // Sent to the search box instead of the list, to show that its keys are reported to the main
    // window too.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(window->edTxt, &typed);
    EXPECT_EQ(main.keysPressed.back(), Qt::Key_A) << "typing a search text counts too";
}

TEST_F(TDbObjWindowTest, AScaleStepSortsTheShownListFromTheNewChartCentre)
{
    // Two routes of one point each, at 59 N 10 E and 60 N 10 E.
    for (const auto& [id, latDeg, name] : {std::tuple{5101, 59.0, "South"}, std::tuple{5102, 60.0, "North"}}) {
        IdRecord h = Header(kKindRoute, id, StoreUnits(latDeg), StoreUnits(10.0));
        std::snprintf(h.text, sizeof h.text, "%s", name);
        ASSERT_EQ(Add(h), 0);
        ASSERT_EQ(AddPoint(id, 1), 0);
        PointRecord p;
        auto& e = db->Engine();
        // AddPoint gives the point a position of its own. It is read back by route and number and
        // rewritten with the header's position, so that the route's first point lies where the
        // sort is meant to measure to.
        ASSERT_EQ(e.ReadEqual(PointIndex, StoreKey::Point(e, id, 1), rec::Bytes(p)), 0);
        p.lat = h.lat1;
        p.lon = h.lon1;
        ASSERT_EQ(e.UpdateRecord(kPointFile, rec::Bytes(p)), 0);
    }
    // At 59.1 N South is 0.1 degree away and North 0.9, so South leads. At 59.9 N the distances
    // swap and North leads.
    main.centre = ce::geo::toGeoPoint(10.0, 59.1);
    window->ShowObjectList(kListRoutes);
    window->cmbSort->setCurrentIndex(1);  // " from": nearest first route point first
    window->cmbSortSelect();
    ASSERT_EQ(window->lbListObj->topLevelItemCount(), 2);
    EXPECT_EQ(window->lbListObj->topLevelItem(0)->text(0), "South");

    main.centre = ce::geo::toGeoPoint(10.0, 59.9);
    window->ResortList();
    EXPECT_EQ(window->lbListObj->topLevelItem(0)->text(0), "North") << "the distances from the new centre";

    // Back at the first centre a sort would put South on top again, so North staying there shows
    // that no sort took place.
    main.centre = ce::geo::toGeoPoint(10.0, 59.1);
    window->rbSearch->setChecked(true);
    window->ResortList();
    EXPECT_EQ(window->lbListObj->topLevelItem(0)->text(0), "North") << "a searched list is left alone";
    // Sorting is chosen again, which leaves the hidden window as the only reason for ResortList to
    // do nothing.
    window->rbSort->setChecked(true);
    window->hide();
    window->ResortList();
    ASSERT_FALSE(window->routeList.empty());
    // Read from the window's own route list instead of the widget, since the window is hidden at
    // this point.
    EXPECT_EQ(window->routeList.front().name, "North") << "a hidden list is left alone";
}

TEST_F(TDbObjWindowTest, RetourOnAJoinKeepsTheSecondNameWithinItsField)
{
    ImportSample();
    ASSERT_GT(core::PrimaryRoute.count, 0);  // the record holds waypoints: the load joins
    const std::string thirty(30, 'N');
    IdRecord h;
    ASSERT_EQ(db->ReadHeader(kKindRoute, core::PrimaryRoute.routeId, h), 0);
    // The stored name is replaced by 29 letters, long enough that name and caption together cannot
    // fit the record's second name.
    std::memcpy(h.text, thirty.data(), 29);
    ASSERT_EQ(db->Engine().UpdateRecord(kIdFile, rec::Bytes(h)), 0);
    // The caption has 27 letters. With the 29 of the name and the opening " (" that makes 58
    // characters, so the text must be cut: 39 are kept, which leaves ten after the name.
    window->btnRetour->setText("Returfart i motsatt retning");  // the list window's caption in its language
    window->ShowObjectList(kListRoutes);
    window->lbListObj->setCurrentItem(window->lbListObj->topLevelItem(0));
    window->btnRetourClick();
    EXPECT_EQ(std::strlen(core::PrimaryRoute.name2), 39u);
    EXPECT_TRUE(std::string(core::PrimaryRoute.name2).starts_with(thirty.substr(0, 29) + " (Retur"));
}

TEST_F(TDbObjWindowTest, ImportStaysOffWhileARouteIsBeingDeletedOrForOtherTools)
{
    main.editTool = 2;
    window->ShowObjectList(kListRoutes);
    EXPECT_FALSE(window->btnImport->isEnabled());
    // Reset so that the second refusal rests on the tool bar alone.
    main.editTool = 0;
    main.toolBar = 1;
    window->ShowObjectList(kListRoutes);
    EXPECT_FALSE(window->btnImport->isEnabled());
}

TEST_F(TDbObjWindowTest, TagSearchWithoutRecentTagsKeepsThePanelHidden)
{
    IdRecord h = Header(kKindRoute, 5001, 1, 1);
    std::strcpy(h.text, "Coast");
    ASSERT_EQ(Add(h), 0);
    window->ShowObjectList(kListRoutes);
    window->rbSearch->click();
    window->cmbSearch->setCurrentIndex(kSearchTag);
    window->cmbSearchSelect();
    // With no recent tags there is nothing to tick, so the list keeps its place at 45. Once tags
    // exist the panel shows and the list moves down to 111.
    EXPECT_FALSE(window->pnTags->isVisible());
    EXPECT_EQ(window->lbListObj->y(), 45);

    // A route's tags fill the empty recent list; the panel then shows them.
    ASSERT_EQ(AddText(5001, 1, "{TG}Winter, Kiel canal\r\n"), 0);
    window->ShowObjectList(kListRoutes);
    // The comma separates the tags: "Winter" and "Kiel canal" make two. They take boxes 0 and 1,
    // which is why box 2 stays hidden.
    EXPECT_EQ(routefiles::TheTextTagManager().RecentTags.size(), 2u);
    EXPECT_TRUE(window->pnTags->isVisible());
    EXPECT_EQ(window->lbListObj->y(), 111);
    EXPECT_TRUE(window->cbTag[1]->isVisible());
    EXPECT_FALSE(window->cbTag[2]->isVisible());
    // The match ignores case and accepts a part, so "kie" finds "Kiel canal".
    window->edTxt->setText("kie");  // part of a tag: found, its box stays unticked
    EXPECT_EQ(window->lbListObj->topLevelItemCount(), 1);
    for (QCheckBox* box : window->cbTag) EXPECT_FALSE(box->isChecked());
    window->edTxt->setText("summer");
    EXPECT_EQ(window->lbListObj->topLevelItemCount(), 0);
}

TEST_F(TDbObjWindowTest, TheTagLabelsOpenTheRecentTagsOnlyBeyondTheNineBoxes)
{
    // A reference to the manager's own list: assigning to it changes what the window reads, and
    // the last check sees what the window writes back.
    std::vector<std::string>& recent = routefiles::TheTextTagManager().RecentTags;
    recent = {"a", "b", "c", "d"};
    window->ShowObjectList(kListRoutes);
    window->lbTagsClick();
    EXPECT_EQ(window->RecentTagDlg(), nullptr) << "four tags: the boxes show them all";

    // Ten tags are one more than the boxes hold. "t9" is the tenth, so it can be shown as ticked
    // only in the dialog.
    recent = {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9"};
    window->rbSearch->click();
    window->cmbSearch->setCurrentIndex(kSearchTag);
    window->cmbSearchSelect();
    window->edTxt->setText("t9");
    window->lbTagsClick();
    routefiles::TRecentTagDlg* tags = window->RecentTagDlg();
    ASSERT_NE(tags, nullptr);
    EXPECT_TRUE(tags->isVisible());
    EXPECT_EQ(tags->x(), window->x() + window->width());
    ASSERT_EQ(tags->clbTags->count(), 10);
    // Ticked on opening because the search text already names this tag.
    EXPECT_EQ(tags->clbTags->item(9)->checkState(), Qt::Checked);
    tags->clbTags->item(1)->setCheckState(Qt::Checked);  // ticked there: added to the search
    // The tick appends to the search text and keeps what was typed. "t1" is also among the first
    // nine, so its box in the window follows.
    EXPECT_EQ(window->edTxt->text(), "t9, t1");
    EXPECT_TRUE(window->cbTag[1]->isChecked());
    window->hide();
    EXPECT_FALSE(tags->isVisible());
    EXPECT_EQ(recent.front(), "t9") << "the search tags are remembered on hide, the first first";
}

TEST_F(TDbObjWindowTest, TrackListRowsAndSelection)
{
    IdRecord h = Header(kKindTrack, 1001, 5, 5);
    std::strcpy(h.text, "Morning");
    // Lengths are stored in tenths of a nautical mile: 123 is listed as 12.3 NM.
    h.length = 123;
    ASSERT_EQ(Add(h), 0);
    ASSERT_EQ(Add(Header(kKindTrack, 1002, 6, 6)), 0);
    window->ShowObjectList(kListTracks);
    ASSERT_EQ(window->lbListObj->topLevelItemCount(), 2);
    // The track without a name is listed first and its row starts with the number; a named one
    // starts with the name and ends with the number.
    EXPECT_EQ(window->lbListObj->topLevelItem(0)->text(0), "#     1002                        0.0 NM");
    EXPECT_EQ(window->lbListObj->topLevelItem(1)->text(0).toStdString(),
              "Morning                          12.3 NM #   1001");
    window->lbListObj->setCurrentItem(window->lbListObj->topLevelItem(1));
    // Row 1 holds "Morning", so the id passed on must be 1001, although that track was added
    // first.
    window->btnSelectClick();
    EXPECT_EQ(main.shownTrack, 1001);
}

TEST_F(TDbObjWindowTest, TrackNamesAreListedInTextOrderWhateverTheirCase)
{
    // Comparing plain character codes would give Alpha, Bravo, alpha, charlie, since capitals come
    // before small letters. The two spellings of alpha differ only in case, and 1002 is expected
    // ahead of 1003.
    const std::pair<int32_t, const char*> tracks[] = {{1001, "Bravo"}, {1002, "alpha"}, {1003, "Alpha"}, {1004, "charlie"}};
    for (const auto& [id, name] : tracks) {
        IdRecord h = Header(kKindTrack, id, id, id);  // positions are keys of the store too
        std::strcpy(h.text, name);
        ASSERT_EQ(Add(h), 0);
    }
    window->ShowObjectList(kListTracks);
    ASSERT_EQ(window->lbListObj->topLevelItemCount(), 4);
    std::vector<std::string> names;
    // Seven characters hold the longest name, "charlie"; trimming removes the padding after the
    // shorter ones, and the length and number columns are cut off.
    for (int i = 0; i < 4; ++i) names.push_back(window->lbListObj->topLevelItem(i)->text(0).left(7).trimmed().toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Alpha", "Bravo", "charlie"}));
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(*window, "object-list-tracks"));
}

}  // namespace
}  // namespace korvan::objects::test
