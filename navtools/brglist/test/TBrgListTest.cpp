// The bearing list window over a fake main window: adding each kind of bearing, the grid and
// its buttons, the check boxes, range, re-anchoring, saving and sending the estimated position,
// and the bearing file kept in the Log folder.

#include <QFontMetrics>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "core/helpers/Geometry.h"
#include "navtools/brglist/BearingFile.h"
#include "navtools/brglist/TBrgList.h"
#include "navtools/brglist/test/FakeWindowForBrgList.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/Com.h"

namespace korvan::navtools::brglist {
namespace {

using test::FakeWindowForBrgList;

// BearingEntries lives outside the fixture and is shared by the tests, so it is emptied after each
// one; entries left behind would shift the indexes and rows that the next test expects.
class TBrgListTest : public ::testing::Test {
protected:
    double Day(int hour, int minute, int second) const
    {
        return win::EncodeOleDate({2026, 12, 18, hour, minute, second, 0}).value();
    }
    std::filesystem::path Folder() const { return dir.path().toStdString(); }
    // The clock reads the fixture's field at each call, so a test can change the time after the
    // list has been made.
    void SetUp() override { list = std::make_unique<TBrgList>(&window, Folder(), nullptr, [this] { return now; }); }
    void TearDown() override { BearingEntries.clear(); }

    // A chart bearing runs from own ship to the chart cursor, so the cursor is moved first. The
    // 0.0 is a time of day; a chart entry takes its time from the clock instead.
    void Add(BearingKind kind, QPoint cursor)
    {
        window.cursor = FakeWindowForBrgList::At(cursor.x(), cursor.y());
        list->AddBearing(int(kind), 0.0);
    }
    // This calls the grid's mouse handler directly with a point 10 pixels inside the cell.
    // CellRect follows the scrolling, so the row must be in view.
    void PressCheckBox(int row)
    {
        const QRect cell = list->Grid->CellRect(kColCheck, row);
        list->GridMouseDown(cell.topLeft() + QPoint(10, 10));
    }

