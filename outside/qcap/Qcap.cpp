/*
 * Implements the capture library's calls with a card that draws its own moving picture.
 * QCAP_CREATE hands out a TestCard as an opaque handle, and the other calls check that handle for
 * null and act on the card behind it. Callbacks and settings are stored under the card's lock;
 * from QCAP_RUN to QCAP_STOP a thread copies them for each frame, reports the format when needed,
 * offers the frame to the preview callback and posts it to the window. Callbacks therefore run on
 * the card's thread, not on the caller's.
 */
#include "outside/qcap/Qcap.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/win/PlatformIni.h"

namespace korvan::qcap {
namespace {

constexpr QRESULT QCAP_RS_ERROR_FILE_ACCESS_FAIL = 12;
// The pause after each frame, which limits the card to 12.5 frames a second.
constexpr std::chrono::milliseconds kFramePeriod{80};

// A card whose inputs carry a generated picture.
class TestCard {
public:
    explicit TestCard(QWidget* window) : window_(window) {}
    // Joins the thread while the lock and the settings it uses still exist.
    ~TestCard() { Stop(); }

    std::mutex lock;  // guards the callbacks and the settings below
    PF_FORMAT_CHANGED_CALLBACK formatChanged = nullptr;
    PVOID formatChangedUser = nullptr;
    PF_NO_SIGNAL_DETECTED_CALLBACK noSignal = nullptr;
    PVOID noSignalUser = nullptr;
    PF_NO_SIGNAL_DETECTED_CALLBACK signalRemoved = nullptr;
    PVOID signalRemovedUser = nullptr;
    PF_VIDEO_PREVIEW_CALLBACK preview = nullptr;
    PVOID previewUser = nullptr;
    ULONG input = QCAP_INPUT_TYPE_AUTO;
    // 64 leaves the colours as they are; 0 gives black bars and 128 doubles each colour part.
    ULONG brightness = 64;
    // False makes the loop report the format before its next frame; Run() and a choice of input
    // reset it.
    bool formatReported = false;

    // Does nothing on a running card. After a stop it starts a new thread, which reports the
    // format anew.
    void Run() {
        if (thread_.joinable()) return;
        {
            std::lock_guard hold(lock);
            formatReported = false;
        }
        thread_ = std::jthread([this](std::stop_token stop) { Loop(stop); });
    }
    // Returns once the frame under way is done, its callbacks and pause included; after that no
    // callback comes. It must not be called from a callback, as the thread cannot join itself, nor
    // with the lock held, which the loop needs to reach its end.
    void Stop() {
        if (!thread_.joinable()) return;
        thread_.request_stop();
        thread_.join();
    }

private:
    void Loop(std::stop_token stop) {
        int frameNumber = 0;
        while (!stop.stop_requested()) {
            ULONG in;
            ULONG bright;
            PF_FORMAT_CHANGED_CALLBACK format = nullptr;
            PVOID formatUserCopy = nullptr;
            PF_VIDEO_PREVIEW_CALLBACK show;
            PVOID showUser;
            {
                // The lock is held for copying only. The callbacks run without it, so they can
                // call the setters, which take the same lock; a change made meanwhile counts from
                // the next frame.
                std::lock_guard hold(lock);
                in = input == QCAP_INPUT_TYPE_AUTO ? QCAP_INPUT_TYPE_HDMI : input;
                bright = brightness;
                // The report counts as made even with no callback registered, so the callback has
                // to be registered before QCAP_RUN to hear of the first format.
                if (!formatReported) {
                    format = formatChanged;
                    formatUserCopy = formatChangedUser;
                    formatReported = true;
                }
                show = preview;
                showUser = previewUser;
            }
            if (format) format(this, in, 0, 1920, 1080, 0, 25.0, 2, 16, 48000, formatUserCopy);
            QImage frame = Picture(in, bright, frameNumber++);
            // The callback gets the frame's own pixels, 480 x 270 x 4 = 518400 bytes, valid during
            // the call only. What it writes there shows in the window.
            const QRESULT shown = show ? show(this, frameNumber * 0.04, frame.bits(),
                                              static_cast<ULONG>(frame.sizeInBytes()), showUser)
                                       : QCAP_RS_SUCCESSFUL;
            // Without a callback the frame is always for display. postEvent may be called from any
            // thread and takes over the event, so the drawing is left to the window's thread.
            if (shown != QCAP_RT_SKIP_DISPLAY && window_)
                QCoreApplication::postEvent(window_.data(), new QcapFrameEvent(std::move(frame)));
            std::this_thread::sleep_for(kFramePeriod);
        }
    }

