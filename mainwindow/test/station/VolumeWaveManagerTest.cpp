// The wave output volume over a recorded mixer: the middle of the control's range at start-up,
// and nothing set on a computer without a usable control or outside the bounds.

#include <gtest/gtest.h>

#include "alerts/test/RecordedMixer.h"
#include "mainwindow/startup/VolumeWaveManager.h"

namespace korvan::mainwindow {
namespace {

using alerts::MixerLookup;
using alerts::test::MixerState;
using alerts::test::RecordedMixer;

TEST(VolumeWaveManager, StartUpSetsTheMiddleOfTheRange)
{
    MixerState s;
    s.control.maximum = 65535;
    SetWaveOutputToMidRange(std::make_unique<RecordedMixer>(s));
    EXPECT_EQ(s.written, std::vector<uint32_t>{32767});
    EXPECT_TRUE(s.closed);
}

TEST(VolumeWaveManager, WithoutAUsableControlTheBoundsReadMinusOneAndNothingIsSet)
{
    struct Case {
        const char* name;
        bool device;
        MixerLookup lookup;
        bool disabled;
    } cases[] = {{"no sound device", false, MixerLookup::Found, false},
                 {"no wave line", true, MixerLookup::NoLine, false},
                 {"no volume control", true, MixerLookup::NoVolumeControl, false},
                 {"disabled control", true, MixerLookup::Found, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MixerState s;
        s.device = c.device;
        s.lookup = c.lookup;
        s.control.disabled = c.disabled;
        std::vector<std::string> reports;
        VolumeWaveManager wave([&reports](int, int32_t, const std::string& text) { reports.push_back(text); },
                               std::make_unique<RecordedMixer>(s));
        EXPECT_EQ(wave.GetMinimum(), -1);
        EXPECT_EQ(wave.GetMaximum(), -1);
        wave.SetVolume((wave.GetMinimum() + wave.GetMaximum()) / 2);
        wave.SetVolume(100);
        EXPECT_TRUE(s.written.empty());
        EXPECT_EQ(c.device, !reports.empty()) << "every failure but a missing device is reported";
    }
}

TEST(VolumeWaveManager, AValueOutsideTheBoundsIsIgnored)
{
    MixerState s;
    s.control.minimum = 100;
    s.control.maximum = 200;
    VolumeWaveManager wave(nullptr, std::make_unique<RecordedMixer>(s));
    EXPECT_EQ(wave.GetMinimum(), 100);
    EXPECT_EQ(wave.GetMaximum(), 200);
    for (int32_t v : {99, 201, -1}) wave.SetVolume(v);
    EXPECT_TRUE(s.written.empty());
    wave.SetVolume(150);
    EXPECT_EQ(wave.GetVolume(), 150);
}

}  // namespace
}  // namespace korvan::mainwindow
