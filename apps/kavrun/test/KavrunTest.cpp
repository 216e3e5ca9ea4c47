// The keypad relay's rules on a fake desktop: the key table, when commands are posted and keys
// kept, the window search by title and class, the status text; and the window as a picture.
#include <gtest/gtest.h>

#include <QLabel>

#include <cstdlib>

#include "apps/kavrun/KeypadKeys.h"
#include "apps/kavrun/TKavrunWin.h"
#include "platform/vcl/MessageBoxes.h"
#include "tests/TestSupport.h"

namespace korvan::kavrun {
namespace {

// Goes through the key table row by row: virtual-key code, Shift state, expected command, and
// whether the key is kept from the window in front. Shift matters for F1 and F2, which have a
// command only with it, while F10 gives 2 either way. Space gives command 0, so a key without a
// command is marked by kNoCommand and not by zero.
TEST(KeypadKeys, Table) {
    const std::vector<std::tuple<int, bool, std::uint32_t, bool>> cases = {
        {VK_SPACE, false, 0, false}, {VK_F1, true, 1, false},     {VK_F1, false, kNoCommand, false},
        {VK_F10, false, 2, true},    {VK_F10, true, 2, true},     {VK_1, false, 3, true},
        {VK_3, false, 4, true},      {VK_5, false, 5, true},      {VK_7, false, 6, true},
        {VK_PRIOR, false, 7, false}, {VK_NEXT, false, 8, false},  {VK_HOME, false, 9, false},
        {VK_F2, true, 10, false},    {VK_F2, false, kNoCommand, false}, {'A', false, kNoCommand, false},
        {0x32, false, kNoCommand, false},
    };
    for (const auto& [vk, shift, command, keep] : cases) {
        const KeypadKey k = LookupKeypadKey(vk, shift);
        EXPECT_EQ(k.command, command) << vk << " " << shift;
        EXPECT_EQ(k.keep, keep) << vk;
    }
}

// Stands in for the window system. The relay hands its callbacks to the two Install methods and
// the tests call them directly, so a key press or a change of the front window is handled before
// the call returns. The relay reads `windows` and `front`; `posted` and `kept` record what it
// asked for.
struct FakeDesktop : DesktopForKavrun {
    std::function<void(int, bool)> key;
    std::function<void(WindowId)> foreground;
    std::vector<TopWindow> windows;
    WindowId front;
    std::vector<std::uint32_t> posted;
    bool kept = false;
    bool InstallKeyboardHook(std::function<void(int, bool)> f) override {
        key = std::move(f);
        return true;
    }
    void RemoveKeyboardHook() override { key = nullptr; }
    bool InstallForegroundHook(std::function<void(WindowId)> f) override {
        foreground = std::move(f);
        return true;
    }
    void RemoveForegroundHook() override { foreground = nullptr; }
    std::vector<TopWindow> EnumWindows() override { return windows; }
    bool IsWindow(WindowId w) override {
        for (const TopWindow& t : windows)
            if (t.id == w) return true;
        return false;
    }
    WindowId GetForegroundWindow() override { return front; }
    void KeepKeys(bool on) override { kept = on; }
    // Records the command without its target window, so the tests check which commands go out and
    // in what order, not where they go.
    void PostKeypadCommand(WindowId, std::uint32_t command) override { posted.push_back(command); }
};

const WindowId kMain{WindowId::Kind::Bus, 0x100};
const WindowId kTimeZero{WindowId::Kind::Native, 0x200};
const WindowId kOther{WindowId::Kind::Native, 0x300};

// The order of the members matters: `win` takes a reference to `desktop`, so the desktop is built
// before it and destroyed after it.
struct Relay : ::testing::Test {
    korvan::test::TempProgramFolder folder;
    FakeDesktop desktop;
    TKavrunWin win{desktop};
    // Replaces the whole window list; the tests then call TimerSecondTimer to make the relay look
    // again. The two windows that must not match come before the genuine ones, so a search that
    // accepted either would meet it first.
    void Windows(bool main, bool timeZero) {
        desktop.windows.clear();
        desktop.windows.push_back({kOther, "timezero", "WindowsForms10.Window.8.app.0.1"});  // lower case: no
        // A bus window with the navigation program's title and class (a stand-in's): no.
        desktop.windows.push_back({{WindowId::Kind::Bus, 0x400}, "TimeZero", "WindowsForms10.Window.8.app.0.3"});
        if (main) desktop.windows.push_back({kMain, "Brisline KORVAN", "TForm1"});
        if (timeZero) desktop.windows.push_back({kTimeZero, "TimeZero Professional", "WindowsForms10.Window.8.app.0.2"});
    }
};

TEST_F(Relay, CommandsGoOutOnlyWhileTimeZeroIsInFront) {
    EXPECT_EQ(win.lblKbStatus->text(), "Monitoring");
    Windows(true, true);
    desktop.front = kTimeZero;  // already in front when found: nothing is relayed yet
    win.TimerSecondTimer();
    EXPECT_EQ(win.lblSrnStatus->text(), "KORVAN and TimeZero running");
    desktop.key(VK_1, false);
    EXPECT_TRUE(desktop.posted.empty());
    // Moving away and back gives the relay the change of front window that it waits for.
    desktop.foreground(kOther);
    desktop.foreground(kTimeZero);
    EXPECT_EQ(win.lblSrnStatus->text(), "TimeZero active");
    EXPECT_TRUE(desktop.kept);
    desktop.key(VK_1, false);
    desktop.key('A', false);
    desktop.key(VK_F1, true);
    // 'A' has no command but is still posted, as kNoCommand, so three presses leave three entries.
    // The later press with the other window in front must leave the count at three.
    EXPECT_EQ(desktop.posted, (std::vector<std::uint32_t>{3, kNoCommand, 1}));
    desktop.foreground(kOther);
    EXPECT_FALSE(desktop.kept);
    desktop.key(VK_1, false);
    EXPECT_EQ(desktop.posted.size(), 3u);
}

TEST_F(Relay, WithoutTheMainProgramKeysAreStillKeptButNothingIsPosted) {
    Windows(false, true);
    win.TimerSecondTimer();
    EXPECT_EQ(win.lblSrnStatus->text(), "TimeZero running");
    desktop.foreground(kTimeZero);
    // The result says whether the key is to be kept, as in the last column of the key table: true
    // for 1, false for Space. It does not depend on the main program being there.
    EXPECT_TRUE(win.MapKeypadKey(VK_1, false));
    EXPECT_FALSE(win.MapKeypadKey(VK_SPACE, false));
    EXPECT_TRUE(desktop.posted.empty());
}

TEST_F(Relay, AWindowThatWentIsForgottenAndTheStatusKeepsItsText) {
    Windows(true, true);
    win.TimerSecondTimer();
    desktop.foreground(kTimeZero);
    // With the list empty, IsWindow answers false for the window the relay has stored, and the
    // cleared `front` names no window either.
    desktop.windows.clear();
    desktop.front = {};
    win.TimerSecondTimer();
    EXPECT_FALSE(win.TimeZeroInFront);
    EXPECT_FALSE(win.TimeZeroWnd);
    EXPECT_EQ(win.lblSrnStatus->text(), "TimeZero active");  // neither known: unchanged
}

TEST_F(Relay, ExitAsksFirstAndTheWindowRenders) {
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> use(boxes);
    win.show();
    // The answer is set before the click, because btnCloseClick asks its question and acts on the
    // reply in the same call.
    boxes.Answer(vcl::IDCANCEL);
    win.btnCloseClick();
    EXPECT_TRUE(win.isVisible());
    EXPECT_EQ(boxes.Calls().back().caption, "Kavrun");
    Windows(true, true);
    win.TimerSecondTimer();
    const QImage picture = win.grab().toImage();
    ASSERT_EQ(picture.size(), QSize(301, 151));
    picture.save(QString::fromStdString((folder / "kavrun.png").string()));
    if (const char* keep = std::getenv("KORVAN_GRAB_FOLDER"))
        picture.save(QString::fromStdString(std::string(keep) + "/kavrun.png"));
}

}  // namespace
}  // namespace korvan::kavrun
