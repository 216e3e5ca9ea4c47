// The wave output volume over a recorded mixer: the middle of the control's range at start-up,
// nothing set on a computer without a usable control or outside the bounds, and a new value of
// the control, made anywhere, reported to the callback.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <unistd.h>

#include "alerts/test/RecordedMixer.h"
#include "mainwindow/startup/VolumeWaveManager.h"

namespace korvan::mainwindow {
namespace {

using alerts::MixerLookup;
using alerts::test::MixerState;
using alerts::test::RecordedMixer;

// The middle is rounded down to a whole number: 65535 / 2 gives 32767. The mixer is handed over
// with ownership and must be closed again once the value is set.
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
    // Each case breaks one step of reaching the control: the device, the line, the control itself,
    // or its being enabled.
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
        // With both bounds at -1 the middle is (-1 + -1) / 2 = -1, which lies within those bounds.
        // A range check alone would let it through, so the manager must also know that it has no
        // control.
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
    // 99 and 201 are the nearest values outside 100 to 200. They are dropped, not clamped, as
    // nothing at all is written.
    for (int32_t v : {99, 201, -1}) wave.SetVolume(v);
    EXPECT_TRUE(s.written.empty());
    wave.SetVolume(150);
    EXPECT_EQ(wave.GetVolume(), 150);
}

// A pipe plays the mixer's change descriptor: a byte written to one end makes the other readable,
// which wakes the manager through the Qt event loop. The manager lives in an inner block so that
// it is gone before the pipe's ends are closed.
TEST(VolumeWaveManager, ANewValueOfTheControlReachesTheCallback)
{
    int pipe[2] = {-1, -1};
    ASSERT_EQ(::pipe(pipe), 0);
    MixerState s;
    s.changeDescriptor = pipe[0];
    std::vector<std::pair<int, int32_t>> reports;
    {
        VolumeWaveManager wave([&reports](int kind, int32_t value, const std::string&) { reports.emplace_back(kind, value); },
                               std::make_unique<RecordedMixer>(s));
        reports.clear();  // the start's texts
        // The mixer reports a change; `volumeChanged` says whether it was the volume control's.
        const auto report = [&](bool volumeChanged, uint32_t value) {
            // The value goes in as if something other than the manager had set it, and the flag is
            // set before the byte is sent, so both are in place when the manager wakes.
            s.written.push_back(value);
            s.volumeChanged = volumeChanged;
            ASSERT_EQ(::write(pipe[1], "c", 1), 1);
            QElapsedTimer clock;
            // For a volume change this runs events until the flag is cleared, for two seconds at
            // most. For another control there is no flag to wait for, so the loop ends at once and
            // only the fixed passes below give an unwanted report time to show.
            clock.start();
            while (clock.elapsed() < 2000 && s.volumeChanged == volumeChanged && volumeChanged) QCoreApplication::processEvents();
            for (int pass = 0; pass < 20; ++pass) QCoreApplication::processEvents();
        };
        report(true, 30000);
        EXPECT_EQ(reports, (std::vector<std::pair<int, int32_t>>{{1, 30000}}));
        report(false, 100);  // another control of the mixer
        // The count stays at one although 100 now stands as the latest value, so the change flag
        // decides whether a report is made, not the value alone.
        EXPECT_EQ(reports.size(), 1u);
    }
    ::close(pipe[0]);
    ::close(pipe[1]);
}

}  // namespace
}  // namespace korvan::mainwindow
