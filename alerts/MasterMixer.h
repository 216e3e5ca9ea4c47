#pragma once
// The mixer of the default sound output device, as the master volume uses it: one playback
// volume control ("Master", else "Speaker") whose values run from 0 to 65535 whatever range the
// device has, written to all its channels at once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvan::alerts {

struct MixerVolumeControl {
    std::string shortName;
    uint32_t minimum = 0;
    uint32_t maximum = 0;
    uint32_t steps = 0;
    uint32_t channels = 0;
    bool disabled = false;
};

enum class MixerLookup { Found, NoLine, NoVolumeControl };

class MasterMixer {
public:
    virtual ~MasterMixer() = default;
    // False when the system has no sound card at all.
    virtual bool HasMixerDevice() = 0;
    // Opens the mixer of the default output device; false on failure.
    virtual bool Open() = 0;
    // The speakers line and its volume control.
    virtual MixerLookup FindSpeakerVolume(MixerVolumeControl& control) = 0;
    // Writes `value` to every channel; 0 on success, else the mixer's (negative) error code.
    virtual int SetAllChannels(uint32_t value) = 0;
    // The first channel's value; none on failure.
    virtual std::optional<uint32_t> FirstChannel() = 0;
    // False when the mixer could not be closed cleanly.
    virtual bool Close() = 0;
    // The descriptors that turn readable when the mixer reports a change (none while closed).
    virtual std::vector<int> ChangeDescriptors() = 0;
    // Takes the mixer's pending change reports: true when the volume control's value changed.
    virtual bool TakeVolumeChange() = 0;
};

// The mixer on ALSA; `device` empty: Platform.ini [Sound] Mixer, else "default".
std::unique_ptr<MasterMixer> MakeAlsaMasterMixer(std::string device = {});
// The same mixer's wave output line (the "PCM" control that the program's sounds play through).
std::unique_ptr<MasterMixer> MakeAlsaWaveMixer(std::string device = {});

}  // namespace korvan::alerts
