// The master volume over a recorded mixer: a computer without one, a control with bounds, a
// disabled control, and the real ALSA mixer of this machine whatever it has.
#include <gtest/gtest.h>

#include "alerts/VolumeManager.h"

namespace korvan::alerts {
namespace {

struct MixerState {
    bool device = true, opens = true;
    MixerLookup lookup = MixerLookup::Found;
    MixerVolumeControl control{"Master", 0, 65535, 65535, 2, false};
    std::vector<uint32_t> written;
    bool closed = false;
};

class RecordedMixer final : public MasterMixer {
public:
    explicit RecordedMixer(MixerState& s) : s_(s) {}
    bool HasMixerDevice() override { return s_.device; }
    bool Open() override { return s_.opens; }
    MixerLookup FindSpeakerVolume(MixerVolumeControl& c) override
    {
        c = s_.control;
        return s_.lookup;
    }
    bool SetAllChannels(uint32_t v) override
    {
        s_.written.push_back(v);
        return true;
    }
    std::optional<uint32_t> FirstChannel() override
    {
        if (s_.written.empty()) return std::nullopt;
        return s_.written.back();
    }
    bool Close() override
    {
        s_.closed = true;
        return true;
    }

private:
    MixerState& s_;
};

TEST(VolumeManager, SetsEveryChannelWithinTheControlsBounds)
{
    MixerState s;
    VolumeManager v(std::make_unique<RecordedMixer>(s));
    EXPECT_TRUE(v.Opened && v.Initialised && v.VolumeAvailable);
    EXPECT_EQ(TheVolumeManager, &v);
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
        EXPECT_EQ(TheVolumeManager, c.opened ? &v : nullptr);
        v.SetVolume(30000);
        EXPECT_TRUE(s.written.empty());
        EXPECT_EQ(v.GetVolume(), -1);
    }
    EXPECT_EQ(TheVolumeManager, nullptr);
}

TEST(VolumeManager, OnThisMachinesMixerNeverFails)
{
    VolumeManager v;
    if (!v.VolumeAvailable) GTEST_SKIP() << "no playback volume control on this machine";
    const int32_t before = v.GetVolume();
    ASSERT_GE(before, 0);
    v.SetVolume(static_cast<uint32_t>(before));
    EXPECT_NEAR(v.GetVolume(), before, 1000);
}

}  // namespace
}  // namespace korvan::alerts
