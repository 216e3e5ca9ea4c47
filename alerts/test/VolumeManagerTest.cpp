// The master volume over a recorded mixer: a computer without one, a control with bounds, a
// disabled control, and the real ALSA mixer of this machine whatever it has.
#include <gtest/gtest.h>

#include "alerts/VolumeManager.h"
#include "alerts/test/RecordedMixer.h"

namespace korvan::alerts {
namespace {

using test::MixerState;
using test::RecordedMixer;

// Drives a VolumeManager over a recorded mixer: a MixerState sets what the mixer offers and
// collects the values written to it. A test fills the state before building the manager, because
// the manager takes the mixer in its constructor and its flags are checked straight afterwards.
// The checks then cover the flags, the global TheVolumeManager, the written values and the report
// texts. The last test leaves the recorded mixer out and uses the machine's own.
TEST(VolumeManager, SetsEveryChannelWithinTheControlsBounds)
{
    MixerState s;
    VolumeManager v(std::make_unique<RecordedMixer>(s));
    EXPECT_TRUE(v.Opened && v.Initialised && v.VolumeAvailable);
    EXPECT_EQ(TheVolumeManager, &v);
    // A value outside the bounds must be dropped, not clamped: a clamped write would leave an
    // entry in written. 30000 then goes through as one entry.
    v.SetVolume(65536);
    EXPECT_TRUE(s.written.empty());
    v.SetVolume(30000);
    EXPECT_EQ(s.written, std::vector<uint32_t>{30000});
    EXPECT_EQ(v.GetVolume(), 30000);
}

TEST(VolumeManager, StaysHarmlessWhenThereIsNoUsableControl)
{
    struct Case {
        const char* name;
        bool device, opens;
        MixerLookup lookup;
        bool disabled;
        bool opened, initialised;
    };
    // Opening needs the device, a successful open and the speakers line. A missing or disabled
    // volume control still leaves the manager opened and initialised, and only VolumeAvailable is
    // false.
    const Case cases[] = {
        {"no mixer device", false, true, MixerLookup::Found, false, false, false},
        {"mixer cannot be opened", true, false, MixerLookup::Found, false, false, false},
        {"no speakers line", true, true, MixerLookup::NoLine, false, false, false},
        {"no volume control", true, true, MixerLookup::NoVolumeControl, false, true, true},
        {"disabled volume control", true, true, MixerLookup::Found, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MixerState s;
        s.device = c.device;
        s.opens = c.opens;
        s.lookup = c.lookup;
        s.control.disabled = c.disabled;
        VolumeManager v(std::make_unique<RecordedMixer>(s));
        EXPECT_EQ(v.Opened, c.opened);
        EXPECT_EQ(v.Initialised, c.initialised);
        EXPECT_FALSE(v.VolumeAvailable);
        // The global follows Opened, not VolumeAvailable, so it is set even when there is no
        // control to move.
        EXPECT_EQ(TheVolumeManager, c.opened ? &v : nullptr);
        v.SetVolume(30000);
        EXPECT_TRUE(s.written.empty());
        EXPECT_EQ(v.GetVolume(), -1);
    }
    // The last manager ended with its pass through the loop, so its destruction must have cleared
    // the global.
    EXPECT_EQ(TheVolumeManager, nullptr);
}

TEST(VolumeManager, AnotherLineReportsUnderItsOwnNameAndLeavesTheMasterVolumeAlone)
{
    MixerState s;
    s.control.disabled = true;
    std::vector<std::string> reports;
    // The false marks a line that is not the master volume, which is why the global stays null
    // below. The callback holds a reference to reports, so reports is declared before the manager
    // and outlives it.
    VolumeLine line{".WaveOutputVolume: ", false, [&reports](int kind, const std::string& text) {
                        EXPECT_EQ(kind, 2);
                        reports.push_back(text);
                    }};
    VolumeManager v(std::make_unique<RecordedMixer>(s), line);
    EXPECT_TRUE(v.Initialised);
    EXPECT_EQ(TheVolumeManager, nullptr);
    v.SetVolume(30000);
    EXPECT_TRUE(s.written.empty()) << "a disabled control is never written";
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], ".WaveOutputVolume: WARNING: The Volume Control is disabled.");
}

TEST(VolumeManager, AFailedWriteNamesTheValueAndTheMixersResult)
{
    MixerState s;
    // The recorded mixer answers a write with this result, and it must come back as mmResult=-5 in
    // the last report.
    s.setResult = -5;
    std::vector<std::string> reports;
    VolumeLine line{".MasterOutputVolume: ", true, [&reports](int, const std::string& text) { reports.push_back(text); }};
    VolumeManager v(std::make_unique<RecordedMixer>(s), line);
    v.SetVolume(30000);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), ".MasterOutputVolume: FAILURE: Could not set volume(30000) mmResult=-5");
    EXPECT_TRUE(v.VolumeAvailable) << "a failed write leaves the control in use";
}

TEST(VolumeManager, OnThisMachinesMixerNeverFails)
{
    VolumeManager v;
    if (!v.VolumeAvailable) GTEST_SKIP() << "no playback volume control on this machine";
    const int32_t before = v.GetVolume();
    ASSERT_GE(before, 0);
    // Writing back the value just read keeps the machine's volume about where it was. The
    // tolerance of 1000 allows for mixers with coarser steps.
    v.SetVolume(static_cast<uint32_t>(before));
    EXPECT_NEAR(v.GetVolume(), before, 1000);
}

}  // namespace
}  // namespace korvan::alerts
