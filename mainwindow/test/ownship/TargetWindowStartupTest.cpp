// The target window and the AIS text message store in the started program: the composition
// root connects them, a safety message decoded from the AIS input reaches the store, the
// one-second step marks its sender's target, and selecting the target through the target
// store's links opens the target window over the chart with its message page.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QCursor>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPushButton>
#include <QPalette>
#include <QTest>

#include <cstdio>

#include "chartview/MapView.h"
#include "core/helpers/OverlayRepaint.h"
#include "core/settings/IniGlobals.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "mainwindow/links/overlay/ForTargetPainting.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/keys/KeyCommands.h"
#include "mainwindow/loop/MainLoopState.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "outside/recordengine/RecordEngine.h"
#include "outside/chartengine/geo/Units.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "tests/TestSupport.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Paths.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/test/TargetTestSupport.h"
#include "targets/AisMessageManager.h"
#include "targets/MetHydroRecords.h"
#include "alerts/windows/TAlarmList.h"
#include "targets/TArpaDlg.h"
#include "targets/TargetSelection.h"
#include "targets/TargetWindowNeeds.h"

namespace korvan::mainwindow {
namespace {

class TargetWindowStartup : public test::StartedWindowTest {
protected:
    TargetWindowStartup() { sentences::ResetDecoder(); }
    ~TargetWindowStartup() override
    {
        window.reset();
        sentences::InitTargetTable();
        targets::ResetTargetSelection();
        core::IniGlobals.ais_multiport_input = false;
    }
    static void Vdm(const std::string& payload)
    {
        sentences::DecodeSentences(0, -1, sentences::WithNmeaChecksum("!AIVDM,1,1,,A," + payload + ",0"));
    }
    static std::string Broadcast(uint32_t from, const std::string& text)
    {
        sentences::test::PayloadWriter w;
        w.Put(14, 6).Put(0, 2).Put(from, 30).Put(0, 2).PutText(text, static_cast<int>(text.size()));
        return w.Armoured();
    }
    // An AIS position report of MMSI 211000140; the slot it took, -1 none.
    static int ReportedAisTarget()
    {
        core::IniGlobals.ais_multiport_input = true;
        Vdm(sentences::test::PositionReport(211000140, -76.4, 38.9));
        for (int s = 0; s < sentences::kTargetSlots; ++s)
            if (sentences::TargetTable[size_t(s)].Number != -1) return s;
        return -1;
    }
    std::unique_ptr<targets::TArpaDlg> window = std::make_unique<targets::TArpaDlg>();
};

TEST_F(TargetWindowStartup, SafetyMessageMarksTheTargetAndTheWindowShowsIt)
{
    TForm1 form;
    StartShown(form, false);
    ASSERT_NE(targets::ConnectedTargetWindowNeeds().window, nullptr);
    targets::AISMessageManager* store = targets::TheAisMessageManager();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->File(), win::ProgramFolder() / "aistextmsgs.txt");

    const int slot = ReportedAisTarget();
    ASSERT_GE(slot, 0);
    Vdm(Broadcast(211000140, "SECURITE BUOY ADRIFT"));
    ASSERT_EQ(store->Count(), 1u);

    form.iTimers1Timer3(nullptr);  // one second: the store saves and the targets take their states
    EXPECT_EQ(sentences::TargetTable[size_t(slot)].Dynamic.MessageState, 2);
    EXPECT_NE(korvan::test::readFile(store->File()).find("SECURITE BUOY ADRIFT"), std::string::npos);

    sentences::ConnectedTargetLinks().ShowTarget(slot);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(sentences::ConnectedTargetLinks().SelectedTarget(), slot);
    EXPECT_TRUE(sentences::ConnectedTargetLinks().TargetWindowVisible());
    EXPECT_EQ(window->windowTitle(), "AIS class A target");
    EXPECT_EQ(window->pos(), form.MapPanel->mapToGlobal(QPoint(0, 0))) << "over the top left corner of the chart";
    ASSERT_TRUE(window->btnMess->isEnabled());
    QTest::mouseClick(window->btnMess, Qt::LeftButton);
    EXPECT_EQ(window->memoTxt->toPlainText(), "SECURITE BUOY ADRIFT");

