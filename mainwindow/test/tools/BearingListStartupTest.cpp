// The bearing list through the program's own start-up on the NOAA cell: the bearing file left by
// the last run is read, an EBL/VRM measurement's middle click adds a bearing that the list shows
// and the chart image draws (day and night), an observed-bearing sentence without own ship's
// position adds none, a right click on the bearing button hides and shows
// the window, and the program's exit writes the file with every bearing.

#include <QPushButton>
#include <QTest>
#include <QTime>
#include <QToolButton>
#include <gtest/gtest.h>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/links/navtools/ForBrgList.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "navtools/brglist/BearingFile.h"
#include "navtools/brglist/TBrgList.h"
#include "overlay/OverlayPainter.h"
#include "platform/vcl/StringGrid.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/autopilotinput/ObservedBearing.h"
#include "sentences/decoder/DecodeSentences.h"

namespace korvan::mainwindow::test {
namespace {

using navtools::brglist::BearingEntries;
constexpr overlay::Colour kLineProbe = 0x00FF00FF;  // NINFO: the bearings and their labels
constexpr int kSerialChannel = 3;                   // COM4

class BearingListStartupTest : public NoaaChartStartupTest {
protected:
    ~BearingListStartupTest() override { BearingEntries.clear(); }

    void Click(QPoint at, Qt::MouseButton button)
    {
        MoveTo(at);
        QTest::mouseClick(form->MapBox, button, Qt::NoModifier, at);
    }
};

TEST_F(BearingListStartupTest, AMeasuredBearingIsListedDrawnAndKeptForTheNextStart)
{
    const std::filesystem::path file = navtools::brglist::BearingFilePath(home().path());
    home().write(std::filesystem::relative(file, home().path()),
                 "From lat.;From lon.;To lat.;To lon.;Date;Time;LOP;Type;Brg;Dist mtr.;Note\r\n"
                 "40.600000;-073.900000;40.620000;-073.900000;2026-12-17;23:10:00;0;1;000.0;2222;\"last watch\"\r\n");
    programsOwnStartup = true;
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    navtools::brglist::TBrgList* list = BearingListOf(*form);
    ASSERT_NE(list, nullptr) << "made at start-up";
    ASSERT_EQ(BearingEntries.size(), 1u) << "the last run's bearing is read at start-up";
    EXPECT_EQ(BearingEntries[0].note, "last watch");
    EXPECT_TRUE(list->isHidden());

    // The bearing tool measures from A; the middle click at B hands the bearing to the list.
    const QPoint a(420, 380), b(700, 560);
    form->BearingBtn->click();
    ASSERT_TRUE(form->BearingBtn->isChecked());
    Click(a, Qt::LeftButton);
    ASSERT_TRUE(form->ChartClicks->State.MeasureActive);
    Click(b, Qt::MiddleButton);
    ASSERT_EQ(BearingEntries.size(), 2u);
    const navtools::brglist::TBearings& taken = BearingEntries[1];
    EXPECT_EQ(taken.kind, navtools::brglist::BearingKind::Entered);
    EXPECT_TRUE(taken.lop);
    QPoint from, to;
    ASSERT_TRUE(form->MapBoxView->GeoToScreen(taken.from, from));
    ASSERT_TRUE(form->MapBoxView->GeoToScreen(taken.to, to));
    EXPECT_LE((from - b).manhattanLength(), 2);
    EXPECT_LE((to - a).manhattanLength(), 2);
    EXPECT_TRUE(list->isVisible()) << "a new bearing shows the list";
    EXPECT_EQ(list->Grid->Cells(navtools::brglist::kColLop, 1), "  X") << "the newest in the first row";
    EXPECT_EQ(list->Grid->Cells(navtools::brglist::kColNote, 2), "last watch");
    EXPECT_EQ(list->frameGeometry().bottom(), form->frameGeometry().bottom()) << "along the main window's foot";

    // An observed bearing received as a sentence reaches the list, which takes no bearing from
    // own ship while own ship's position is not known (a line from nowhere).
    ASSERT_FALSE(form->MainLoopWork().ownShip.State().known);
    const QTime now = QTime::currentTime();
    const std::string polop = sentences::WithNmeaChecksum(
        "$POLOP,07,x,A,BUOY,1,2,3,x,45.0,T,0," + now.toString("hhmmss").toStdString() + ",L");
    sentences::DecodeSentences(kSerialChannel, 0, polop);
    EXPECT_EQ(sentences::observationNumber, 7) << "the sentence was taken";
    EXPECT_EQ(BearingEntries.size(), 2u);
    KeepDayAndNight(*list, "BrgList");

    // The chart image draws the bearing while the list shows, in both schemes.
    form->PaintOverlay(false);
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        ASSERT_TRUE(ChooseScheme(*form, *harness, scheme));
        form->OverlayPainter_->Frame().palette.NINFO = kLineProbe;
        form->RepaintChart();
        const QImage& chart = form->OverlayPainter_->ChartImage();
        int hits = 0;
        for (int i = 20; i <= 80; i += 10) hits += ProbeNear(chart, from + (to - from) * i / 100, 1, kLineProbe);
        EXPECT_GE(hits, 6) << "scheme " << scheme << ": the bearing line";
        EXPECT_TRUE(ProbeNear(chart, to + QPoint(4, 0), 1, kLineProbe)) << "scheme " << scheme << ": the LOP's circle";
        form->OverlayPainter_->Frame().palette = overlay::PaletteOfScheme(harness->view.colourScheme());
        form->RepaintChart();
        form->PaintOverlay(false);
        SaveReview(scheme == core::kSchemeNight ? "chart-box-bearings-night.png" : "chart-box-bearings-day.png");
    }