    static QImage Picture(ULONG input, ULONG brightness, int frameNumber) {
        QImage frame(480, 270, QImage::Format_RGB32);
        static const QColor kBars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue};
        QPainter p(&frame);
        // Four pixels to the left per frame; after 120 frames (480 pixels) the picture is back at
        // its start.
        const int shift = (frameNumber * 4) % frame.width();
        // The seven bars are laid out twice so that the shifted picture stays filled: at the
        // largest shift, 476, the last bar still ends at 891 + 69 - 476 = 484, beyond the width of
        // 480. The extra pixel of width covers gaps from integer division, as between 68 + 68 =
        // 136 and the third bar's start at 137.
        for (int i = 0; i < 14; ++i) {
            const QColor c = kBars[i % 7];
            const double k = brightness / 64.0;
            // Capped at 255, since a factor above 1 would leave QColor's range.
            const QColor lit(std::min(255, int(c.red() * k)), std::min(255, int(c.green() * k)),
                             std::min(255, int(c.blue() * k)));
            p.fillRect(i * frame.width() / 7 - shift, 0, frame.width() / 7 + 1, frame.height() * 2 / 3, lit);
        }
        p.fillRect(0, frame.height() * 2 / 3, frame.width(), frame.height() / 3, QColor(16, 16, 16));
        p.setPen(Qt::white);
        QFont font("DejaVu Sans");
        font.setPixelSize(40);
        p.setFont(font);
        p.drawText(QRect(0, frame.height() * 2 / 3, frame.width(), frame.height() / 3), Qt::AlignCenter,
                   input == QCAP_INPUT_TYPE_VGA ? "VGA" : "HDMI");
        return frame;
    }

    QPointer<QWidget> window_;
    std::jthread thread_;
};

// The handle must come from QCAP_CREATE and not have been destroyed; callers test for null first.
TestCard* Card(PVOID device) { return static_cast<TestCard*>(device); }

}  // namespace

// Registered at the first call and kept, so sender and receiver compare the same number.
QEvent::Type QcapFrameEvent::EventType() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// The names are literals, so the views stay valid; a code not listed gives a name too, never an
// empty view.
std::string_view QResultName(QRESULT r) {
    switch (r) {
        case 0: return "QCAP_RS_SUCCESSFUL";
        case 1: return "QCAP_RS_ERROR_GENERAL";
        case 2: return "QCAP_RS_ERROR_OUT_OF_MEMORY";
        case 3: return "QCAP_RS_ERROR_OUT_OF_RESOURCE";
        case 4: return "QCAP_RS_ERROR_INVALID_DEVICE";
        case 5: return "QCAP_RS_ERROR_INVALID_PARAMETER";
        case 6: return "QCAP_RS_ERROR_NON_SUPPORT";
        case 7: return "QCAP_RS_ERROR_TIMEOUT";
        case 8: return "QCAP_RS_ERROR_INVALID_ANIMATION_SCRIPT";
        case 9: return "QCAP_RS_ERROR_NO_SIGNAL_DETECTED";
        case 10: return "QCAP_RS_ERROR_NEED_MORE_DATA";
        case 11: return "QCAP_RS_ERROR_CONNECT_FAIL";
        case QCAP_RS_ERROR_FILE_ACCESS_FAIL: return "QCAP_RS_ERROR_FILE_ACCESS_FAIL";
        case 13: return "QCAP_RS_ERROR_NETWORK_ACCESS_FAIL";
        case 14: return "QCAP_RS_ERROR_FILE_IS_BOX_MOVED";
        case 15: return "QCAP_RS_ERROR_FRAME_IS_COPIED";
        case 16: return "QCAP_RS_ERROR_VIDEO_ENCODER_ACCESS_FAIL";
        case 17: return "QCAP_RS_ERROR_AUDIO_ENCODER_ACCESS_FAIL";
        case 0x80000000u: return "QCAP_RS_ERROR_NETWORK_CONNECT_UNKNOWN_FAIL";
        case 0x80000001u: return "QCAP_RS_ERROR_NETWORK_CONNECT_URL_FAIL";
        case 0x80000002u: return "QCAP_RS_ERROR_NETWORK_CONNECT_PASSWORD_FAIL";
        case 0x80000003u: return "QCAP_RS_ERROR_NETWORK_CONNECT_SESSION_NAME_FAIL";
        default: return "UNKNOWN_QRESULT";
    }
}

QRESULT QCAP_SET_SYSTEM_CONFIGURATION(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int, int,
                                      int, int) {
    return QCAP_RS_SUCCESSFUL;
}