    form.iTimers1Timer1(nullptr);  // the 100 ms step refreshes the window
    form.iTimers1Timer3(nullptr);  // the store's change (the message read) rebuilds the list
    EXPECT_EQ(window->cmbMess->count(), 1);
    // Between changes of the store the one-second step leaves the page as the officer has it.
    for (int second = 0; second < 12; ++second) form.iTimers1Timer3(nullptr);
    QTextCursor end = window->memoTxt->textCursor();
    end.movePosition(QTextCursor::End);
    window->memoTxt->setTextCursor(end);
    const int reading = window->memoTxt->textCursor().position();
    ASSERT_GT(reading, 0);
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(window->memoTxt->textCursor().position(), reading);

    // Closed, the window puts the pointer back onto its target, which the chart shows.
    const ce::GeoPoint at = sentences::TargetTable[size_t(slot)].Pos;
    ASSERT_NE(form.MainView, nullptr);
    form.MainView->SetCenter(at);
    QPoint pixel;
    ASSERT_TRUE(form.MainView->GeoToScreen(at, pixel));
    QTest::mouseClick(window->btnOK, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(QCursor::pos(), form.MapBox->mapToGlobal(pixel));

    sentences::ConnectedTargetLinks().ShowTarget(slot);
    sentences::ConnectedTargetLinks().TargetRemoved(slot);
    EXPECT_FALSE(window->isVisible());
}

// The own ship record's window follows the own transponder's reports: the 100 ms step leaves
// slot 2000 out and a VDO report refreshes no window, so the one-second step keeps it current
// also while the message store does not change.
TEST_F(TargetWindowStartup, TheOwnShipRecordsWindowFollowsTheOwnReportsEverySecond)
{
    TForm1 form;
    StartShown(form, false);
    // What a VDO position report of the own transponder leaves in slot 2000 (no refresh).
    sentences::Arpa_typ& own = sentences::TargetTable[size_t(sentences::kOwnShipSlot)];
    const auto report = [&own](int sogTenths, int cogTenths) {
        own.Dynamic.AisLat = int32_t(59.5 * 600000);
        own.Dynamic.AisLon = int32_t(10.5 * 600000);
        own.Dynamic.SogTenths = uint16_t(sogTenths);
        own.Dynamic.CogTenths = uint16_t(cogTenths);
    };
    report(100, 900);
    own.Kind = sentences::kKindOwnShip;
    sentences::ConnectedTargetLinks().ShowTarget(sentences::kOwnShipSlot);
    ASSERT_TRUE(window->isVisible());
    ASSERT_EQ(window->windowTitle(), "Own ship AIS data");
    auto* speed = window->findChild<QLabel*>("txArpaSog");
    auto* course = window->findChild<QLabel*>("txArpaCrs");
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(speed->text(), "10.0");
    form.iTimers1Timer3(nullptr);  // the message store's first save is behind us

    report(157, 1234);
    form.iTimers1Timer1(nullptr);  // the 100 ms step: not for the own ship record
    form.iTimers1Timer3(nullptr);  // the one-second step
    EXPECT_EQ(speed->text(), "15.7");
    EXPECT_EQ(course->text(), QString::fromUtf8("123.4 \u00B0"));
}

// The target painter draws the CPA and bow-crossing situations the window's boxes ask for and
// marks the target whose messages the window's message page shows.
TEST_F(TargetWindowStartup, TheWindowsSituationBoxesAndMessagePageReachTheTargetPainter)
{
    TForm1 form;
    StartShown(form, false);
    const int slot = ReportedAisTarget();
    ASSERT_GE(slot, 0);
    sentences::ConnectedTargetLinks().ShowTarget(slot);
    ASSERT_TRUE(window->isVisible());
    const MainWindowForOverlay forOverlay(form);
    const MainWindowForTargetPainting forTargets(form, forOverlay);
    window->ckCPA->setChecked(false);
    window->ckBCR->setChecked(false);
    overlay::TargetWindowForPainting seen = forTargets.TargetWindow();
    EXPECT_FALSE(seen.showCpa || seen.showBowCrossing || seen.messagePageDown);

    window->ckCPA->setChecked(true);
    window->ckBCR->setChecked(true);
    window->btnMess->setChecked(true);
    seen = forTargets.TargetWindow();
    EXPECT_EQ(seen.selected, slot);
    EXPECT_TRUE(seen.showCpa) << "ckCPA";
    EXPECT_TRUE(seen.showBowCrossing) << "ckBCR";
    EXPECT_TRUE(seen.messagePageDown);
    EXPECT_EQ(seen.messagesMmsi, 211000140u);
}

// The target's activation asks the main loop for the next overlay, and the pass repaints it; a
// request of the program's own (the alert manager freeing a lost target's slot) is served alike.
TEST_F(TargetWindowStartup, ActivationAndTheAlertManagersRequestsRepaintTheOverlayOnTheNextPass)
{
    TForm1 form;
    StartShown(form, true);
    const int slot = ReportedAisTarget();
    ASSERT_GE(slot, 0);
    sentences::ConnectedTargetLinks().ShowTarget(slot);
    ASSERT_TRUE(window->isVisible());
    for (int pass = 0; pass < 3; ++pass) form.iTimers1Timer1(nullptr);
    ASSERT_EQ(loop::MainLoop.requests.overlayRepaint, 0);

    QTest::mouseClick(window->ckActive, Qt::LeftButton);
    EXPECT_EQ(loop::MainLoop.requests.overlayRepaint, 1);
    form.iTimers1Timer1(nullptr);
    EXPECT_EQ(loop::MainLoop.requests.overlayRepaint, 0);

    core::RequestOverlayRepaint(32);
    form.iTimers1Timer1(nullptr);
    EXPECT_FALSE(core::OverlayRepaintPending) << "the chart painter took the request";
    EXPECT_EQ(loop::MainLoop.requests.overlayRepaint, 0);
}

// The minute's past-track point is taken only after target reports came in since the last one.
TEST_F(TargetWindowStartup, PastTrackPointsAreTakenOnlyAfterTargetReports)
{
    TForm1 form;
    StartShown(form, false);
    const int slot = ReportedAisTarget();
    ASSERT_GE(slot, 0);
    sentences::Arpa_typ& t = sentences::TargetTable[size_t(slot)];
    form.MainLoopWork().lastMinute = -1;
    form.iTimers1Timer3(nullptr);
    ASSERT_EQ(t.TrackCount, 1) << "the report gave the first point";

    const auto minuteWithPointDue = [&] {
        t.TrackMinute = -100;  // long ago: a point is due
        form.MainLoopWork().lastMinute = -1;
        form.iTimers1Timer3(nullptr);
    };
    minuteWithPointDue();
    EXPECT_EQ(t.TrackCount, 1) << "no report since the last minute";
    Vdm(sentences::test::PositionReport(211000140, -76.39, 38.9));
    minuteWithPointDue();
    EXPECT_EQ(t.TrackCount, 2);
}

TEST_F(TargetWindowStartup, SaveStoresTheTargetsHistoryAsAPastTrackAndKeepsItsNewestPoint)
{
    TForm1 form;
    StartShown(form, false);
    const int slot = ReportedAisTarget();
    ASSERT_GE(slot, 0);
    sentences::Arpa_typ& t = sentences::TargetTable[size_t(slot)];
    constexpr int kPoints = 6;
    constexpr int32_t kFirstTime = 1700000000;
    for (int i = 0; i < kPoints; ++i) {
        t.TrackGeo[i] = {ce::geo::deg2nrm(-76.4 + 0.01 * i), ce::geo::deg2nrm(38.9)};
        t.TrackSog[i] = int16_t(50 + i);
        t.TrackCog[i] = 900;
        t.TrackTime[i] = kFirstTime + 60 * i;
    }
    t.TrackCount = kPoints;
    std::snprintf(t.Name, sizeof t.Name, "%s", "NORTH STAR");
    sentences::ConnectedTargetLinks().ShowTarget(slot);
    ASSERT_TRUE(window->isVisible());
    QTest::mouseClick(window->btnSave, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());

    // The target keeps its newest point only.
    EXPECT_EQ(t.TrackCount, 1);
    EXPECT_EQ(t.TrackTime[0], kFirstTime + 60 * (kPoints - 1));
    // The store holds the history as a past track named after the target, ending at the newest point.
    rec::RecordEngine& engine = form.MarinerObjectStore()->store.Engine();
    objects::IdRecord h;
    ASSERT_EQ(engine.ReadAtLeast(objects::KindIdIndex, objects::StoreKey::KindId(engine, objects::kKindTrack, 9000), rec::Bytes(h)),
              rec::kNoError);
    ASSERT_EQ(h.kind, objects::kKindTrack);
    EXPECT_EQ(h.count, kPoints);
    EXPECT_STREQ(h.text, "NORTH STAR");
    EXPECT_NEAR(h.lon1 / 600000.0, -76.4 + 0.01 * (kPoints - 1), 1e-5);
}

TEST_F(TargetWindowStartup, TheOwnDataEditorTurnsTheKeypadToTextEntryUntilTheWindowHides)
{
    TForm1 form;
    StartShown(form, false);
    const int slot = ReportedAisTarget();
    ASSERT_GE(slot, 0);
    sentences::ConnectedTargetLinks().ShowTarget(slot);
    ASSERT_TRUE(window->isVisible());
    window->btnOwnClick(window->btnOwn);
    EXPECT_EQ(form.MainLoopWork().keypadPress.entryMode, keys::kEntryLetters) << "keypad keys type characters";
    // Opened by day, the fields follow the window into the night scheme: light text on the dark field.
    test::SetWindowScheme(core::kSchemeNight);
    for (const QWidget* field : {static_cast<QWidget*>(window->edDraught), static_cast<QWidget*>(window->edEta),
                                 static_cast<QWidget*>(window->cmbDest)})
        EXPECT_EQ(field->palette().color(QPalette::Text), window->palette().color(QPalette::Text)) << field->objectName().toStdString();
    test::SetWindowScheme(core::kSchemeDay);
    test::KeepDayAndNight(*window, "TargetWindowOwnData");
    window->hide();
    EXPECT_EQ(form.MainLoopWork().keypadPress.entryMode, keys::kEntryCommands);
}

TEST_F(TargetWindowStartup, SwitchingAisOffOnEitherBarClosesTheWindowOnAnAisTarget)
{
    TForm1 form;
    StartShown(form, false);
    const int slot = ReportedAisTarget();
    ASSERT_GE(slot, 0);
    form.AisBtn->setChecked(true);
    form.AisBtn2->setChecked(true);
    sentences::ConnectedTargetLinks().ShowTarget(slot);
    ASSERT_TRUE(window->isVisible());

    form.AisBtn2->click();  // the vertical bar's twin
    EXPECT_FALSE(form.AisBtn->isChecked());
    EXPECT_EQ(core::SettingsBlock.ais_btn_down, 0);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TargetWindowStartup, TheAlertListsLostAidToNavigationRowOpensTheTargetWindowOnIt)
{
    TForm1 form;
    StartShown(form, false);
    constexpr int kSlot = 17;
    sentences::Arpa_typ& aton = sentences::TargetTable[kSlot];
    aton.Number = 992111017;
    aton.Kind = sentences::kKindAisStation;
    ASSERT_NE(form.AlarmList, nullptr);
    alerts::TAlarmList& list = *form.AlarmList;
    alerts::TAlarm lost;
    lost.Type = tagALARM_TYPES::AT_LOST_AIS_ATON;
    lost.Key = 3000 + kSlot;
    list.Alerts = {lost};
    list.PageStart = 0;
    const QRect row = list.Grid->CellRect(1, 1);
    list.GridMouseDown(row.center().x(), row.center().y());
    EXPECT_EQ(targets::SelectedTarget, kSlot);
    EXPECT_TRUE(window->isVisible());
}

// A met/hydro broadcast (function 11) of station `mmsi` at 38.9 N 76.4 W, reported on `day` at
// 17:15 UTC with the wind from `windDirection` degrees.
std::string MetHydroReport(uint32_t mmsi, int day, int windDirection)
{
    sentences::test::PayloadWriter w;
    w.Put(8, 6).Put(0, 2).Put(mmsi, 30).Put(0, 2).Put(1, 10).Put(11, 6);
    w.PutSigned(static_cast<int64_t>(38.9 * 60000), 24).PutSigned(static_cast<int64_t>(-76.4 * 60000), 25);
    w.Put(static_cast<uint64_t>(day), 5).Put(17, 5).Put(15, 6).Put(3, 7).Put(6, 7);
    w.Put(static_cast<uint64_t>(windDirection), 9).Put(15, 9).Put(742, 11).PadTo(352);
    return w.Armoured();
}

TEST_F(TargetWindowStartup, AMetHydroStationsReportIsKeptInTheObjectStoreAndShownOnItsMetPage)
{
    TForm1 form;
    StartShown(form, false);
    ASSERT_TRUE(form.MarinerObjectStore() != nullptr && form.MarinerObjectStore()->open);
    rec::RecordEngine& engine = form.MarinerObjectStore()->store.Engine();
    core::IniGlobals.ais_multiport_input = true;
    constexpr uint32_t kStation = 992119001;
    Vdm(MetHydroReport(kStation, 18, 12));
    int slot = -1;
    for (int s = 0; s < sentences::kTargetSlots; ++s)
        if (sentences::TargetTable[size_t(s)].Number == int32_t(kStation)) slot = s;
    ASSERT_GE(slot, 0);
    EXPECT_STREQ(sentences::TargetTable[size_t(slot)].Name, "METO/HYDRO");

    uint8_t block[targets::kMetHydroBlockBytes] = {};
    ASSERT_TRUE(targets::ReadMetHydroBlock(engine, kStation, block)) << "the station's block is in the Info file";
    EXPECT_EQ(block[0], 18);
    EXPECT_EQ(block[4], 12);

    sentences::ConnectedTargetLinks().ShowTarget(slot);
    ASSERT_TRUE(window->isVisible());
    ASSERT_TRUE(window->btnAis->isVisible());
    QTest::mouseClick(window->btnAis, Qt::LeftButton);  // the station's met page
    ASSERT_TRUE(window->btnAis->isChecked());
    EXPECT_EQ(window->gdAtoN->Cells(0, 0), "Date and time UTC");
    EXPECT_EQ(window->gdAtoN->Cells(1, 0), "18. 17:15");
    test::KeepDayAndNight(*window, "TargetWindowMetPage");

    // The next report rewrites the one record and the open page follows it.
    Vdm(MetHydroReport(kStation, 19, 200));
    ASSERT_TRUE(targets::ReadMetHydroBlock(engine, kStation, block));
    EXPECT_EQ(block[0], 19);
    EXPECT_EQ(block[4] | (block[5] << 8), 200);
    EXPECT_EQ(+sentences::TargetTable[size_t(slot)].Static.Epfd, 98);
    form.iTimers1Timer1(nullptr);
    EXPECT_EQ(window->gdAtoN->Cells(1, 0), "19. 17:15");
}

}  // namespace
}  // namespace korvan::mainwindow