    // A right click on the bearing button hides the list; the chart image then leaves it out.
    QTest::mouseClick(form->BearingBtn, Qt::RightButton);
    EXPECT_TRUE(list->isHidden());
    form->OverlayPainter_->Frame().palette.NINFO = kLineProbe;
    form->RepaintChart();
    EXPECT_FALSE(ProbeNear(form->OverlayPainter_->ChartImage(), from + (to - from) / 2, 1, kLineProbe));
    QTest::mouseClick(form->BearingBtn, Qt::RightButton);
    EXPECT_TRUE(list->isVisible());

    // ReAnchor: the first chart click picks the bearing by its far end, the overlay shows it moved
    // to the pointer, the second click anchors it there on the same bearing.
    list->btnReAnchor->click();
    EXPECT_FALSE(form->BearingBtn->isChecked()) << "ReAnchor lets the bearing tool go";
    Click(to + QPoint(6, -6), Qt::LeftButton);
    ASSERT_EQ(list->ReanchorPick(), 1);
    const QPoint anchor(520, 300);
    MoveTo(anchor);
    form->OverlayPainter_->Frame().palette.NINFO = kLineProbe;
    form->PaintOverlay(false);
    EXPECT_TRUE(ProbeNear(form->OverlayPainter_->OverlayImage(), anchor + QPoint(4, 0), 1, kLineProbe))
        << "the picked bearing's circle at the pointer";
    const double bearing = BearingEntries[1].bearingDeg;
    Click(anchor, Qt::LeftButton);
    EXPECT_EQ(list->ReanchorPick(), -1);
    QPoint moved;
    ASSERT_TRUE(form->MapBoxView->GeoToScreen(BearingEntries[1].to, moved));
    EXPECT_LE((moved - anchor).manhattanLength(), 2);
    EXPECT_DOUBLE_EQ(BearingEntries[1].bearingDeg, bearing);
    Click(anchor, Qt::RightButton);
    EXPECT_FALSE(list->btnReAnchor->isChecked()) << "a right click lets ReAnchor go";

    // The exit's settings save writes the file with every bearing for the next start.
    core::SettingsBlock.mmsi = 257123456;
    form->close();
    ASSERT_TRUE(form->ExitInProgress);
    const navtools::brglist::BearingFileContents saved = navtools::brglist::ReadBearingFile(file, true);
    ASSERT_EQ(saved.result, navtools::brglist::BearingFileRead::Read);
    ASSERT_EQ(saved.entries.size(), 2u);
    EXPECT_EQ(saved.entries[0].note, "last watch");
    EXPECT_TRUE(saved.entries[1].lop);
    EXPECT_EQ(saved.entries[1].kind, navtools::brglist::BearingKind::Entered);
}

}  // namespace
}  // namespace korvan::mainwindow::test