QRESULT QCAP_CREATE(const char* deviceName, ULONG index, QWidget* window, PVOID* device, BOOL, BOOL) {
    *device = nullptr;
    const bool testCard = win::LoadPlatformSettings().Outside("qcap", "off") == "test";
    if (!testCard || deviceName == nullptr || std::string_view(deviceName) != "MZ0380 PCI" || index != 0)
        return QCAP_RS_ERROR_INVALID_DEVICE;
    *device = new TestCard(window);
    return QCAP_RS_SUCCESSFUL;
}

// Writes one registering function per callback. The user pointer's field is found by adding "User"
// to the callback's: preview goes with previewUser, so a new pair in TestCard must keep that
// naming. Both are set under one lock, so the loop never pairs a new callback with an old pointer.
#define KORVAN_QCAP_REGISTER(fn, field, type)                   \
    QRESULT fn(PVOID device, type callback, PVOID user) {       \
        if (device == nullptr) return QCAP_RS_ERROR_INVALID_DEVICE; \
        std::lock_guard hold(Card(device)->lock);               \
        Card(device)->field = callback;                         \
        Card(device)->field##User = user;                       \
        return QCAP_RS_SUCCESSFUL;                              \
    }
KORVAN_QCAP_REGISTER(QCAP_REGISTER_FORMAT_CHANGED_CALLBACK, formatChanged, PF_FORMAT_CHANGED_CALLBACK)
KORVAN_QCAP_REGISTER(QCAP_REGISTER_NO_SIGNAL_DETECTED_CALLBACK, noSignal, PF_NO_SIGNAL_DETECTED_CALLBACK)
KORVAN_QCAP_REGISTER(QCAP_REGISTER_SIGNAL_REMOVED_CALLBACK, signalRemoved, PF_NO_SIGNAL_DETECTED_CALLBACK)
KORVAN_QCAP_REGISTER(QCAP_REGISTER_VIDEO_PREVIEW_CALLBACK, preview, PF_VIDEO_PREVIEW_CALLBACK)
#undef KORVAN_QCAP_REGISTER

QRESULT QCAP_REGISTER_AUDIO_PREVIEW_CALLBACK(PVOID device, PF_AUDIO_PREVIEW_CALLBACK, PVOID) {
    return device == nullptr ? QCAP_RS_ERROR_INVALID_DEVICE : QCAP_RS_SUCCESSFUL;  // the card carries no sound
}

QRESULT QCAP_SET_VIDEO_INPUT(PVOID device, ULONG input) {
    if (device == nullptr) return QCAP_RS_ERROR_INVALID_DEVICE;
    if (input != QCAP_INPUT_TYPE_HDMI && input != QCAP_INPUT_TYPE_VGA && input != QCAP_INPUT_TYPE_AUTO)
        return QCAP_RS_ERROR_INVALID_PARAMETER;
    std::lock_guard hold(Card(device)->lock);
    Card(device)->input = input;
    // Makes the loop report the format again, even when the same input is chosen.
    Card(device)->formatReported = false;
    return QCAP_RS_SUCCESSFUL;
}

// Accepts any input without effect, as there is no sound to switch.
QRESULT QCAP_SET_AUDIO_INPUT(PVOID device, ULONG) {
    return device == nullptr ? QCAP_RS_ERROR_INVALID_DEVICE : QCAP_RS_SUCCESSFUL;
}

QRESULT QCAP_SET_AUDIO_VOLUME(PVOID device, ULONG) {
    return device == nullptr ? QCAP_RS_ERROR_INVALID_DEVICE : QCAP_RS_SUCCESSFUL;
}

QRESULT QCAP_RUN(PVOID device) {
    if (device == nullptr) return QCAP_RS_ERROR_INVALID_DEVICE;
    Card(device)->Run();
    return QCAP_RS_SUCCESSFUL;
}

QRESULT QCAP_STOP(PVOID device) {
    if (device == nullptr) return QCAP_RS_ERROR_INVALID_DEVICE;
    Card(device)->Stop();
    return QCAP_RS_SUCCESSFUL;
}

QRESULT QCAP_SET_VIDEO_BRIGHTNESS(PVOID device, ULONG brightness) {
    if (device == nullptr) return QCAP_RS_ERROR_INVALID_DEVICE;
    // The type is unsigned, so only the upper end of 0 to 128 needs a check.
    if (brightness > 128) return QCAP_RS_ERROR_INVALID_PARAMETER;
    std::lock_guard hold(Card(device)->lock);
    Card(device)->brightness = brightness;
    return QCAP_RS_SUCCESSFUL;
}

QRESULT QCAP_DESTROY(PVOID device) {
    if (device == nullptr) return QCAP_RS_ERROR_INVALID_DEVICE;
    // The destructor stops a running card first, so no callback comes after this returns; the
    // handle must not be used again.
    delete Card(device);
    return QCAP_RS_SUCCESSFUL;
}

}  // namespace korvan::qcap
