#include "mainwindow/startup/VolumeWaveManager.h"

#include <QSocketNotifier>

#include <optional>

namespace korvan::mainwindow {

namespace {

constexpr int kNewVolume = 1;

alerts::VolumeLine WaveLine(VolumeWaveManager::ProgressCallback progress)
{
    alerts::VolumeLine line;
    line.textPrefix = ".WaveOutputVolume: ";
    line.masterVolume = false;
    if (progress) line.report = [progress](int kind, const std::string& text) { progress(kind, 0, text); };
    return line;
}

}  // namespace

VolumeWaveManager::VolumeWaveManager(ProgressCallback progress, std::unique_ptr<alerts::MasterMixer> mixer)
    : progress_(progress), line_(mixer ? std::move(mixer) : alerts::MakeAlsaWaveMixer(), WaveLine(std::move(progress)))
{
    if (!progress_) return;
    for (const int descriptor : line_.ChangeDescriptors()) {
        auto watcher = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        QObject::connect(watcher.get(), &QSocketNotifier::activated, watcher.get(), [this] { TakeChange(); });
        changeWatchers_.push_back(std::move(watcher));
    }
}

VolumeWaveManager::~VolumeWaveManager() = default;

void VolumeWaveManager::TakeChange()
{
    if (const std::optional<int32_t> value = line_.TakeVolumeChange()) progress_(kNewVolume, *value, std::string());
}

int32_t VolumeWaveManager::GetMinimum() const { return line_.VolumeAvailable ? int32_t(line_.Minimum) : -1; }
int32_t VolumeWaveManager::GetMaximum() const { return line_.VolumeAvailable ? int32_t(line_.Maximum) : -1; }
int32_t VolumeWaveManager::GetVolume() { return line_.GetVolume(); }

void VolumeWaveManager::SetVolume(int32_t value)
{
    if (value < 0) return;
    line_.SetVolume(uint32_t(value));
}

void SetWaveOutputToMidRange(std::unique_ptr<alerts::MasterMixer> mixer)
{
    VolumeWaveManager wave(nullptr, std::move(mixer));
    wave.SetVolume((wave.GetMinimum() + wave.GetMaximum()) / 2);
}

}  // namespace korvan::mainwindow
