#pragma once
// The capture card library's calls that the video window makes, with the library's result
// codes. The card draws its picture into the window handed to QCAP_CREATE itself: each frame
// reaches that widget as a QcapFrameEvent on its own thread, which the widget paints.
//
// Which card answers comes from Platform.ini, [Outside] qcap:
//   (absent) or off - no card: QCAP_CREATE answers QCAP_RS_ERROR_INVALID_DEVICE;
//   test            - a card with a generated picture (moving colour bars with the input's
//                     name), format 1920 x 1080 at 25 frames per second on the HDMI and VGA
//                     inputs; the automatic input detects HDMI. Its callbacks run on a thread
//                     of the card's own, as a real card's do.

#include <QEvent>
#include <QImage>

#include <cstdint>
#include <string_view>

class QWidget;

namespace korvan::qcap {

using QRESULT = std::uint32_t;
using PVOID = void*;
using ULONG = std::uint32_t;
using BYTE = std::uint8_t;
using BOOL = int;

inline constexpr QRESULT QCAP_RS_SUCCESSFUL = 0;
inline constexpr QRESULT QCAP_RS_ERROR_GENERAL = 1;
inline constexpr QRESULT QCAP_RS_ERROR_OUT_OF_MEMORY = 2;
inline constexpr QRESULT QCAP_RS_ERROR_OUT_OF_RESOURCE = 3;
inline constexpr QRESULT QCAP_RS_ERROR_INVALID_DEVICE = 4;
inline constexpr QRESULT QCAP_RS_ERROR_INVALID_PARAMETER = 5;
inline constexpr QRESULT QCAP_RS_ERROR_NON_SUPPORT = 6;
inline constexpr QRESULT QCAP_RS_ERROR_TIMEOUT = 7;
inline constexpr QRESULT QCAP_RS_ERROR_NO_SIGNAL_DETECTED = 9;

// The name the program logs for a result code ("UNKNOWN_QRESULT" for any other value).
std::string_view QResultName(QRESULT result);

// Video inputs.
inline constexpr ULONG QCAP_INPUT_TYPE_HDMI = 2;
inline constexpr ULONG QCAP_INPUT_TYPE_VGA = 5;
inline constexpr ULONG QCAP_INPUT_TYPE_AUTO = 7;

// What a preview callback returns to keep the frame from being shown.
inline constexpr QRESULT QCAP_RT_SKIP_DISPLAY = 4;

using PF_FORMAT_CHANGED_CALLBACK = QRESULT (*)(PVOID device, ULONG videoInput, ULONG audioInput, ULONG width,
                                               ULONG height, BOOL interlaced, double frameRate, ULONG channels,
                                               ULONG bitsPerSample, ULONG sampleFrequency, PVOID user);
using PF_NO_SIGNAL_DETECTED_CALLBACK = QRESULT (*)(PVOID device, ULONG videoInput, ULONG audioInput, PVOID user);
using PF_VIDEO_PREVIEW_CALLBACK = QRESULT (*)(PVOID device, double sampleTime, BYTE* frame, ULONG length, PVOID user);
using PF_AUDIO_PREVIEW_CALLBACK = QRESULT (*)(PVOID device, double sampleTime, BYTE* frame, ULONG length, PVOID user);

QRESULT QCAP_SET_SYSTEM_CONFIGURATION(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int,
                                      int, int, int);
QRESULT QCAP_CREATE(const char* deviceName, ULONG index, QWidget* window, PVOID* device, BOOL, BOOL);
QRESULT QCAP_REGISTER_FORMAT_CHANGED_CALLBACK(PVOID device, PF_FORMAT_CHANGED_CALLBACK callback, PVOID user);
QRESULT QCAP_REGISTER_NO_SIGNAL_DETECTED_CALLBACK(PVOID device, PF_NO_SIGNAL_DETECTED_CALLBACK callback, PVOID user);
QRESULT QCAP_REGISTER_SIGNAL_REMOVED_CALLBACK(PVOID device, PF_NO_SIGNAL_DETECTED_CALLBACK callback, PVOID user);
QRESULT QCAP_REGISTER_VIDEO_PREVIEW_CALLBACK(PVOID device, PF_VIDEO_PREVIEW_CALLBACK callback, PVOID user);
QRESULT QCAP_REGISTER_AUDIO_PREVIEW_CALLBACK(PVOID device, PF_AUDIO_PREVIEW_CALLBACK callback, PVOID user);
QRESULT QCAP_SET_VIDEO_INPUT(PVOID device, ULONG input);
QRESULT QCAP_SET_AUDIO_INPUT(PVOID device, ULONG input);
QRESULT QCAP_SET_AUDIO_VOLUME(PVOID device, ULONG volume);
QRESULT QCAP_RUN(PVOID device);
QRESULT QCAP_STOP(PVOID device);
QRESULT QCAP_SET_VIDEO_BRIGHTNESS(PVOID device, ULONG brightness);  // 0..128
// After it returns no callback of the device runs any more.
QRESULT QCAP_DESTROY(PVOID device);

// A frame for the window the card draws into.
class QcapFrameEvent : public QEvent {
public:
    explicit QcapFrameEvent(QImage frame) : QEvent(EventType()), frame_(std::move(frame)) {}
    static QEvent::Type EventType();
    const QImage& Frame() const { return frame_; }

private:
    QImage frame_;
};

}  // namespace korvan::qcap
