// The past tracks window: settings written as the controls change, the period list, the
// deviation typed or spun, and the buttons that raise the track tools.

#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/colours/ColourScheme.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "objects/test/StoreFixture.h"
#include "objects/windows/TTrackDlg.h"
#include "tests/NightColours.h"

namespace korvan::objects::test {
namespace {

// Records the calls and serves the period and soundings settings that the dialog reads. The
// buttons member starts at -1 so that a call with false, stored as 0, differs from no call.
struct FakeTrackWindow final : MainWindowForTrackWindow {
    void SetTrackButtons(bool down) override { buttons = down ? 1 : 0; }
    void TrackWindowHidden() override { ++hidden; }
    void SetObjectRefreshCountdown(int s) override { refresh = s; }
    void SetTypingHoldOff(int s) override { holdOff = s; }
    void ShowTrackList() override { ++list; }
    void SetTrackColourMode() override { ++colourMode; }
    void SetTrackCutMode() override {}
    void SetTrackDeleteMode() override { ++deleteMode; }
    void ClearOwnTrackRing() override { ++ringCleared; }
    void TrackToRouteChanged() override { ++relabelled; }
    double TrackPeriodDays() const override { return days; }
    void SetTrackPeriodDays(double d) override { days = d; }
    double FirstPeriodHours() const override { return 1.0; }
    bool ExportTrackSoundings() const override { return soundings; }
    std::filesystem::path ChooseSoundingsFile() override { return soundingsFile; }
    int buttons = -1, hidden = 0, refresh = 0, holdOff = 0, list = 0, colourMode = 0, deleteMode = 0, ringCleared = 0,
        relabelled = 0;
    double days = 0.5;
    bool soundings = false;
    std::filesystem::path soundingsFile;
};

// The dialog needs an open store and loaded settings, so it is made in SetUp after both and held
// by pointer.
class TTrackDlgTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Open();
        core::SetSettingsBlockDefaults(core::SettingsBlock);
        // The deviation is kept in hundredths of a mile: 10 shows as 0.10 NM.
        core::SettingsBlock.t2r_ud = 10;
        dlg = std::make_unique<TTrackDlg>(*db, main);
    }
    // Destroys the dialog while the store and the fake it was given still exist.
    void TearDown() override { dlg.reset(); }
    FakeTrackWindow main;
    std::unique_ptr<TTrackDlg> dlg;
};

TEST_F(TTrackDlgTest, ShowingLoadsTheSettingsAndTheTotalOfTheLastDrawing) {
    db->DrawnTracks = {2, 12.5};  // what the chart's last drawing of the tracks counted
    // A period of 1000 days must select entry 10 of the list when the window is shown.
    main.days = 1000;
    dlg->show();
    EXPECT_EQ(dlg->cbTimeLast->currentIndex(), 10);
    EXPECT_EQ(dlg->pnTotal->Caption(), "2 tracks 12.5 NM");
    EXPECT_EQ(dlg->edTrackConv->text(), "0.10 NM");
    EXPECT_TRUE(dlg->rbLast->isChecked());
    EXPECT_FALSE(dlg->TimeFrom->isEnabled());
    db->DrawnTracks = {1, 3.26};
    // Reads the stored total again while the window is open. The length is rounded to one decimal,
    // so 3.26 shows as 3.3.
    dlg->ShowTotal();
    EXPECT_EQ(dlg->pnTotal->Caption(), "1 tracks 3.3 NM") << "each drawing writes its total";
    // Choosing the span stores 1 and enables the start date, which stays disabled while the last
    // period is used.
    dlg->rbSpan->click();
    EXPECT_EQ(core::SettingsBlock.trk_sel_fixed, 1);
    EXPECT_TRUE(dlg->TimeFrom->isEnabled());
    dlg->hide();
}

TEST_F(TTrackDlgTest, DeviationTypedOrSpun) {
    dlg->show();
    // The rows run in order, and refused text keeps the earlier value: "1.5", "0." and "abc" leave
    // 25, "1e300" and "-0.01" leave 57. Further decimals are cut, so 0.257 gives 25. In binary
    // 0.29 * 100 falls just below 29 and 0.57 * 100 just below 57, so a plain cut of the product
    // would give 28 and 56.
    const struct {
        const char* typed;
        int16_t result;
    } cases[] = {{"0,25", 25}, {"0.25 NM", 25}, {"0.257", 25}, {"1.5", 25}, {"0.", 25}, {"abc", 25}, {"1", 100},
                   {"0.29", 29}, {"0,57 NM", 57}, {"1e300", 57}, {"-0.01", 57}};
    for (const auto& c : cases) {
        dlg->edTrackConv->setText(c.typed);
        dlg->edTrackConvKeyUp();
        EXPECT_EQ(core::SettingsBlock.t2r_ud, c.result) << c.typed;
    }
    EXPECT_EQ(main.holdOff, 2);
    // Any key let go in the edit holds the rewrite of its text off, one that moves the caret too.
    main.holdOff = 0;
    // Sent as a real key event and not through the handler, which checks that the edit's key
    // release is connected.
    QTest::keyClick(dlg->edTrackConv, Qt::Key_Left);
    EXPECT_EQ(main.holdOff, 2);
    // Spinning right after typing changes the value but leaves the text alone.
    dlg->edTrackConv->setText("0.5");
    dlg->edTrackConvKeyUp();
    // From 50 hundredths to 51. The text stays "0.5" because the last key was let go a moment ago.
    dlg->udTrackConv->Step(vcl::UpDownButton::Next);
    EXPECT_EQ(core::SettingsBlock.t2r_ud, 51);
    EXPECT_EQ(dlg->edTrackConv->text(), "0.5");
    dlg->hide();
}

