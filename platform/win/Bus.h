#pragma once
// The window-message bus between the user's programs: windows registered by class and title,
// found by other programs, and reached with posted and sent messages and WM_COPYDATA blocks.
//
// Each program that registers a window listens on one Unix-domain socket, "proc-<pid>.sock",
// in the private runtime folder (RuntimeFolder(), mode 0700), and each of its windows has an
// entry file there, so other programs find it while it runs. Entries of programs that have
// ended are removed by the next enumeration. A peer of another user is refused and logged.
//
// Messages reach a window's handler on the Qt main thread of the program that owns it, in the
// order one sender thread posted them. PostMessage and SendMessage are safe from any thread.
// While a thread of the main loop waits in SendMessage it still serves messages sent to its
// own windows, as Windows does, so two programs sending to each other do not deadlock; posted
// messages wait for the main loop.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/BusMessages.h"

namespace korvan::win {

// A window handle valid in every program: (pid << 8) | window number 1..255. Never 0 for a
// window; 0 means "none".
using HWND = std::uint32_t;
using WPARAM = std::uint64_t;
using LPARAM = std::int64_t;
using LRESULT = std::int64_t;

// The block of a WM_COPYDATA message.
struct CopyData {
    std::uint64_t dwData = 0;
    std::string bytes;
};

struct WindowMessage {
    HWND hwnd = 0;  // the window addressed
    std::uint32_t msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;                   // 0 for WM_COPYDATA: the block is in copyData
    const CopyData* copyData = nullptr;  // set for WM_COPYDATA only
    pid_t senderPid = 0;                 // the sending program (its credentials were checked)
};

// The reply of a sent message; posted messages ignore it.
using MessageHandler = std::function<LRESULT(const WindowMessage&)>;

// A window on the bus, from construction to destruction. Create, change and destroy it on the
// main thread.
class BusWindow {
public:
    BusWindow(std::string className, std::string title, MessageHandler handler, bool visible = true);
    ~BusWindow();
    BusWindow(const BusWindow&) = delete;
    BusWindow& operator=(const BusWindow&) = delete;

    // 0 when the window could not be registered (the reason is logged).
    HWND Handle() const { return hwnd_; }
    const std::string& ClassName() const { return className_; }
    const std::string& Title() const { return title_; }
    bool Visible() const { return visible_; }

    void SetTitle(std::string title);
    void SetVisible(bool visible);
    void SetHandler(MessageHandler handler);

private:
    void Publish();
    HWND hwnd_ = 0;
    std::string className_;
    std::string title_;
    bool visible_;
};

struct WindowInfo {
    HWND hwnd = 0;
    pid_t pid = 0;
    std::string className;
    std::string title;
    bool visible = false;
};

// Every window of every running program on the bus, in handle order.
std::vector<WindowInfo> EnumWindows();
// The first window whose class and title equal the given ones without regard to ASCII case, as
// Windows compares them; nullopt matches any. 0 when none.
HWND FindWindow(std::optional<std::string_view> className, std::optional<std::string_view> title);
std::optional<WindowInfo> GetWindowInfo(HWND hwnd);
bool IsWindow(HWND hwnd);

// Queues a message and returns at once; false when the window does not exist or its program
// cannot take it.
bool PostMessage(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam);

struct SendResult {
    bool delivered = false;  // the window's handler ran and replied
    LRESULT result = 0;
};

inline constexpr std::chrono::milliseconds kDefaultSendTimeout{10000};

// Delivers a message and waits for the handler's reply, at most `timeout`.
SendResult SendMessage(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam,
                       std::chrono::milliseconds timeout = kDefaultSendTimeout);
// Sends WM_COPYDATA with `sender` as wParam and the block as the copy-data record.
SendResult SendCopyData(HWND hwnd, HWND sender, std::uint64_t dwData, std::string_view bytes,
                        std::chrono::milliseconds timeout = kDefaultSendTimeout);

}  // namespace korvan::win
