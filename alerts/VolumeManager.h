#pragma once
// The master volume: the loudness of the loudspeakers through which the alert sounds are heard,
// set from the main window's alarm volume control. It finds the volume control of the default
// output device's speakers line and writes one value to all its channels. Every failure is
// logged and leaves a harmless object whose SetVolume does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "alerts/MasterMixer.h"

namespace korvan::alerts {

// Which output line a volume manager serves: the prefix of its report texts, whether it is the
// program's master volume (TheVolumeManager), and where its reports go besides the log (kind 2,
// the text; may be empty).
struct VolumeLine {
    std::string textPrefix = ".MasterOutputVolume: ";
    bool masterVolume = true;
    std::function<void(int kind, const std::string& text)> report;
};

class VolumeManager {
public:
    // Without a mixer: the ALSA mixer of the default device.
    explicit VolumeManager(std::unique_ptr<MasterMixer> mixer = nullptr, VolumeLine line = {});
    ~VolumeManager();
    VolumeManager(const VolumeManager&) = delete;
    VolumeManager& operator=(const VolumeManager&) = delete;

    // Every channel of the volume control to `value`; nothing outside Minimum..Maximum.
    void SetVolume(uint32_t value);
    // The first channel's value; -1 when no volume control is available or on failure.
    int32_t GetVolume();
    // The descriptors that turn readable when the open mixer reports a change (none otherwise).
    std::vector<int> ChangeDescriptors();
    // After such a report: the volume control's new value when it was the control that changed
    // and its value can be read; none otherwise.
    std::optional<int32_t> TakeVolumeChange();

    bool Opened = false;
    bool Initialised = false;
    bool VolumeAvailable = false;
    uint32_t Channels = 0;
    uint32_t Minimum = UINT32_MAX;
    uint32_t Maximum = UINT32_MAX;
    uint32_t Steps = 0;

private:
    bool Open();
    bool Initialise();
    void Close();

    void Note(const std::string& text) const;
    void Failure(const std::string& text) const;

    std::unique_ptr<MasterMixer> mixer_;
    VolumeLine line_;
};

// The instance whose mixer is open; empty before, after a failed start and after destruction.
extern VolumeManager* TheVolumeManager;

}  // namespace korvan::alerts
