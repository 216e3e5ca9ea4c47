// The capture card: opening and configuring it, the input and its changes, the signal state
// from the card's callbacks, capture following the window's visibility, brightness, closing.
#include <cmath>
#include <cstdio>

#include "apps/vidorra/CVidorraDlg.h"
#include "apps/vidorra/VidorraLog.h"

namespace korvan::vidorra {
namespace {

using namespace qcap;

constexpr const char* kDlg = "CVidorraDlg::";

// Each text passed in ends with an open "(returned ", which this completes with the result's name
// and the closing bracket.
std::string Failed(const char* text, QRESULT r) { return std::string(text) + std::string(QResultName(r)) + ")"; }

// The user pointer is ignored and the dialog is fetched through TheDialog(); without a dialog the
// callback returns 0 and stores nothing. The stored values are read later by AspectRatio and
// BuildContextMenu under the same lock.
QRESULT on_format_changed_callback(PVOID, ULONG, ULONG, ULONG width, ULONG height, BOOL interlaced, double frameRate,
                                   ULONG channels, ULONG bits, ULONG frequency, PVOID) {
    CVidorraDlg* d = TheDialog();
    if (d == nullptr) return 0;
    char text[64];
    // An interlaced signal is shown with half its reported height: 1920 by 1080 at 60 with
    // interlaced 1 gives "1920 x 540 I @60 FPS". Only the text is halved; m_signalHeight keeps
    // 1080, so AspectRatio still works from the full height.
    std::snprintf(text, sizeof text, interlaced == 1 ? "%d x %d I @%2.0f FPS" : "%d x %d P @%2.0f FPS",
                  static_cast<int>(width), static_cast<int>(interlaced == 1 ? height / 2 : height), frameRate);
    // All six values must be zero to count as no signal; a picture without sound, for instance,
    // still clears m_noSignal.
    const bool none = width == 0 && height == 0 && frameRate == 0 && channels == 0 && bits == 0 && frequency == 0;
    {
        // Size, text and m_noSignal change as one set, so a reader holding the lock cannot meet a
        // new width with an old height.
        std::lock_guard hold(d->m_signalLock);
        d->m_signalWidth = width;
        d->m_signalHeight = height;
        d->m_signalInterlaced = static_cast<std::uint32_t>(interlaced);
        d->m_signalFrameRate = frameRate;
        d->m_audioChannels = channels;
        d->m_audioBitsPerSample = bits;
        d->m_audioSampleRate = frequency;
        d->m_signalText = text;
        d->m_noSignal = none;
    }
    VidorraLog::Write(Severity::Debug, "on_format_changed_callback",
                      none ? std::string("Signal change: No signal") : "Signal change: " + std::string(text));
    return 0;
}

// Registered for both the missing and the removed signal. m_signalText keeps its last value, so
// readers must test m_noSignal before using it, as BuildContextMenu does. The zeroed size makes
// AspectRatio return 0.0, which switches shape keeping off.
QRESULT on_no_signal_callback(PVOID, ULONG, ULONG, PVOID) {
    if (CVidorraDlg* d = TheDialog()) {
        std::lock_guard hold(d->m_signalLock);
        d->m_signalWidth = d->m_signalHeight = d->m_signalInterlaced = 0;
        d->m_signalFrameRate = 0.0;
        d->m_audioChannels = d->m_audioBitsPerSample = d->m_audioSampleRate = 0;
        d->m_noSignal = true;
    }
    return 0;
}

// While the window is hidden the card may still be running, until the stop countdown ends; its
// frames are then skipped instead of displayed.
QRESULT on_preview_callback(PVOID, double, BYTE*, ULONG, PVOID) {
    CVidorraDlg* d = TheDialog();
    return d == nullptr || d->m_hidden ? QCAP_RT_SKIP_DISPLAY : 0;
}

QRESULT on_audio_callback(PVOID, double, BYTE*, ULONG, PVOID) { return 0; }

}  // namespace

// Returns true only when every call succeeded and a device handle came back; otherwise m_device is
// null again on return. The signal fields are reset first so that nothing from an earlier
// connection is shown before the first callback.
bool CVidorraDlg::ConnectGrabber() {
    const std::string where = std::string(kDlg) + "ConnectGrabber";
    m_device = nullptr;
    {
        std::lock_guard hold(m_signalLock);
        m_signalWidth = m_signalHeight = m_signalInterlaced = 0;
        m_signalFrameRate = 0;
        m_audioChannels = m_audioBitsPerSample = m_audioSampleRate = 0;
        m_noSignal = true;
    }
    VidorraLog::Write(Severity::Debug, where, "Connecting to framegrabber");
    // Logs a failure and turns the result into a bool, so the && chains below stop at the first
    // call that fails and skip the rest.
    auto call = [&](QRESULT r, const char* text) {
        if (r != QCAP_RS_SUCCESSFUL) VidorraLog::Write(Severity::Error, where, Failed(text, r));
        return r == QCAP_RS_SUCCESSFUL;
    };
    bool ok = false;
    try {
        // The order matters: QCAP_CREATE fills m_device, which the registrations need, and the
        // callbacks are in place before an input is chosen, so the first signal report is not
        // missed.
        ok = call(QCAP_SET_SYSTEM_CONFIGURATION(1, 1, 1, 1, 1, 3000, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 1, 0),
                  "QCAP_SET_SYSTEM_CONFIGURATION failed (returned ") &&
             call(QCAP_CREATE("MZ0380 PCI", 0, m_video, &m_device, 1, 1), "QCAP_CREATE failed (returned ") &&
             call(QCAP_REGISTER_FORMAT_CHANGED_CALLBACK(m_device, on_format_changed_callback, this),
                  "QCAP_REGISTER_FORMAT_CHANGED_CALLBACK failed (returned ") &&
             call(QCAP_REGISTER_NO_SIGNAL_DETECTED_CALLBACK(m_device, on_no_signal_callback, this),
                  "QCAP_REGISTER_NO_SIGNAL_DETECTED_CALLBACK failed (returned ") &&
             call(QCAP_REGISTER_SIGNAL_REMOVED_CALLBACK(m_device, on_no_signal_callback, this),
                  "QCAP_REGISTER_SIGNAL_REMOVED_CALLBACK failed (returned ") &&
             call(QCAP_REGISTER_VIDEO_PREVIEW_CALLBACK(m_device, on_preview_callback, this),
                  "QCAP_REGISTER_VIDEO_PREVIEW_CALLBACK failed (returned ") &&
             call(QCAP_REGISTER_AUDIO_PREVIEW_CALLBACK(m_device, on_audio_callback, this),
                  "QCAP_REGISTER_AUDIO_PREVIEW_CALLBACK failed (returned ");
        if (ok) {
            // HDMI wins when both inputs are marked connected. The second argument of
            // OnSourceChange equals the VGA setting in all three branches, while the first tells
            // whether HDMI was selected by name.
            if (m_config->hdmi_connected) {
                VidorraLog::Write(Severity::Debug, where, "Switching to " + m_config->hdmi_name);
                ok = call(QCAP_SET_VIDEO_INPUT(m_device, QCAP_INPUT_TYPE_HDMI), "QCAP_SET_VIDEO_INPUT HDMI failed (returned ");
                if (ok) {
                    m_sourceIsHdmi = true;
                    m_communicator->OnSourceChange(true, m_config->vga_connected);
                }
            } else if (m_config->vga_connected) {
                VidorraLog::Write(Severity::Debug, where, "Switching to " + m_config->vga_name);
                ok = call(QCAP_SET_VIDEO_INPUT(m_device, QCAP_INPUT_TYPE_VGA), "QCAP_SET_VIDEO_INPUT VGA failed (returned ");
                if (ok) {
                    m_sourceIsHdmi = false;
                    m_communicator->OnSourceChange(false, true);
                }
            } else {
                // With neither input marked, the card picks for itself and m_sourceIsHdmi is left
                // alone; the context menu then shows "Auto" instead of an input name.
                VidorraLog::Write(Severity::Debug, where, "Auto detecting input source");
                ok = call(QCAP_SET_VIDEO_INPUT(m_device, QCAP_INPUT_TYPE_AUTO), "QCAP_SET_VIDEO_INPUT AUTO failed (returned ");
                if (ok) m_communicator->OnSourceChange(false, false);
            }
        }
        ok = ok && call(QCAP_SET_AUDIO_INPUT(m_device, 0), "QCAP_SET_AUDIO_INPUT failed (returned ") &&
             call(QCAP_SET_AUDIO_VOLUME(m_device, 0), "QCAP_SET_AUDIO_VOLUME failed (returned ");
        // Success without a handle is not a connection: it gets its own log line and then takes
        // the failure path.
        if (ok && m_device != nullptr) {
            VidorraLog::Write(Severity::Info, where, "Framegrabber connected");
            return true;
        }
        if (ok) VidorraLog::Write(Severity::Info, where,
                                  "Framegrabber connection completed, but no framegrabber connection established");
    } catch (const std::exception&) {
    }
    // Reached after a failed call, a caught exception or a null handle. A device created before
    // the failure is destroyed here, and the cleared pointer makes a later OnDestroy return at
    // once.
    if (m_device != nullptr) {
        call(QCAP_DESTROY(m_device), "QCAP_DESTROY failed (returned ");
        m_device = nullptr;
    }
    VidorraLog::Write(Severity::Info, where, "No framegrabber connected");
    return false;
}

void CVidorraDlg::SelectInput(ULONG input, const char* failureText, const char* function) {
    const QRESULT r = QCAP_SET_VIDEO_INPUT(m_device, input);
    if (r != QCAP_RS_SUCCESSFUL) VidorraLog::Write(Severity::Error, std::string(kDlg) + function, Failed(failureText, r));
}

// Acts only with a connected card and both inputs marked in the settings, and logs why a command
// is ignored. Asking for the input already in use changes nothing and sends no report.
void CVidorraDlg::OnSourceCommand(bool hdmi) {
    const std::string where = std::string(kDlg) + "OnSourceCommand";
    VidorraLog::Write(Severity::Debug, where, std::string("OnSourceCommand (") + (hdmi ? "1" : "0") + ")");
    if (!m_grabberConnected) {
        VidorraLog::Write(Severity::Debug, where, "Source command ignored: no capture card");
        return;
    }
    if (!(m_config->hdmi_connected && m_config->vga_connected)) {
        VidorraLog::Write(Severity::Debug, where, "Source command ignored: the settings do not mark both inputs connected");
        return;
    }
    if (hdmi != m_sourceIsHdmi) SwitchInput(hdmi, "OnSourceCommand");
}

// Callers must have checked that the card is connected and both inputs are marked; that is why
// true can be passed as the second argument of OnSourceChange.
void CVidorraDlg::SwitchInput(bool hdmi, const char* function) {
    VidorraLog::Write(Severity::Debug, std::string(kDlg) + function,
                      "Switching to " + (hdmi ? m_config->hdmi_name : m_config->vga_name));
    if (hdmi)
        SelectInput(QCAP_INPUT_TYPE_HDMI, "QCAP_SET_VIDEO_INPUT HDMI failed (returned ", function);
    else
        SelectInput(QCAP_INPUT_TYPE_VGA, "QCAP_SET_VIDEO_INPUT VGA failed (returned ", function);
    m_sourceIsHdmi = hdmi;
    m_communicator->OnSourceChange(hdmi, true);
}

// Has the same conditions as OnSourceCommand but stays silent when they fail. The log name is that
// of its caller, the right button's release.
void CVidorraDlg::SourceToggle() {
    if (!m_grabberConnected || !(m_config->hdmi_connected && m_config->vga_connected)) return;
    SwitchInput(!m_sourceIsHdmi, "OnRButtonUp");
}

void CVidorraDlg::OnBrightnessCommand(int percent) {
    const std::string where = std::string(kDlg) + "OnBrightnessCommand";
    VidorraLog::Write(Severity::Debug, where, "OnBrightnessCommand (" + std::to_string(percent) + ")");
    // Maps 0 to 100 percent onto 0 to 128, rounding up: 50 gives 64, and 33 gives 42.24 and so 43.
    // The value is not clamped here.
    const int value = static_cast<int>(std::ceil(percent / 100.0 * 128.0));
    const QRESULT r = QCAP_SET_VIDEO_BRIGHTNESS(m_device, static_cast<ULONG>(value));
    if (r != QCAP_RS_SUCCESSFUL)
        VidorraLog::Write(Severity::Error, where, Failed("QCAP_SET_VIDEO_BRIGHTNESS failed (returned ", r));
    else
        VidorraLog::Write(Severity::Debug, where, "OnBrightnessCommand succeeded (" + std::to_string(value) + ")");
}

// Called when the window is hidden. Capture runs on for stop_timeout ticks, so a short hide does
// not interrupt it.
void CVidorraDlg::ArmStopCountdown() {
    if (!m_captureStopped && m_grabberConnected) m_stopCountdown = m_config->stop_timeout;
}

// Below zero the countdown is idle. A start value of 60 reaches 0 on the 60th tick, which stops
// the capture; the next tick takes it to -1, so a failed stop is not tried again. A timeout of 0
// goes straight to -1 and therefore never stops the capture.
void CVidorraDlg::StopCountdownTick() {
    if (m_stopCountdown < 0) return;
    --m_stopCountdown;
    if (m_stopCountdown != 0 || m_captureStopped || !m_grabberConnected) return;
    // The device is stopped but not destroyed, so ResumeCapture can start it again without a new
    // connection.
    const QRESULT r = QCAP_STOP(m_device);
    if (r == QCAP_RS_SUCCESSFUL)
        m_captureStopped = true;
    else
        VidorraLog::Write(Severity::Error, "CVidorraDlg::OnTimer", Failed("QCAP_STOP failed (returned ", r));
}

// The function name goes into the log as given, so callers pass it with its class prefix, unlike
// the callers of SelectInput.
void CVidorraDlg::ResumeCapture(const char* function) {
    // Cancelled before the early return: a window shown again in mid-countdown has a running
    // capture, which must not be stopped by a later tick.
    m_stopCountdown = -1;
    if (!m_captureStopped || !m_grabberConnected) return;
    const QRESULT r = QCAP_RUN(m_device);
    // After a failed run m_captureStopped stays true, so the next resume tries again.
    if (r == QCAP_RS_SUCCESSFUL)
        m_captureStopped = false;
    else
        VidorraLog::Write(Severity::Error, function, Failed("QCAP_RUN failed (returned ", r));
}

// Does nothing when no device is held, which also covers a second call. A failed stop is logged,
// but the device is still destroyed.
void CVidorraDlg::OnDestroy() {
    if (m_device == nullptr) return;
    const std::string where = std::string(kDlg) + "OnDestroy";
    VidorraLog::Write(Severity::Debug, where, "Disconnecting framegrabber");
    QRESULT r = QCAP_STOP(m_device);
    if (r != QCAP_RS_SUCCESSFUL) VidorraLog::Write(Severity::Error, where, Failed("QCAP_STOP failed (returned ", r));
    r = QCAP_DESTROY(m_device);
    if (r != QCAP_RS_SUCCESSFUL) VidorraLog::Write(Severity::Error, where, Failed("QCAP_DESTROY failed (returned ", r));
    VidorraLog::Write(Severity::Info, where, "Framegrabber disconnected");
    m_device = nullptr;
}

}  // namespace korvan::vidorra