TEST_F(TTrackDlgTest, ButtonsRaiseToolsAndHide) {
    // A pick marks an object as shown, and 0 in the first place means an empty list. The two
    // buttons differ in what they do with it.
    db->ShownObjectList[0] = 1001;
    dlg->show();
    dlg->btnShow->click();
    EXPECT_EQ(main.buttons, 1);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(db->ShownObjectList[0], 1001) << "Show keeps the picks";
    dlg->show();
    dlg->btnHide->click();
    EXPECT_EQ(main.buttons, 0);
    EXPECT_EQ(db->ShownObjectList[0], 0) << "Hide empties the picks";
    dlg->show();
    dlg->btnDel->click();
    EXPECT_EQ(main.deleteMode, 1);
    // Three buttons have each hidden the window by now. The test allows further notices, so it
    // sets no exact count.
    EXPECT_GE(main.hidden, 3);

    // The secondary track ring is emptied only while the secondary position is shown.
    dlg->show();
    core::SettingsBlock.ship_pos2_show = 0;
    // The box is clicked once with the setting at 0 and once at 1, and the ring counter moves with
    // the second click alone.
    dlg->ckVisible2->click();
    EXPECT_EQ(main.ringCleared, 0);
    core::SettingsBlock.ship_pos2_show = 1;
    dlg->ckVisible2->click();
    EXPECT_EQ(main.ringCleared, 1);
    dlg->pnGreen->Click();
    EXPECT_EQ(dlg->TrackColourCodeValue(), kTrackGreen);
    dlg->hide();
}

// Return presses "Show" and Escape "Hide", as the window's default and cancel buttons.
TEST_F(TTrackDlgTest, ReturnShowsAndEscapeHides) {
    db->ShownObjectList[0] = 1001;
    dlg->show();
    // The key goes to the dialog itself and not to a button, so it tests the default button. Show
    // keeps the pick, while Escape below empties the list as Hide does.
    QTest::keyClick(dlg.get(), Qt::Key_Return);
    EXPECT_EQ(main.buttons, 1);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(db->ShownObjectList[0], 1001);
    dlg->show();
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_EQ(main.buttons, 0);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(db->ShownObjectList[0], 0);
}

TEST_F(TTrackDlgTest, SoundingsOptionTurnsTheConversionIntoTheExport) {
    // Set before showing, when the dialog decides between the conversion controls and the export.
    main.soundings = true;
    core::SettingsBlock.pres_mode = 0;
    dlg->show();
    EXPECT_EQ(dlg->gbTrackConv->title(), "Export soundings");
    EXPECT_TRUE(dlg->btnExecute->isVisible());
    EXPECT_FALSE(dlg->ckTrack2Route->isVisible());
    EXPECT_FALSE(dlg->pnRed->isVisible()) << "track colours only in INT 1";
    // The path lies in the test's own folder. The fake returns it in place of a file dialog, so
    // the export runs without anyone to answer.
    main.soundingsFile = home.path() / "s.csv";
    dlg->btnExecute->click();
    EXPECT_TRUE(std::filesystem::exists(main.soundingsFile));
    dlg->hide();
}

// The colour panels and the chosen colour show the colour scheme's samples, also after a change.
TEST_F(TTrackDlgTest, ColourPanelsShowTheSchemesSamples) {
    core::SettingsBlock.pres_mode = 1;  // the panels are shown in INT 1
    dlg->show();
    // Applied while the window is open, so the panels have to follow the change and cannot rely on
    // the next show().
    core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, korvan::test::NightChartColours());
    const char* keep = std::getenv("KORVAN_KEEP_PNG");
    if (keep != nullptr) dlg->grab().save(QString(keep) + "/TrackDlg-night.png");
    const core::SampleColours& s = core::CurrentColours().samples;
    const std::pair<vcl::Panel*, core::ColorRef> panels[] = {{dlg->pnRed, s.red},         {dlg->pnBlue, s.blue},
                                                             {dlg->pnGreen, s.green},     {dlg->pnYellow, s.yellow},
                                                             {dlg->pnMagenta, s.magenta}, {dlg->pnBlack, s.black}};
    for (const auto& [panel, sample] : panels) EXPECT_EQ(panel->Color(), core::ToQColor(sample)) << panel->objectName().toStdString();
    // Clicking a panel makes its colour the chosen one. The day scheme below must then recolour
    // the chosen panel too, so the dialog has to keep more than the night sample it copied.
    dlg->pnRed->Click();
    EXPECT_EQ(dlg->pnColor->Color(), core::ToQColor(s.red));
    core::ApplyColourScheme(core::kSchemeDay, core::kPresInt1, core::SourceColours{});
    // The samples are fetched anew after the change rather than through the reference taken at
    // night.
    EXPECT_EQ(dlg->pnColor->Color(), core::ToQColor(core::CurrentColours().samples.red)) << "the chosen colour by day";
    EXPECT_EQ(dlg->pnYellow->Color(), core::ToQColor(core::CurrentColours().samples.yellow));
    if (keep != nullptr) dlg->grab().save(QString(keep) + "/TrackDlg-day.png");
    dlg->hide();
}

}  // namespace
}  // namespace korvan::objects::test
