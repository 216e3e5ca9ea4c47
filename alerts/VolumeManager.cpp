/*
 * Opens the mixer of an output line, looks up its speaker volume control, then reads and writes
 * the volume through it. The constructor runs Open and Initialise in that order, and Close undoes
 * both when the second fails. Opened and VolumeAvailable gate the later calls, so a manager
 * without a mixer or a usable control returns early from them. Trouble goes through Failure to the
 * error log and, if one is set, to the line's report callback.
 */
#include "alerts/VolumeManager.h"

#include <string>

#include "platform/win/Trace.h"

namespace korvan::alerts {

VolumeManager* TheVolumeManager = nullptr;

namespace {
constexpr const char* kWhere = "VolumeManager";
constexpr int kReportText = 2;
}  // namespace

void VolumeManager::Note(const std::string& text) const
{
    win::Trace(kWhere, line_.textPrefix + text);
    if (line_.report) line_.report(kReportText, line_.textPrefix + text);
}

void VolumeManager::Failure(const std::string& text) const
{
    win::LogError(kWhere, line_.textPrefix + text);
    if (line_.report) line_.report(kReportText, line_.textPrefix + text);
}

VolumeManager::VolumeManager(std::unique_ptr<MasterMixer> mixer, VolumeLine line)
    : mixer_(mixer ? std::move(mixer) : MakeAlsaMasterMixer()), line_(std::move(line))
{
    Opened = Open();
    if (!Opened) return;
    // Published before Initialise runs, so a failed start has to withdraw the pointer again below.
    if (line_.masterVolume) TheVolumeManager = this;
    if (!Initialise()) {
        Close();
        if (TheVolumeManager == this) TheVolumeManager = nullptr;
    }
}

VolumeManager::~VolumeManager()
{
    if (Opened) Close();
    // A later master instance may have taken over the pointer, so it is cleared only while it
    // still names this object.
    if (TheVolumeManager == this) TheVolumeManager = nullptr;
}

bool VolumeManager::Open()
{
    if (!mixer_->HasMixerDevice()) return false;
    if (!mixer_->Open()) {
        Failure("FAILURE: Could not open Mixer.");
        return false;
    }
    return true;
}

bool VolumeManager::Initialise()
{
    Note("Initializing for Source MasterOut Line ..");
    MixerVolumeControl control;
    const MixerLookup found = mixer_->FindSpeakerVolume(control);
    if (found == MixerLookup::NoLine) {
        Failure("FAILURE: Could not get Speakers Destionation Line for the MasterOut Source Line while initilaizing.");
        return false;
    }
    if (found == MixerLookup::NoVolumeControl) {
        Failure("WARNING: Could not get the Speakers Source line Volume Control while initilaizing.");
        // The default control replaces whatever the lookup left behind. Initialise still returns
        // true, so the mixer stays open while VolumeAvailable remains false, SetVolume does
        // nothing and GetVolume gives -1.
        control = MixerVolumeControl{};
    } else if (control.disabled) {
        Failure("WARNING: The Volume Control is disabled.");
    } else {
        VolumeAvailable = true;
        Note("\"" + control.shortName + "\" Volume control for the Speakers Source Line adopted.");
    }
    Channels = control.channels;
    Minimum = control.minimum;
    Maximum = control.maximum;
    Steps = control.steps;
    Initialised = true;
    return true;
}

void VolumeManager::Close()
{
    if (!mixer_->Close()) Failure("WARNING: Could not close Mixer.");
    // The flags drop even when the mixer reports a failed close, so the destructor does not close
    // it a second time.
    Initialised = Opened = false;
    VolumeAvailable = false;
}

void VolumeManager::SetVolume(uint32_t value)
{
    if (!VolumeAvailable || value < Minimum || value > Maximum) return;
    const int result = mixer_->SetAllChannels(value);
    if (result != 0)
        Failure("FAILURE: Could not set volume(" + std::to_string(value) + ") mmResult=" + std::to_string(result));
}

int32_t VolumeManager::GetVolume()
{
    if (!VolumeAvailable) return -1;
    const std::optional<uint32_t> value = mixer_->FirstChannel();
    if (!value) {
        Failure("FAILURE: Could not get volume.");
        return -1;
    }
    return static_cast<int32_t>(*value);
}

std::vector<int> VolumeManager::ChangeDescriptors()
{
    if (!Opened) return {};
    return mixer_->ChangeDescriptors();
}

std::optional<int32_t> VolumeManager::TakeVolumeChange()
{
    // The mixer is asked for its change before VolumeAvailable is tested, so the report is taken
    // even when there is no control to read.
    if (!Opened || !mixer_->TakeVolumeChange() || !VolumeAvailable) return std::nullopt;
    const int32_t value = GetVolume();
    if (value < 0) return std::nullopt;
    return value;
}

}  // namespace korvan::alerts