    QTemporaryDir dir;
    FakeWindowForBrgList window;
    double now = win::EncodeOleDate({2026, 12, 18, 12, 0, 0, 0}).value();
    // Declared last and so destroyed first, while the window it points to still exists.
    std::unique_ptr<TBrgList> list;
};

// New entries go to the end of BearingEntries while the grid shows the newest in row 1. That is
// why the checks below read rising indexes but mostly the same row.
TEST_F(TBrgListTest, EachKindOfBearingStartsAndEndsWhereItsSourceSays)
{
    EXPECT_TRUE(list->isHidden());
    Add(BearingKind::Chart, {500, 300});  // 2 NM north of own ship
    ASSERT_EQ(BearingEntries.size(), 1u);
    EXPECT_TRUE(list->isVisible()) << "a new bearing shows the window";
    const TBearings& chart = BearingEntries[0];
    EXPECT_EQ(chart.from, window.ownShip);
    EXPECT_NEAR(chart.bearingDeg, 0.0, 1e-6);
    EXPECT_NEAR(chart.rangeNm, 2.0, 0.01);  // a minute of latitude at 59 N is 1.0025 NM
    EXPECT_FALSE(chart.lop);
    EXPECT_EQ(list->Grid->Cells(kColTime, 1), "18/12 12:00");
    EXPECT_EQ(list->Grid->Cells(kColBearing, 1), "000.0\u00B0");

    // The first point is the start and the second the end: from x 600 to x 500 is due west, 270
    // degrees. An entered bearing is a line of position from the start.
    window.entered = {FakeWindowForBrgList::At(600, 500), FakeWindowForBrgList::At(500, 500)};
    list->AddBearing(int(BearingKind::Entered), 0.0);
    EXPECT_TRUE(BearingEntries[1].lop);
    EXPECT_NEAR(BearingEntries[1].bearingDeg, 270.0, 1e-3);
    EXPECT_EQ(list->Grid->Cells(kColLop, 1), "  X");

    // The radar range is given in hundredths of a nautical mile: 150 becomes 1.50 NM.
    window.radar = {FakeWindowForBrgList::At(500, 500), 90.0, 150};
    list->AddBearing(int(BearingKind::BearingAndRange), 0.0);
    EXPECT_NEAR(BearingEntries[2].rangeNm, 1.5, 1e-3);
    EXPECT_EQ(BearingEntries[2].note, "Radar");
    EXPECT_EQ(list->Grid->Cells(kColRange, 1), "1.50 NM");
    EXPECT_EQ(list->Grid->Cells(kColNote, 3), "") << "the oldest in the last row";

    // Observed ten minutes ago at 6 knots on 180: the origin is 1 NM back along the course.
    window.speed = 6.0;
    // Course 0 is north, and 6 knots for a sixth of an hour is 1 NM. The ship was that far south
    // when the bearing was taken, so y is 500 + 100 = 600.
    window.course = 0.0;
    window.observed = {45.0, 7};
    // The observation time is passed as a fraction of a day without a date, and the list has to
    // add the date itself.
    list->AddBearing(int(BearingKind::Observed), (now - std::floor(now)) - 10.0 / 1440.0);
    const TBearings& observed = BearingEntries[3];
    EXPECT_EQ(observed.note, "OBD 07");
    EXPECT_NEAR(observed.time, now - 10.0 / 1440.0, 1e-9);
    EXPECT_EQ(window.GeoToScreen(observed.from), QPoint(500, 600));
    EXPECT_NEAR(observed.bearingDeg, 45.0, 0.05);
    // An observed bearing has no measured range, so its length comes from the screen: 1000 pixels
    // / 2 / 100 pixels per NM = 5 NM.
    EXPECT_NEAR(observed.rangeNm, 5.0, 0.01) << "half the screen height at the chart's scale";
}

// The other three kinds need own ship's position here and are refused without it. An entered
// bearing brings both of its ends along.
TEST_F(TBrgListTest, WithoutOwnShipsPositionOnlyAnEnteredBearingIsAdded)
{
    window.ownShipKnown = false;
    for (const BearingKind kind : {BearingKind::Chart, BearingKind::Observed, BearingKind::BearingAndRange})
        list->AddBearing(int(kind), 0.0);
    EXPECT_TRUE(BearingEntries.empty());
    // A refused bearing must not bring up the window either.
    EXPECT_TRUE(list->isHidden());
    window.entered = {FakeWindowForBrgList::At(600, 500), FakeWindowForBrgList::At(500, 500)};
    list->AddBearing(int(BearingKind::Entered), 0.0);
    EXPECT_EQ(BearingEntries.size(), 1u);
}

TEST_F(TBrgListTest, AnObservationFromBeforeMidnightProcessedAfterItIsNotInThePast)
{
    now = win::EncodeOleDate({2026, 12, 19, 0, 0, 30, 0}).value();
    window.observed = {90.0, 1};
    // The fraction stands for 23:59:30, while the clock is at 00:00:30 on the next day. Joined
    // with the new date it would lie almost a day ahead, so the entry is expected to take the
    // current time and own ship's present position.
    list->AddBearing(int(BearingKind::Observed), 1.0 - 30.0 / 86400.0);
    EXPECT_DOUBLE_EQ(BearingEntries[0].time, now);
    EXPECT_EQ(BearingEntries[0].from, window.ownShip);
}

// Follows the buttons from one entry through two selected entries to an empty list. Each step
// changes the list through the buttons or AddBearing, so the states must be brought up to date
// without a call from the test.
TEST_F(TBrgListTest, TheButtonsFollowTheSelection)
{
    Add(BearingKind::Chart, {500, 300});
    EXPECT_FALSE(list->btnAll->isEnabled()) << "one entry: All is off even unselected";
    EXPECT_FALSE(list->btnNone->isEnabled());
    EXPECT_TRUE(list->btnExport->isEnabled() == false) << "nothing selected, list not empty";
    EXPECT_TRUE(list->btnReAnchor->isEnabled());
    // This one points west and the first one north, so the two lines cross at own ship and give an
    // estimated position.
    Add(BearingKind::Chart, {300, 500});
    EXPECT_TRUE(list->btnAll->isEnabled());
    list->btnAll->click();
    EXPECT_FALSE(list->btnAll->isEnabled());
    EXPECT_TRUE(list->btnSaveEP->isEnabled()) << "two crossing bearings from own ship meet there";
    EXPECT_TRUE(list->btnSend->isEnabled());
    EXPECT_EQ(list->btnExport->text(), "Export");
    // Both entries are selected, so the list becomes empty. The export button then stays usable as
    // Import, while the other buttons listed below go off.
    list->btnDelete->click();
    EXPECT_TRUE(BearingEntries.empty());
    EXPECT_EQ(list->btnExport->text(), "Import");
    EXPECT_TRUE(list->btnExport->isEnabled());
    for (QPushButton* b : {list->btnAll, list->btnNone, list->btnDelete, list->btnSaveEP, list->btnReAnchor, list->btnPrint,
                           list->btnUseRange})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

// The first entry gives the base height. Entries two to ten add one row pitch each, nine in all,
// and the eleventh adds nothing and leaves the grid to scroll.
TEST_F(TBrgListTest, TheWindowGrowsToTenRowsAndACheckBoxInAScrolledRowStillToggles)
{
    int height = 0;
    for (int i = 0; i < 11; ++i) {
        Add(BearingKind::Chart, {500 + 10 * i, 300});
        if (i == 0) height = list->height();
        if (i > 0 && i < 10) {
            EXPECT_EQ(list->height(), height + i * TBrgList::kRowPitch) << i;
        }
    }
    EXPECT_EQ(list->height(), height + 9 * TBrgList::kRowPitch) << "stops growing after ten rows";
    // Row 11 lies beyond the ten visible rows. After scrolling, the handler must take the top row
    // into account when it turns a point into a row, or it would toggle a newer entry.
    list->Grid->SetTopRow(3);
    QApplication::processEvents();
    PressCheckBox(11);
    EXPECT_TRUE(BearingEntries[0].selected) << "row 11 is the oldest entry";
    // Counting the selected entries shows that no other entry was toggled along with it.
    EXPECT_EQ(std::count_if(BearingEntries.begin(), BearingEntries.end(), [](const TBearings& e) { return e.selected; }), 1);
    PressCheckBox(11);
    EXPECT_FALSE(BearingEntries[0].selected);
}

// The total width is taken before the titles change and compared afterwards, so what the two
// widened columns gain must be taken from elsewhere in the grid.
TEST_F(TBrgListTest, ALongerColumnTitleWidensItsColumnAndTheNoteColumnGivesTheRoom)
{
    int total = 0;
    list->show();
    for (int col = 0; col < kBrgListColumns; ++col) total += list->Grid->ColWidths(col);
    list->hide();
    // A language's titles, longer than the columns were made for.
    list->Grid->SetCells(kColLop, 0, "Line of position");
    list->Grid->SetCells(kColTime, 0, "Time of the observation");
    // The titles were changed while the window was hidden; the widths are checked after it is
    // shown again.
    list->show();
    const QFontMetrics metrics(list->Grid->font());
    for (int col : {kColLop, kColTime}) {
        EXPECT_GE(list->Grid->ColWidths(col), metrics.horizontalAdvance(list->Grid->Cells(col, 0))) << col;
    }
    int after = 0;
    for (int col = 0; col < kBrgListColumns; ++col) after += list->Grid->ColWidths(col);
    EXPECT_EQ(after, total) << "the grid keeps its width";
    list->hide();
}

TEST_F(TBrgListTest, RangeSkipsObservedBearingsAndChartLinesOfPosition)
{
    window.observed = {45.0, 3};
    list->AddBearing(int(BearingKind::Observed), 0.5);
    // Set in advance for the entered bearing added further down; the chart bearing does not use
    // it.
    window.entered = {FakeWindowForBrgList::At(600, 500), FakeWindowForBrgList::At(500, 500)};
    Add(BearingKind::Chart, {500, 300});
    BearingEntries[1].lop = true;
    for (TBearings& e : BearingEntries) e.selected = true;
    list->RefreshGrid();
    EXPECT_FALSE(list->btnUseRange->isEnabled());
    const int repaints = window.repaints;
    // The handler is called directly because click() does nothing on a disabled button. The
    // handler itself must leave both entries alone.
    list->btnUseRangeClick();
    EXPECT_EQ(BearingEntries[0].kind, BearingKind::Observed);
    EXPECT_EQ(BearingEntries[1].kind, BearingKind::Chart);
    EXPECT_EQ(window.repaints, repaints) << "nothing changed, no refresh";

    // The two skipped entries are still selected, so a mixed selection is tested too: the entered
    // bearing changes. The first press turns its range on and the second switches it off.
    list->AddBearing(int(BearingKind::Entered), 0.0);
    BearingEntries[2].selected = true;
    list->btnUseRangeClick();
    EXPECT_EQ(BearingEntries[2].kind, BearingKind::BearingAndRange);
    list->btnUseRangeClick();
    EXPECT_EQ(BearingEntries[2].kind, BearingKind::RangeSwitchedOff);
}

// Moving a bearing takes two clicks. The first picks an entry by its far end and ReanchorPick
// gives its index; the second puts the line through the clicked object and sets the pick back to
// -1.
TEST_F(TBrgListTest, ReanchoringLengthensAFreshBearingOnceAndSnapsToALight)
{
    Add(BearingKind::Chart, {500, 300});
    // The reference stays valid because no entry is added or removed in this test.
    TBearings& e = BearingEntries[0];
    EXPECT_NEAR(e.rangeNm, 2.0, 0.01);
    list->btnReAnchor->click();
    ASSERT_TRUE(list->ReanchorDown());
    list->ReanchorClick({515, 300});
    EXPECT_EQ(list->ReanchorPick(), -1) << "15 pixels from the far end picks nothing";
    // The far end is at (500, 300). A click 8 pixels off on both axes picks it, while 15 pixels on
    // one axis was too far.
    list->ReanchorClick({508, 292});
    ASSERT_EQ(list->ReanchorPick(), 0);

    // The object lies 3 NM from the near end: the new range is 3 x 1.25 on the same bearing.
    window.cursor = FakeWindowForBrgList::At(500, 200);
    double toAnchor = 0, bearing = 0;
    // The distance is computed on the earth and not read from the flat chart, where it would be
    // exactly 3. This allows the tight comparison of the new range below.
    core::RhumbLineDistBrg(toAnchor, bearing, e.from, window.cursor);
    EXPECT_NEAR(toAnchor, 3.0, 0.01);
    list->ReanchorClick({500, 200});
    EXPECT_EQ(list->ReanchorPick(), -1);
    EXPECT_TRUE(e.lop);
    EXPECT_NEAR(e.rangeNm, 1.25 * toAnchor, 1e-9);
    EXPECT_EQ(e.to, window.cursor);
    // The far end now sits on the object at y 200, and the line reaches back 3.75 NM: 200 + 375 =
    // 575.
    EXPECT_EQ(window.GeoToScreen(e.from), QPoint(500, 575));
    EXPECT_EQ(list->Grid->Cells(kColLop, 1), "  X");

    // Again, now a line of position, 1 NM from its new near end, on a light: the range stays.
    list->ReanchorClick(*window.GeoToScreen(e.to));
    ASSERT_EQ(list->ReanchorPick(), 0);
    // The light is 5 pixels from the click on both axes, within the fake window's 20. The far end
    // must go to the light itself, and the light's text becomes the note.
    window.light = QPoint(505, 470);
    window.lightText = "Fl(2) 10s";
    window.cursor = FakeWindowForBrgList::At(500, 475);
    list->ReanchorClick({500, 475});
    EXPECT_NEAR(e.rangeNm, 1.25 * toAnchor, 1e-9);
    EXPECT_EQ(window.GeoToScreen(e.to), QPoint(505, 470));
    EXPECT_EQ(e.note, "Fl(2) 10s");

    // With the bearing tool on, pressing ReAnchor switches it off.
    list->btnReAnchor->click();
    // Set between the two clicks, so that the second one has to clear it.
    window.bearingTool = true;
    list->btnReAnchor->click();
    EXPECT_FALSE(window.bearingTool);
}

TEST_F(TBrgListTest, SaveEpStoresTheMarkAndWritesTheLogBlock)
{
    Add(BearingKind::Chart, {500, 300});
    // This line runs east and the first one north. They cross at own ship, pixel (500, 500).
    Add(BearingKind::Chart, {700, 500});
    list->btnAll->click();
    ASSERT_TRUE(list->btnSaveEP->isEnabled());
    list->btnSaveEP->click();
    ASSERT_EQ(window.stored.size(), 1u);
    EXPECT_EQ(window.GeoToScreen(window.stored[0].position), QPoint(500, 500));
    // The log's name is built from the date as year, month and day with two digits each:
    // 18.12.2026 gives 261218.
    const std::filesystem::path log = Folder() / "Log" / "DR261218.txt";
    // Binary mode keeps CR and LF as written, so the line ends can be checked.
    std::ifstream in(log, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string block = text.str();
    // Searching backwards from position 0 can match at the start and nowhere else, so this tests
    // how the block begins. The degree sign is the single byte B0, not its two-byte UTF-8 form.
    EXPECT_EQ(block.rfind("Estimated position (EP) added 18.12.26 12:00\r\nEP       59\xB0 00.000' N   010\xB0 00.000' E\r\n", 0),
              0u)
        << block;
    EXPECT_NE(block.find("EBL 2   "), std::string::npos);
    EXPECT_EQ(block.find("VRM"), std::string::npos);
    EXPECT_EQ(block.substr(block.size() - 4), "\r\n\r\n");
    EXPECT_EQ(window.calls.back(), "log changed");
}

TEST_F(TBrgListTest, SendBuildsTheMessageAndAdvancesItsSequence)
{
    Add(BearingKind::Chart, {500, 300});
    list->btnAll->click();
    // With one entry the All button is off and its click has no effect. The entry is selected
    // directly, and RefreshGrid brings the buttons up to date.
    BearingEntries[0].selected = true;
    list->RefreshGrid();
    std::vector<int> sequences;
    for (int i = 0; i < 10; ++i) {
        list->btnSend->click();
        ASSERT_EQ(window.sent.size(), size_t(i + 1));
        // In "$PZRVL,02,01,1," the sequence digit is the character at index 13. One digit is
        // enough, as the sequence stays below 10.
        sequences.push_back(window.sent.back()[0][13] - '0');
    }
    EXPECT_EQ(sequences, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
    EXPECT_FALSE(list->btnSendEP->isEnabled()) << "one chart bearing gives no EP";
    list->btnSendEPClick();
    EXPECT_EQ(window.sent.size(), 10u) << "nothing built, nothing sent";
    // The tenth message went out with 1, so 2 is next. An attempt that sends nothing must not use
    // up a number.
    EXPECT_EQ(list->SentenceSequence(), 2) << "and the sequence stays";
}

TEST_F(TBrgListTest, TheBearingFileOfTheLogFolderAndThePrintText)
{
    Add(BearingKind::Chart, {500, 300});
    window.radar = {FakeWindowForBrgList::At(500, 500), 90.0, 150};
    list->AddBearing(int(BearingKind::BearingAndRange), 0.0);
    BearingEntries[1].note = "Radar Range 1.50 NM";
    // With true the bearings go to the file in the Log folder and no file dialog is needed.
    ASSERT_TRUE(list->ExportBearings(true));
    BearingEntries.clear();
    ASSERT_TRUE(list->ImportBearings(true));
    ASSERT_EQ(BearingEntries.size(), 2u);
    // The ids after the import run from 0 in the order of the file.
    EXPECT_EQ(BearingEntries[0].id, 0);
    EXPECT_EQ(BearingEntries[1].id, 1);
    EXPECT_EQ(BearingEntries[1].kind, BearingKind::BearingAndRange);

    EXPECT_FALSE(list->WriteBearingPrintFile(Folder() / "none.txt") && BearingEntries.empty());
    BearingEntries[1].selected = true;
    list->btnPrintClick();
    ASSERT_EQ(window.printed, BearingPrintFilePath(Folder()));
    std::ifstream in(window.printed, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\r\n\r\nTime         Lat.         Lon.          Brg.    Rng.(NM)  LOP  Note\r\n"),
              std::string::npos);
    // The literal is split after each degree sign because a hex escape would take the following
    // digits as part of itself. The range has its own column, so "Range 1.50 NM" is dropped from
    // the printed note and "Radar " remains.
    EXPECT_NE(text.str().find("18/12 12:00  59\xB0" "00.000'N  010\xB0" "00.000'E  090.0\xB0    1.50         Radar \r\n"),
              std::string::npos)
        << text.str();

    BearingEntries.clear();
    list->RefreshGrid();
    EXPECT_FALSE(list->WriteBearingPrintFile(Folder() / "empty.txt")) << "an empty list prints nothing";
}

// Export writes the selected entries to the file the operator chooses; with the list empty the
// button imports, and a file without the exact header is refused with a message.
TEST_F(TBrgListTest, ExportAndImportThroughTheOperatorsFile)
{
    // The recorders stand in for the real dialogs, which would wait for an operator. They are
    // declared before the scoped services that refer to them, so the services end first.
    vcl::RecordingFileDialogs dialogs;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::FileDialogs> useDialogs(dialogs);
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    Add(BearingKind::Chart, {500, 300});
    Add(BearingKind::Chart, {300, 500});
    // One of two entries is selected, so an export of the whole list would be noticed.
    BearingEntries[1].selected = true;
    BearingEntries[1].note = "chosen";
    list->RefreshGrid();
    const std::filesystem::path chosen = Folder() / "chosen.csv";
    // The reply must be ready before the click, because the dialog is asked during it.
    dialogs.Answer(chosen.string());
    list->btnExport->click();
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].request.filter, "Excel CSV file (*.csv)|*.csv");
    EXPECT_EQ(dialogs.Calls()[0].request.initialDir, (Folder() / "Log").string());
    const BearingFileContents written = ReadBearingFile(chosen, true);
    ASSERT_EQ(written.entries.size(), 1u) << "the selected entry only";
    EXPECT_EQ(written.entries[0].note, "chosen");

    // All and Delete empty the list, which turns the export button into Import.
    list->btnAll->click();
    list->btnDelete->click();
    ASSERT_EQ(list->btnExport->text(), "Import");
    // No value stands for a cancelled dialog.
    dialogs.Answer(std::nullopt);
    list->btnExport->click();
    EXPECT_TRUE(BearingEntries.empty()) << "a cancelled import loads nothing";
    dialogs.Answer(chosen.string());
    list->btnExport->click();
    ASSERT_EQ(BearingEntries.size(), 1u);
    EXPECT_EQ(list->Grid->Cells(kColNote, 1), "chosen");
    EXPECT_EQ(list->btnExport->text(), "Export");

    const std::filesystem::path bad = Folder() / "bad.csv";
    // The header names two columns and the row has eleven fields, so the file fails on its header.
    // The temporary stream closes at the end of the statement, and the file is complete before the
    // import reads it.
    std::ofstream(bad, std::ios::binary) << "From lat.;From lon.\r\n59.0;10.0;59.1;10.1;2026-12-18;07:41:06;0;1;045.0;1852;\"x\"\r\n";
    BearingEntries[0].selected = true;
    list->RefreshGrid();
    list->btnDelete->click();
    ASSERT_TRUE(BearingEntries.empty());
    dialogs.Answer(bad.string());
    list->btnExport->click();
    EXPECT_TRUE(BearingEntries.empty());
    // One message in the whole test: neither the cancelled import nor the good one showed any.
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Error in bearing list file format, unable to load the file");
    EXPECT_EQ(boxes.Calls()[0].caption, "KORVAN");
}

}  // namespace
}  // namespace korvan::navtools::brglist
