// The GNSS interference monitor over a stand-in window: status letters and their events, the
// 30 s and 10 s lives, the panel's contents, pinning, the antenna offset and the event log file
// with its cap of 100 events.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <sstream>

#include "navtools/secsync/MSecureSyncManager.h"

namespace korvan::navtools {
namespace {

// Records what the manager asks of the window, so that tests can read it back. PanelVisible
// answers with the last value set, which lets the manager see the effect of its own calls.
class FakeWindow final : public WindowForSecureSync {
public:
    bool PanelExists() const override { return true; }
    bool PanelVisible() const override { return visible; }
    void SetPanelVisible(bool v) override { visible = v; }
    void SetUsePositionBox(bool checked) override { box = checked; }
    void FillPanel(const SecSyncPanelView& v) override
    {
        view = v;
        ++fills;
    }
    void LayoutPanels() override { ++layouts; }
    void EventsChanged() override
    {
        ++eventNotes;
        // Follows the interface's rule that a new event enables "Show log", even when the panel
        // was filled before the event was written.
        view.logEnabled = true;
    }
    double ProgramUtcNow() const override { return now; }

    bool visible = false;
    bool box = false;
    SecSyncPanelView view;
    int fills = 0;
    int layouts = 0;
    int eventNotes = 0;
    // The clock stands still unless a test moves it, so event stamps can be compared as exact
    // text; the fraction .5 is noon.
    double now = 46000.5;  // 2025-12-09 12:00:00
};

// Gives each test an enabled manager connected to the fake window, with an existing temporary
// directory as its log folder, so events reach a real file.
class MSecureSyncManagerTest : public ::testing::Test {
protected:
    // LogFolder reads `dir`, which is already constructed here because it is declared before
    // `manager`.
    MSecureSyncManagerTest() : manager(LogFolder())
    {
        manager.Enabled = true;
        manager.Connect(&window);
    }

    std::filesystem::path LogFolder() const { return std::filesystem::path(dir.path().toStdString()); }

    std::vector<std::string> EventTexts() const
    {
        std::vector<std::string> texts;
        for (const MSecureSyncLogLine& e : manager.Events()) texts.push_back(e.text);
        return texts;
    }

