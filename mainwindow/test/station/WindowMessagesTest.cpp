/*
 * Sends messages to the main window by two routes and checks which it answers. Some come over the
 * bus from a second process and show their effect later, as a caution in the alarm manager, so
 * those tests wait for it. Others go straight to Dispatch, where the result can be compared at
 * once. The last test hands Qt events to WndProc with a replaced TimeZero link to see when an
 * activation is held back.
 */
#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QProcess>

#include "alerts/AlarmManager.h"
#include "mainwindow/messages/MainWindowMessages.h"
#include "mainwindow/messages/TimeZeroLinkForWindow.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/win/Bus.h"

namespace korvan::mainwindow {
namespace {

class WindowMessagesTest : public test::StartedWindowTest {
protected:
    // Posts from a second program on the bus, as a companion program does.
    static int PostFromAnotherProgram(uint32_t msg, const std::string& wParam, const std::string& lParam)
    {
        // Blocks until the peer process ends and returns its exit code. Zero says only that the
        // message was posted, since messages the window refuses give zero too. The parameters are
        // text so that a test can pass numbers wider than 32 bits.
        return QProcess::execute(KORVAN_BUS_PEER,
                                 {"--post", "TForm1", "Brisline KORVAN", QString::number(msg),
                                  QString::fromStdString(wParam), QString::fromStdString(lParam)});
    }

    // The caution exists with bridge alert management only, not in the legacy alert mode.
    void UseBridgeAlertManagement() { WriteMainIni("[Setup]\nalarm_legacy_mode=0\n"); }

