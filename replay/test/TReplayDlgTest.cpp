/*
 * Drives the replay window through its widgets, keys and ReplayTick, with a real VoyageReplay,
 * real day files and a fake main window. A replay step reaches the dialog through the fake's
 * ShowReplayedMinute, and the end of a replay through its ReplayEnded. Ticks are called by hand,
 * so a test does not wait for seconds to pass.
 */
#include "replay/window/TReplayDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include "replay/VoyageReplay.h"
#include "replay/window/ReplaySpeeds.h"
#include "replay/window/ReplayWindowNeeds.h"
#include "sentences/targets/test/TargetTestSupport.h"
#include "tests/TestSupport.h"

namespace korvan::replay {
namespace {

// One object plays both roles, as the player's callbacks have to reach the same dialog that
// reports to the main window.
class FakeMainWindow final : public MainWindowForReplay, public ProgramForReplay {
public:
    explicit FakeMainWindow(std::string folder) : folder_(std::move(folder)) {}
    // Set in SetUp and not in the constructor, because the dialog is built after the fake and
    // needs it. It must be set before a minute is shown or a replay ends.
    TReplayDlg* dialog = nullptr;
    int hidden = 0, cleared = 0, targetDisplay = 0, activity = 0, steps = 0;

    int MainWindowHeight() const override { return 1024; }
    void ShowTargetDisplay() override { ++targetDisplay; }
    void ResetHeadingTimeout() override {}
    void ReplayWindowHidden() override { ++hidden; }
    void RegisterOperatorActivity() override { ++activity; }
    void ClearTargets() override { ++cleared; }
    void ForgetOwnHeading() override {}
    std::string SpeedButtonCaption(bool down) const override { return down ? "Stop" : "Start"; }
    std::string ProgramFolder() const override { return folder_; }

    void ShowReplayedMinute(int, int, int, int minute) override
    {
        ++steps;
        dialog->ShowMinute(minute);
    }
    int64_t WatchedMmsi() const override { return -1; }
    void ForgetWatchedMmsi() override {}
    void CentreMainViewOn(ce::GeoPoint) override {}
    void RunMainPass() override {}
    void ReplayEnded() override { dialog->ReplayStopped(); }

private:
    std::string folder_;
};

// A day of `minutes` recorded minutes from 10:00 on, own ship alone.
void WriteDay(const std::filesystem::path& home, int minutes)
{
    for (int m = 0; m < minutes; ++m) {
        // Minute 600 is 10:00. The latitude grows by one unit a minute, so the records differ.
        const ReplayRecord own{uint16_t(600 + m), kOwnShipTag, 1000, 1000 + m, 100, 900, 900};
        // A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
        ASSERT_TRUE(AppendReplayRecords(ReplayFileOf(home, 2026, 3, 15), std::vector<ReplayRecord>{own}));
    }
}

class TReplayDlgTest : public sentences::test::TargetFixture {
protected:
    void SetUp() override
    {
        TargetFixture::SetUp();
        window.dialog = &dialog;
        dialog.show();
        dialog.dtDate->setDate(QDate(2026, 3, 15));
        dialog.dtTime->setTime(QTime(10, 0));
    }
    // "Show positions", then Start.
    void LoadAndStart()
    {
        dialog.btnStart->click();
        // Start is enabled only once a recorded minute was found, so this also checks the load.
        ASSERT_TRUE(dialog.btnSpd->isEnabled());
        dialog.btnSpd->click();
        ASSERT_TRUE(dialog.Running);
    }

