#include <alsa/asoundlib.h>

#include <cerrno>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "alerts/MasterMixer.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/Sound.h"

namespace korvan::alerts {

namespace {

constexpr uint32_t kScaleMaximum = 65535;
const std::vector<std::string> kMasterLines = {"Master", "Speaker"};
const std::vector<std::string> kWaveLines = {"PCM"};

class AlsaMasterMixer final : public MasterMixer {
public:
    AlsaMasterMixer(std::string device, const std::vector<std::string>& lines) : device_(std::move(device)), lines_(lines) {}
    ~AlsaMasterMixer() override { Close(); }

    bool HasMixerDevice() override
    {
        if (device_ != "default") return true;  // a named device is tried as it is
        int card = -1;
        return snd_card_next(&card) == 0 && card >= 0;
    }

    bool Open() override
    {
        win::QuietAlsaErrors();
        if (snd_mixer_open(&mixer_, 0) < 0) return false;
        if (snd_mixer_attach(mixer_, device_.c_str()) < 0 || snd_mixer_selem_register(mixer_, nullptr, nullptr) < 0 ||
            snd_mixer_load(mixer_) < 0) {
            snd_mixer_close(mixer_);
            mixer_ = nullptr;
            return false;
        }
        return true;
    }

    MixerLookup FindSpeakerVolume(MixerVolumeControl& control) override
    {
        if (!mixer_) return MixerLookup::NoLine;
        for (const std::string& line : lines_) {
            const char* name = line.c_str();
            snd_mixer_selem_id_t* id = nullptr;
            snd_mixer_selem_id_alloca(&id);
            snd_mixer_selem_id_set_name(id, name);
            snd_mixer_elem_t* elem = snd_mixer_find_selem(mixer_, id);
            if (!elem) continue;
            if (!snd_mixer_selem_has_playback_volume(elem)) return MixerLookup::NoVolumeControl;
            elem_ = elem;
            snd_mixer_elem_set_callback_private(elem, this);
            snd_mixer_elem_set_callback(elem, &ElementChanged);
            snd_mixer_selem_get_playback_volume_range(elem, &low_, &high_);
            control.shortName = name;
            control.minimum = 0;
            control.maximum = kScaleMaximum;
            control.steps = high_ > low_ ? static_cast<uint32_t>(high_ - low_) : 0;
            control.channels = snd_mixer_selem_is_playback_mono(elem) ? 1 : 2;
            control.disabled = !snd_mixer_selem_is_active(elem) || high_ <= low_;
            return MixerLookup::Found;
        }
        return MixerLookup::NoLine;
    }

    int SetAllChannels(uint32_t value) override
    {
        if (!elem_) return -ENODEV;
        const long raw = low_ + std::lround(double(value) * double(high_ - low_) / kScaleMaximum);
        return snd_mixer_selem_set_playback_volume_all(elem_, raw);
    }

    std::optional<uint32_t> FirstChannel() override
    {
        long raw = 0;
        if (!elem_ || snd_mixer_selem_get_playback_volume(elem_, SND_MIXER_SCHN_FRONT_LEFT, &raw) < 0) return std::nullopt;
        if (high_ <= low_) return 0;
        return static_cast<uint32_t>(std::lround(double(raw - low_) * kScaleMaximum / double(high_ - low_)));
    }

    std::vector<int> ChangeDescriptors() override
    {
        std::vector<int> descriptors;
        if (!mixer_) return descriptors;
        const int count = snd_mixer_poll_descriptors_count(mixer_);
        if (count <= 0) return descriptors;
        std::vector<pollfd> polled(static_cast<size_t>(count));
        const int got = snd_mixer_poll_descriptors(mixer_, polled.data(), static_cast<unsigned>(count));
        for (int i = 0; i < got; ++i) descriptors.push_back(polled[static_cast<size_t>(i)].fd);
        return descriptors;
    }

    bool TakeVolumeChange() override
    {
        if (!mixer_) return false;
        volumeChanged_ = false;
        snd_mixer_handle_events(mixer_);  // runs ElementChanged for the changed elements
        return std::exchange(volumeChanged_, false);
    }

    bool Close() override
    {
        elem_ = nullptr;
        if (!mixer_) return true;
        const int rc = snd_mixer_close(mixer_);
        mixer_ = nullptr;
        return rc == 0;
    }

private:
    // The mixer's report on the volume element: a new value is noted for TakeVolumeChange.
    static int ElementChanged(snd_mixer_elem_t* elem, unsigned int mask)
    {
        if (mask == SND_CTL_EVENT_MASK_REMOVE || (mask & SND_CTL_EVENT_MASK_VALUE) == 0) return 0;
        if (auto* mixer = static_cast<AlsaMasterMixer*>(snd_mixer_elem_get_callback_private(elem))) mixer->volumeChanged_ = true;
        return 0;
    }

    std::string device_;
    const std::vector<std::string>& lines_;
    snd_mixer_t* mixer_ = nullptr;
    snd_mixer_elem_t* elem_ = nullptr;
    long low_ = 0, high_ = 0;
    bool volumeChanged_ = false;
};

}  // namespace

namespace {
std::unique_ptr<MasterMixer> MakeAlsaMixer(std::string device, const std::vector<std::string>& lines)
{
    if (device.empty()) device = win::LoadPlatformSettings().soundPcm;
    if (device.empty()) device = "default";
    return std::make_unique<AlsaMasterMixer>(std::move(device), lines);
}
}  // namespace

std::unique_ptr<MasterMixer> MakeAlsaMasterMixer(std::string device) { return MakeAlsaMixer(std::move(device), kMasterLines); }
std::unique_ptr<MasterMixer> MakeAlsaWaveMixer(std::string device) { return MakeAlsaMixer(std::move(device), kWaveLines); }

}  // namespace korvan::alerts
