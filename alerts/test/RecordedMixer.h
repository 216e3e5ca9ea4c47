#pragma once
// A mixer that records what is written to it, with the answers a test sets.

#include <unistd.h>

#include <memory>
#include <optional>
#include <vector>

#include "alerts/MasterMixer.h"

namespace korvan::alerts::test {

struct MixerState {
    bool device = true, opens = true;
    MixerLookup lookup = MixerLookup::Found;
    MixerVolumeControl control{"Master", 0, 65535, 65535, 2, false};
    int setResult = 0;  // the mixer's answer to a write
    std::vector<uint32_t> written;
    bool closed = false;
    int changeDescriptor = -1;   // turned readable by the test to report a change
    bool volumeChanged = false;  // the change reported is the volume control's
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
    int SetAllChannels(uint32_t v) override
    {
        if (s_.setResult == 0) s_.written.push_back(v);
        return s_.setResult;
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
    std::vector<int> ChangeDescriptors() override
    {
        if (s_.changeDescriptor < 0) return {};
        return {s_.changeDescriptor};
    }
    bool TakeVolumeChange() override
    {
        char report = 0;
        if (s_.changeDescriptor >= 0) (void)::read(s_.changeDescriptor, &report, 1);
        const bool changed = s_.volumeChanged;
        s_.volumeChanged = false;
        return changed;
    }

private:
    MixerState& s_;
};

}  // namespace korvan::alerts::test
