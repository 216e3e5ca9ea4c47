#pragma once
// The messages the main window answers on the window-message bus, from the companion programs
// (video window, keypad relay, screen sender), the chart synchronisation service, the route
// planning program, the system, and the program's own threads and links; by name, with the
// shape each number must have. A message whose number is not here, or whose parameters do not
// have its number's shape, is refused.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/win/Bus.h"

namespace korvan::mainwindow {

enum class MainWindowMessage : uint32_t {
    CopyData = win::WM_COPYDATA,
    DeviceChange = win::WM_DEVICECHANGE,
    SyncHello = win::WM_SYNC_HELLO,
    SyncLoaderLock = win::WM_SYNC_LOADER_LOCK,
    SyncServiceLock = win::WM_SYNC_SERVICE_LOCK,
    SyncServiceMayLock = win::WM_SYNC_SERVICE_MAY_LOCK,
    SyncEvent = win::WM_SYNC_EVENT,
    PipHeartbeat = win::WM_PIP_HEARTBEAT,
    PipWindowTopLeft = win::WM_PIP_WINDOW_TOP_LEFT,
    PipWindowBottomRight = win::WM_PIP_WINDOW_BOTTOM_RIGHT,
    PipFullscreenState = win::WM_PIP_FULLSCREEN_STATE,
    PipVisibleState = win::WM_PIP_VISIBLE_STATE,
    PipSourceState = win::WM_PIP_SOURCE_STATE,
    PipStatusChanged = win::WM_PIP_STATUS_CHANGED,
    KeypadCommand = win::WM_KEYPAD_COMMAND,
    VdrScreenshotLinkOk = win::WM_VDR_SCREENSHOT_LINK_OK,
    VdrScreenshotLinkLost = win::WM_VDR_SCREENSHOT_LINK_LOST,
    TideMapDataReady = win::WM_TIDE_MAPDATA_READY,
};

// What a message of one number carries: a copy-data block (WM_COPYDATA only), and parameters
// that fit the 32-bit fields the senders write (a window handle in lParam is unsigned).
enum class ParameterShape : uint8_t { Words, WindowInLParam, CopyData };

struct MessageEntry {
    MainWindowMessage message;
    const char* name;
    ParameterShape shape;
};

// The entry of a number; none for a number the main window does not answer.
const MessageEntry* FindMainWindowMessage(uint32_t number);

// Why a message of a known number cannot be taken; none when its shape is right.
std::optional<std::string_view> ShapeFault(const MessageEntry& entry, const win::WindowMessage& message);

}  // namespace korvan::mainwindow
