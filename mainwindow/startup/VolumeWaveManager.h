#pragma once
// The volume of the computer's wave output, the line the program's own sounds play through
// (the alarm volume slider sets the master volume instead). The start-up sets it to the middle
// of its range. Every failure is reported and leaves an object whose bounds read -1, so that
// setting the middle of the range changes nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "alerts/VolumeManager.h"

namespace korvan::mainwindow {

class VolumeWaveManager {
public:
    // kind 2: a warning or failure text (value 0).
    using ProgressCallback = std::function<void(int kind, int32_t value, const std::string& text)>;

    // Without a mixer: the ALSA mixer's wave output line of the configured device.
    explicit VolumeWaveManager(ProgressCallback progress = nullptr, std::unique_ptr<alerts::MasterMixer> mixer = nullptr);

    // The control's bounds; -1 when no control was found.
    int32_t GetMinimum() const;
    int32_t GetMaximum() const;
    // The first channel's value; -1 on failure.
    int32_t GetVolume();
    // Every channel to `value`, when a usable control exists and the value lies within its bounds.
    void SetVolume(int32_t value);

private:
    alerts::VolumeManager line_;
};

// The start-up's step: the wave output to the middle of its range, with a manager made for
// the moment.
void SetWaveOutputToMidRange(std::unique_ptr<alerts::MasterMixer> mixer = nullptr);

}  // namespace korvan::mainwindow