    // Members are built in this order and destroyed in reverse: the window takes the folder, the
    // player the window, and the dialog both.
    test::TempProgramFolder home;
    FakeMainWindow window{home.path().string()};
    VoyageReplay replay{window};
    TReplayDlg dialog{window, replay, nullptr};
};

TEST_F(TReplayDlgTest, OpensIdleAtTheFirstSpeed)
{
    EXPECT_EQ("Replay", dialog.windowTitle().toStdString());
    EXPECT_EQ(QSize(255, 102), dialog.size());
    EXPECT_EQ(1, window.targetDisplay);
    EXPECT_TRUE(dialog.btnStart->isEnabled());
    EXPECT_FALSE(dialog.btnSpd->isEnabled());
    EXPECT_EQ(" x 1", dialog.edSpd->text().toStdString());
    EXPECT_EQ(60, dialog.StepSeconds);
    EXPECT_TRUE(dialog.ckDR->isChecked());
}

TEST_F(TReplayDlgTest, SpeedTableAndTheReadout)
{
    for (int p = 0; p < int(ReplaySpeedTable.size()); ++p) {
        dialog.tbSpd->setValue(p);
        EXPECT_EQ(ReplaySpeedTable[size_t(p)].SpeedFactor, dialog.SpeedFactor);
        // A step covers one recorded minute, so each factor has to divide 60 without remainder:
        // factor 10 goes with 6 seconds.
        EXPECT_EQ(60, dialog.SpeedFactor * dialog.StepSeconds);
        EXPECT_EQ(QString::asprintf(" x %d", dialog.SpeedFactor), dialog.edSpd->text());
        EXPECT_EQ(p == 0, dialog.ckDR->isEnabled()) << p;
    }
    // The loop has left the slider at the last position, where a minute is replayed every second.
    EXPECT_EQ(60, dialog.SpeedFactor);
}

TEST_F(TReplayDlgTest, ASpeedChangeKeepsTheShareOfTheMinuteDone)
{
    // The ticks done scale with the length of the step and the fraction is cut: 59 of 60 at 1 s
    // steps is 0.98, which gives 0.
    const struct { int tick; int from; int to; int carried; } cases[] = {
        {30, 0, 1, 15},   // half of 60 s is half of 30 s
        {15, 1, 0, 30},
        {59, 0, 10, 0},   // 1 s steps: the next tick replays
        {5, 6, 8, 2},
        {0, 3, 9, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.carried, CarriedTickCount(c.tick, c.from, c.to)) << c.tick << " " << c.from << "->" << c.to;
}

TEST_F(TReplayDlgTest, AtFactorTenAMinuteIsReplayedEverySixSecondsAndTheClockRunsTenSecondsASecond)
{
    WriteDay(home.path(), 3);
    // Position 6 has factor 10, so 60 / 10 = 6 ticks make up a minute.
    dialog.tbSpd->setValue(6);
    LoadAndStart();
    // Loading has already replayed the first minute; the ticks count towards the second.
    EXPECT_EQ(1, window.steps);
    for (int s = 1; s <= 5; ++s) {
        dialog.ReplayTick();
        // After the fifth tick the clock shows 10:00:50. The sixth brings 10:01 from the next
        // records, not from adding ten seconds.
        EXPECT_EQ(QTime(10, 0, 10 * s), dialog.dtTime->time()) << s;
        // Own ship and targets move ten seconds a second, and stand in the last second.
        EXPECT_EQ(s < 5 ? 10 : 0, dialog.DeadReckoningFactor()) << s;
    }
    dialog.ReplayTick();
    EXPECT_EQ(2, window.steps);
    EXPECT_EQ(QTime(10, 1), dialog.dtTime->time());
    // Without "Use DR" the clock stands between minutes.
    dialog.ckDR->setChecked(false);
    dialog.ReplayTick();
    // With dead reckoning on, this tick would have moved the clock to 10:01:10.
    EXPECT_EQ(QTime(10, 1), dialog.dtTime->time());
    EXPECT_EQ(0, dialog.DeadReckoningFactor());
}

TEST_F(TReplayDlgTest, KeysEnterLoadsAndSpaceStartsOnlyWhenTheirButtonsAreEnabled)
{
    WriteDay(home.path(), 2);
    QTest::keyClick(&dialog, Qt::Key_Space);  // Start is disabled
    EXPECT_FALSE(dialog.Running);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(1, window.steps);
    EXPECT_EQ(1, window.cleared);
    QTest::keyClick(&dialog, Qt::Key_Space);
    EXPECT_TRUE(dialog.Running);
    EXPECT_EQ("Stop", dialog.btnSpd->text().toStdString());
    EXPECT_FALSE(dialog.dtTime->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Space);
    EXPECT_FALSE(dialog.Running);
    EXPECT_EQ("Start", dialog.btnSpd->text().toStdString());
    // All four key presses count as activity, the first one included, although it started nothing.
    EXPECT_EQ(4, window.activity);
}

TEST_F(TReplayDlgTest, ADayWithoutRecordingStaysIdle)
{
    dialog.btnStart->click();
    EXPECT_FALSE(dialog.btnSpd->isEnabled());
    EXPECT_EQ(0, window.steps);
    WriteDay(home.path(), 2);
    // The recorded minutes are 600 and 601, so the file opens but the search for 602 runs off its
    // end.
    dialog.dtTime->setTime(QTime(10, 2));  // after the last recorded minute
    dialog.btnStart->click();
    EXPECT_FALSE(dialog.btnSpd->isEnabled());
}

TEST_F(TReplayDlgTest, TheEndOfTheFileStopsThePlayback)
{
    WriteDay(home.path(), 2);
    // The last position has 1 s steps, so a single tick replays a whole minute.
    dialog.tbSpd->setValue(10);
    LoadAndStart();
    // ReplayStep still shows minute 601 but returns false, as no record follows it; the playback
    // stops after that minute, not before it.
    dialog.ReplayTick();  // the last minute: the file ends
    EXPECT_EQ(2, window.steps);
    EXPECT_FALSE(dialog.Running);
    EXPECT_FALSE(dialog.btnSpd->isEnabled());
    EXPECT_FALSE(dialog.btnSpd->isChecked());
    EXPECT_TRUE(dialog.btnStart->isEnabled());
}

TEST_F(TReplayDlgTest, HidingTheWindowTellsTheMainWindow)
{
    // Closing a Qt window hides it, and that is what the main window is told.
    dialog.close();
    EXPECT_EQ(1, window.hidden);
}

}  // namespace
}  // namespace korvan::replay