    std::vector<std::string> FileLines() const
    {
        // Binary mode leaves the '\r' at the end of each line, where the tests can see it.
        std::ifstream in(LogFolder() / kSecureSyncLogName, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // One Tick uses up one second of the status and emergency position lives, so no test has to
    // wait in real time.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) manager.Tick();
    }

    // The order of these three matters: members are built from top to bottom and destroyed in
    // reverse, so the folder and the window both outlive the manager that uses them.
    QTemporaryDir dir;
    FakeWindow window;
    MSecureSyncManager manager;
};

TEST(SecureSyncTexts, EachLetterColumnHasItsOwnTexts)
{
    struct Case {
        char letter;
        const char *position, *interference, *jamming, *spoofing;
    };
    // One letter means different things by column: 'S' is a safe position, detected spoofing or
    // smart spoofing. A space and the unknown 'x' give empty texts in all four.
    const Case cases[] = {
        {'C', "Position Caution", "", "", ""},
        {'S', "Position Safe", "Spoofing detected", "", "Smart spoofing"},
        {'U', "Position Unsafe", "", "", ""},
        {'N', "", "No interference", "Narrowband jamming", ""},
        {'J', "", "Jamming detected", "", ""},
        {'B', "", "Jamming and Spoofing", "", "Basic spoofing"},
        {'W', "", "", "Wideband jamming", ""},
        {'0', "", "No MSecureSync data", "", ""},
        {' ', "", "", "", ""},
        {'x', "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        EXPECT_EQ(PositionStatusTextOf(c.letter), c.position);
        EXPECT_EQ(InterferenceTextOf(c.letter), c.interference);
        EXPECT_EQ(JammingKindTextOf(c.letter), c.jamming);
        EXPECT_EQ(SpoofingKindTextOf(c.letter), c.spoofing);
    }
}

// The first status has no earlier one to differ from, so it shows the panel without an event. A
// time-out puts the manager back into that state.
TEST_F(MSecureSyncManagerTest, FirstStatusAfterStartAndAfterSilenceWritesNoEvent)
{
    EXPECT_FALSE(manager.HasStatusData());
    manager.UpdateStatus('S', 'J', 'N', 'B');
    EXPECT_TRUE(manager.HasStatusData());
    EXPECT_TRUE(manager.Events().empty());
    EXPECT_TRUE(window.visible) << "interference began";
    EXPECT_EQ(window.view.line1, "Jamming detected");
    EXPECT_EQ(window.view.line2, "Position Safe");
    EXPECT_TRUE(window.view.interference);

    // The life is 30 ticks: after 29 the status still counts, and the next tick ends it.
    Ticks(29);
    EXPECT_TRUE(manager.HasStatusData());
    manager.Tick();
    EXPECT_FALSE(manager.HasStatusData());
    // -1 means that no life is running, and '0' is the letter whose text is "No MSecureSync data".
    EXPECT_EQ(manager.StatusTimeout(), -1);
    EXPECT_EQ(manager.Interference(), '0');
    EXPECT_FALSE(window.visible) << "the unpinned panel hides at the time-out";

    // Position and jamming letters differ from those before the silence, yet no event may come of
    // it.
    manager.UpdateStatus('U', 'J', 'W', 'B');
    EXPECT_TRUE(manager.Events().empty());
    EXPECT_TRUE(window.visible);
}

// Runs one manager through a chain of statuses. Each row is judged against the one before it, so
// moving, adding or removing a row changes what the following rows must give.
TEST_F(MSecureSyncManagerTest, StatusChangesGiveTheirEvents)
{
    // The letters stand in the order of UpdateStatus: position, interference, jamming kind,
    // spoofing kind. The expected text starts with what changed and puts the rest of the situation
    // in brackets.
    struct Step {
        char p, i, j, s;
        const char* event;  // nullptr: none
    };
    // When several letters change at once there is still one event: from C J W B to C B W S the
    // interference text leads and "Smart spoofing" goes into the brackets. The brackets name a
    // jamming or spoofing kind only while that sort of interference is present.
    const Step steps[] = {
        {'S', 'N', 'N', 'B', nullptr},  // first status
        {'S', 'J', 'N', 'B', "Jamming detected (Position Safe, Narrowband jamming)"},
        {'S', 'J', 'N', 'B', nullptr},  // the same letters
        {'C', 'J', 'N', 'B', "Position Caution (Jamming detected, Narrowband jamming)"},
        {'C', 'J', 'W', 'B', "Wideband jamming (Position Caution, Jamming detected)"},
        {'C', 'B', 'W', 'S', "Jamming and Spoofing (Position Caution, Wideband jamming, Smart spoofing)"},
        {'C', 'B', 'W', 'B', "Basic spoofing (Position Caution, Jamming and Spoofing, Wideband jamming)"},
        {'C', 'S', 'W', 'B', "Spoofing detected (Position Caution, Basic spoofing)"},
        {'C', 'S', 'N', 'B', nullptr},  // the jamming kind alone while spoofing
        {'x', 'S', 'N', 'B', nullptr},  // a position status without a text
        {'S', 'N', 'N', 'B', "No interference (Position Safe)"},
        {'U', 'N', 'N', 'B', "Position Unsafe (No interference)"},
        {'U', 'x', 'N', 'B', nullptr},  // an interference letter without a text
    };
    size_t expected = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE((std::string{s.p, s.i, s.j, s.s}));
        manager.UpdateStatus(s.p, s.i, s.j, s.s);
        if (s.event != nullptr) ++expected;
        // Has to stop the test on a mismatch, since back() on an empty list is undefined.
        // Comparing the count also catches an event where none is due.
        ASSERT_EQ(manager.Events().size(), expected);
        if (s.event != nullptr) {
            EXPECT_EQ(manager.Events().back().text, s.event);
        }
        // Holds for every row: a status restarts the life whether or not it gives an event.
        EXPECT_EQ(manager.StatusTimeout(), kStatusLifeSeconds);
    }
    // The window is told once for each event, and not for statuses without one.
    EXPECT_EQ(window.eventNotes, int(expected));
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), expected);
    EXPECT_EQ(lines.front(), "2025-12-09 12:00:00 Jamming detected (Position Safe, Narrowband jamming)\r");
}

TEST_F(MSecureSyncManagerTest, TheSameLettersRestartTheLifeWithoutEvent)
{
    manager.UpdateStatus('S', 'N', 'N', 'B');
    Ticks(20);
    // In all 49 ticks pass, more than one life of 30, so the data can only survive if this repeat
    // restarted the count.
    manager.UpdateStatus('S', 'N', 'N', 'B');
    EXPECT_EQ(manager.StatusTimeout(), kStatusLifeSeconds);
    Ticks(29);
    EXPECT_TRUE(manager.HasStatusData());
    EXPECT_TRUE(manager.Events().empty());
}

TEST_F(MSecureSyncManagerTest, PinnedPanelStaysAtTheEndOfInterferenceAndAtTheTimeOut)
{
    // Pinning shows the panel before any status has arrived, so it carries the text for missing
    // data.
    manager.SetPanelPinned(true);
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(window.view.line1, "No MSecureSync data");
    EXPECT_FALSE(window.view.logEnabled) << "no events: Show log is disabled";
    manager.UpdateStatus('S', 'J', 'N', 'B');
    // Only this second status is a change, and its event is what enables "Show log".
    manager.UpdateStatus('S', 'N', 'N', 'B');
    EXPECT_TRUE(window.visible);
    EXPECT_FALSE(window.view.interference);
    EXPECT_TRUE(window.view.logEnabled);
    Ticks(kStatusLifeSeconds);
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(window.view.line1, "No MSecureSync data");
    EXPECT_EQ(window.view.line2, "");

    // With no interference left to show, unpinning hides the panel at once.
    manager.SetPanelPinned(false);
    EXPECT_FALSE(window.visible);
}

TEST_F(MSecureSyncManagerTest, UnpinnedPanelHidesWhenInterferenceEnds)
{
    manager.UpdateStatus('S', 'S', 'N', 'S');
    EXPECT_TRUE(window.visible);
    // The spoofing kind is still 'S' here; the interference letter alone decides that the panel
    // hides.
    manager.UpdateStatus('S', 'N', 'N', 'S');
    EXPECT_FALSE(window.visible);
}

TEST_F(MSecureSyncManagerTest, DisabledMonitorHidesItsPanel)
{
    manager.SetPanelPinned(true);
    manager.Enabled = false;
    // Pinning has already stacked the panels, so the count is taken afterwards to isolate the one
    // re-stacking that RefreshPanel must cause.
    const int layouts = window.layouts;
    manager.RefreshPanel(true, false);
    EXPECT_FALSE(window.visible);
    EXPECT_EQ(window.layouts, layouts + 1);
    EXPECT_FALSE(manager.HasStatusData());
}

TEST_F(MSecureSyncManagerTest, EmergencyPositionOffersItsRowWhileInterferenceLasts)
{
    manager.EmergencyPositionAllowed = true;
    manager.UpdateStatus('U', 'J', 'W', 'B');
    // Permission and interference alone are not enough; the row also needs a fix.
    EXPECT_EQ(window.view.heightPx, kPanelHeightPx) << "no emergency fix yet";
    EXPECT_FALSE(window.view.usePositionEnabled);

    manager.ReceiveEmergencyPosition({1000, 5500}, false);
    // The fix is noted after its position has been received; from then on the panel grows from 89
    // to 145 pixels and the check box is enabled.
    manager.NoteEmergencyFix();
    EXPECT_TRUE(manager.HasEmergencyPosition());
    EXPECT_EQ(window.view.heightPx, kPanelHeightWithPositionPx);
    EXPECT_TRUE(window.view.usePositionEnabled);

    manager.SetUseEmergencyPosition(true);
    EXPECT_EQ(manager.Events().back().text, "Emergency position On");
    // The emergency position lives 10 ticks. After 9 a new fix restarts the count, so it is still
    // in use after 18 and ends at the 19th. The status life of 30 has not run out by then, so the
    // row goes because of the position and not because interference ended.
    Ticks(9);
    manager.ReceiveEmergencyPosition({1001, 5500}, false);
    manager.NoteEmergencyFix();
    Ticks(9);
    EXPECT_TRUE(manager.UseEmergencyPosition());
    // Receiving the second position moved the first one into `previous`.
    EXPECT_EQ(manager.EmergencyPosition().previous, (ce::GeoPoint{1000, 5500}));
    manager.Tick();
    EXPECT_FALSE(manager.HasEmergencyPosition());
    // The time-out switches the use off and logs that itself, without a click by the operator.
    EXPECT_FALSE(manager.UseEmergencyPosition());
    EXPECT_EQ(manager.Events().back().text, "Emergency position Off");
    EXPECT_EQ(manager.EmergencyPosition().position, (ce::GeoPoint{}));
    EXPECT_EQ(manager.EmergencyTimeout(), -1);
    EXPECT_EQ(window.view.heightPx, kPanelHeightPx);
}

TEST_F(MSecureSyncManagerTest, EmergencyPositionIsNotOfferedUnlessAllowed)
{
    // EmergencyPositionAllowed keeps its default here, so even interference together with a fix
    // offers nothing.
    manager.UpdateStatus('U', 'J', 'W', 'B');
    manager.NoteEmergencyFix();
    EXPECT_FALSE(manager.HasEmergencyPosition());
    EXPECT_EQ(window.view.heightPx, kPanelHeightPx);
}

TEST_F(MSecureSyncManagerTest, AntennaOffsetFromTheConningPosition)
{
    manager.AntennaFromBow = 30;
    manager.AntennaToStarboard = 4;
    // The conning position is as far from the bow as the antenna but on the centre line. That
    // leaves 4 m to starboard: 4 / 1852 = 0.00216 nautical miles at a bearing of 90 degrees.
    manager.UpdatePositionOffset(30.0, 0.0);
    EXPECT_NEAR(manager.EmergencyPosition().offsetNm, 4.0 / 1852.0, 1e-9);
    EXPECT_NEAR(manager.EmergencyPosition().offsetBearingRad, M_PI / 2, 1e-6);
    // Both points now coincide, and distance and bearing must be exactly zero.
    manager.UpdatePositionOffset(30.0, 4.0);
    EXPECT_EQ(manager.EmergencyPosition().offsetNm, 0.0f);
    EXPECT_EQ(manager.EmergencyPosition().offsetBearingRad, 0.0f);
}

TEST_F(MSecureSyncManagerTest, TheLogKeepsTheNewestHundredEventsInMemoryFileAndNextStart)
{
    // One event more than the cap, so "event 1" must drop out of both the list and the file.
    for (int n = 1; n <= 101; ++n) manager.AddLogLine("event " + std::to_string(n));
    ASSERT_EQ(manager.Events().size(), kSecureSyncLogMax);
    EXPECT_EQ(manager.Events().front().text, "event 2");
    EXPECT_EQ(FileLines().size(), kSecureSyncLogMax);

    // A longer file written by hand: the next start keeps its newest 100.
    {
        // Appending makes the file 101 lines long; loading it drops "event 2" and leaves "event 3"
        // as the oldest.
        std::ofstream out(LogFolder() / kSecureSyncLogName, std::ios::binary | std::ios::app);
        out << "2025-12-09 12:00:01 extra\r\n";
    }
    // A new manager on the same folder plays the next program start: its events are there straight
    // after construction.
    MSecureSyncManager next(LogFolder());
    ASSERT_EQ(next.Events().size(), kSecureSyncLogMax);
    EXPECT_EQ(next.Events().front().text, "event 3");
    EXPECT_EQ(next.Events().back().text, "extra");
}

TEST_F(MSecureSyncManagerTest, WithoutALogFolderEventsStayInMemory)
{
    // The folder does not exist, and writing an event must not create it.
    MSecureSyncManager noFolder(LogFolder() / "missing");
    noFolder.AddLogLine("kept");
    EXPECT_EQ(noFolder.Events().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(LogFolder() / "missing"));
}

TEST(SecureSyncLogLine, ParsesOnlyRealTimes)
{
    struct Case {
        const char* line;
        bool accepted;
        const char* text;
    };
    // A bare 19-character stamp is accepted with an empty text. Hour 24 and 30 February are
    // refused although their fields are plain numbers.
    const Case cases[] = {
        {"2025-12-09 12:34:56 Jamming detected", true, "Jamming detected"},
        {"2025-12-09 12:34:56", true, ""},
        {"2025-13-09 12:34:56 month 13", false, ""},
        {"2025-12-09 xx:34:56 hour not a number", false, ""},
        {"2025-12-09 12:60:56 minute 60", false, ""},
        {"0000-12-09 12:34:56 year 0", false, ""},
        {"2025-02-30 12:34:56 no such day", false, ""},
        {"2025-12-09 24:00:00 hour 24", false, ""},
        {"garbage", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<MSecureSyncLogLine> line = MSecureSyncLogLine::Parse(c.line);
        ASSERT_EQ(line.has_value(), c.accepted);
        if (!line) continue;
        EXPECT_EQ(line->text, c.text);
        // The time passes through a day number in a double, so comparing the stamp shows that no
        // second is lost on the way.
        EXPECT_EQ(line->ToText().substr(0, 19), std::string(c.line).substr(0, 19));
    }
}

}  // namespace
}  // namespace korvan::navtools
