#pragma once
// The volume of the computer's wave output, the line the program's own sounds play through
// (the alarm volume slider sets the master volume instead). The start-up sets it to the middle
// of its range. Every failure is reported and leaves an object whose bounds read -1, so that
// setting the middle of the range changes nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alerts/VolumeManager.h"

class QSocketNotifier;

namespace korvan::mainwindow {

class VolumeWaveManager {
public:
    // kind 1: the volume control took a new value (from anywhere: the mixer reports it; empty
    // text); kind 2: a warning or failure text (value 0).
    using ProgressCallback = std::function<void(int kind, int32_t value, const std::string& text)>;

    // Without a mixer: the ALSA mixer's wave output line of the configured device. With a
    // callback the mixer's change reports are watched on the event loop while the object lives.
    explicit VolumeWaveManager(ProgressCallback progress = nullptr, std::unique_ptr<alerts::MasterMixer> mixer = nullptr);
    ~VolumeWaveManager();
    VolumeWaveManager(const VolumeWaveManager&) = delete;
    VolumeWaveManager& operator=(const VolumeWaveManager&) = delete;

    // The control's bounds; -1 when no control was found.
    int32_t GetMinimum() const;
    int32_t GetMaximum() const;
    // The first channel's value; -1 on failure.
    int32_t GetVolume();
    // Every channel to `value`, when a usable control exists and the value lies within its bounds.
    void SetVolume(int32_t value);

private:
    void TakeChange();

    ProgressCallback progress_;
    alerts::VolumeManager line_;
    std::vector<std::unique_ptr<QSocketNotifier>> changeWatchers_;
};

// The start-up's step: the wave output to the middle of its range, with a manager made for
// the moment.
void SetWaveOutputToMidRange(std::unique_ptr<alerts::MasterMixer> mixer = nullptr);

}  // namespace korvan::mainwindow