    // Tells whether the caution with key 2037 is active now. An alert that is still listed but
    // rectified counts as false, as does a manager that is not made yet, so the check can be
    // polled at any time.
    static bool ScreenshotCautionActive()
    {
        if (alerts::TheAlarmManager == nullptr) return false;
        for (const alerts::TAlarm& alert : alerts::TheAlarmManager->Alerts())
            if (alert.Type == tagALARM_TYPES::AT_LOST_VDR_SCREENSHOT_LINK && alert.Key == 2037) return alert.Active;
        return false;
    }
};

TEST_F(WindowMessagesTest, ScreenSenderLinkMessagesFromAnotherProgramRaiseAndRectifyTheCaution)
{
    // The settings file has to be written before the window starts up, because the alert mode is
    // read from it then.
    UseBridgeAlertManagement();
    TForm1 form;
    FirstTick(form);
    ASSERT_NE(alerts::TheAlarmManager, nullptr);

    ASSERT_EQ(PostFromAnotherProgram(win::WM_VDR_SCREENSHOT_LINK_LOST, "0", "0"), 0);
    // Waiting for the caution here gives the second wait its meaning: without it, "not active"
    // could hold before the lost message had even been handled.
    EXPECT_TRUE(WaitFor(ScreenshotCautionActive));
    ASSERT_EQ(PostFromAnotherProgram(win::WM_VDR_SCREENSHOT_LINK_OK, "0", "0"), 0);
    EXPECT_TRUE(WaitFor([] { return !ScreenshotCautionActive(); }));
}

TEST_F(WindowMessagesTest, UnknownNumbersAndWrongShapesAreRefused)
{
    UseBridgeAlertManagement();
    TForm1 form;
    FirstTick(form);

    // Refused on the bus: a number the window does not answer and a caution whose parameter
    // does not fit; the window goes on and a good message after them is taken.
    ASSERT_EQ(PostFromAnotherProgram(1438, "0", "0"), 0);
    // 1099511627776 is 2 to the power of 40, too wide for a 32-bit parameter. The number is the
    // same as in the good message that follows, so only the parameter can cause the refusal.
    ASSERT_EQ(PostFromAnotherProgram(win::WM_VDR_SCREENSHOT_LINK_LOST, "0", "1099511627776"), 0);
    ASSERT_EQ(PostFromAnotherProgram(win::WM_VDR_SCREENSHOT_LINK_LOST, "0", "0"), 0);
    EXPECT_TRUE(WaitFor(ScreenshotCautionActive));

    // The messages in the table hold only a pointer to this block, so it must outlive the loop
    // that dispatches them.
    const win::CopyData block{win::COPYDATA_ROUTE_LINK, "{}"};
    const struct {
        const char* what;
        win::WindowMessage message;
        win::LRESULT result;
    } cases[] = {
        {"unknown number", {.msg = 1438}, 0},
        {"copy data without its block", {.msg = win::WM_COPYDATA}, 0},
        {"a block on another number", {.msg = win::WM_KEYPAD_COMMAND, .copyData = &block}, 0},
        {"heartbeat with a negative window", {.msg = win::WM_PIP_HEARTBEAT, .lParam = -5}, 0},
        {"device change", {.msg = win::WM_DEVICECHANGE}, 1},
        {"route link before it exists", {.msg = win::WM_COPYDATA, .copyData = &block}, 0},
        {"tide data before any tide server", {.msg = win::WM_TIDE_MAPDATA_READY}, 0},
    };
    // Dispatch is called directly, so the window itself has to withstand these shapes without the
    // bus refusing them first. Zero stands for a message not acted on, while the device change is
    // answered with 1.
    for (const auto& c : cases) EXPECT_EQ(form.Dispatch(c.message), c.result) << c.what;

    EXPECT_EQ(FindMainWindowMessage(1438), nullptr);
    // A fatal check, because the entry is dereferenced just below.
    ASSERT_NE(FindMainWindowMessage(win::WM_PIP_WINDOW_TOP_LEFT), nullptr);
    // Screen coordinates may be negative; they fit the sender's 32-bit words.
    EXPECT_FALSE(ShapeFault(*FindMainWindowMessage(win::WM_PIP_WINDOW_TOP_LEFT),
                            {.msg = win::WM_PIP_WINDOW_TOP_LEFT, .wParam = 10, .lParam = -20}));
}

// No tick is run after the window is made, so the alarm manager is still null. Each message must
// be answered with 0, and none of them may create the manager as a side effect.
TEST_F(WindowMessagesTest, MessagesBeforeTheManagersExistAreHarmless)
{
    TForm1 form;
    for (uint32_t msg : {win::WM_VDR_SCREENSHOT_LINK_LOST, win::WM_VDR_SCREENSHOT_LINK_OK, win::WM_TIDE_MAPDATA_READY,
                         win::WM_PIP_STATUS_CHANGED, win::WM_KEYPAD_COMMAND, win::WM_SYNC_EVENT})
        EXPECT_EQ(form.Dispatch({.msg = msg}), 0) << msg;
    EXPECT_EQ(alerts::TheAlarmManager, nullptr);
}

}  // namespace
}  // namespace korvan::mainwindow

namespace korvan::mainwindow {
namespace {

// A link whose two answers the test can switch while the window holds it. It reports the other
// program as found and ignores requests to change the view.
class TimeZeroInFront final : public TimeZeroLinkForWindow {
public:
    bool Enabled() const override { return enabled; }
    bool ViewInFront() const override { return inFront; }
    bool Found() const override { return true; }
    void ShowTimeZeroView() override {}
    void ShowChartView() override {}
    bool enabled = true;
    bool inFront = true;
};

TEST_F(WindowMessagesTest, ActivationIsNotTakenWhileTheTimeZeroViewIsInFront)
{
    TForm1 form;
    EXPECT_FALSE(form.TimeZeroLink->ViewInFront());  // not before "MFD"
    TimeZeroInFront link;
    form.TimeZeroLink = &link;
    QEvent activate(QEvent::WindowActivate);
    QEvent other(QEvent::Resize);
    // True means the event was held back. That takes three things together: an activation event,
    // an enabled link and its view in front. The checks below take away one at a time and expect
    // false.
    EXPECT_TRUE(form.WndProc(&activate));
    EXPECT_FALSE(form.WndProc(&other));
    link.inFront = false;
    EXPECT_FALSE(form.WndProc(&activate));
    link.inFront = true;
    link.enabled = false;
    EXPECT_FALSE(form.WndProc(&activate));
}

}  // namespace
}  // namespace korvan::mainwindow
