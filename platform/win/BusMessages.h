#pragma once
// Window message numbers that travel between the programs and inside them, with the numbers
// the programs and their outside peers use.

#include <cstdint>

namespace korvan::win {

// Windows' own messages.
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_COPYDATA = 0x004A;
inline constexpr std::uint32_t WM_DEVICECHANGE = 0x0219;
inline constexpr std::uint32_t WM_USER = 0x0400;
inline constexpr std::uint32_t WM_APP = 0x8000;

// Chart synchronisation service <-> main program / chart loader.
inline constexpr std::uint32_t WM_SYNC_KEEP_ALIVE = 1324;         // to the service
inline constexpr std::uint32_t WM_SYNC_LOCK_REQUEST = 1325;       // to the service: wParam 1 ask, 0 give back
inline constexpr std::uint32_t WM_SYNC_LOADER_IDLE = 1326;        // to the service: wParam 0 busy, 1 idle
inline constexpr std::uint32_t WM_SYNC_HELLO = 1327;              // lParam = the service window
inline constexpr std::uint32_t WM_SYNC_LOADER_LOCK = 1328;        // wParam 1 granted, 0 released
inline constexpr std::uint32_t WM_SYNC_SERVICE_LOCK = 1329;       // wParam 1 held, 0 freed
inline constexpr std::uint32_t WM_SYNC_SERVICE_MAY_LOCK = 1330;   // wParam 1 or 0
inline constexpr std::uint32_t WM_SYNC_EVENT = 1331;              // own process: wParam event code 1..8

// Main program -> video window (WM_USER + 400 ...).
inline constexpr std::uint32_t WM_PIP_KEEP_ALIVE = 1424;
inline constexpr std::uint32_t WM_PIP_VISIBLE = 1425;
inline constexpr std::uint32_t WM_PIP_FULLSCREEN = 1426;
inline constexpr std::uint32_t WM_PIP_ALLOWED_AREA_TOP_LEFT = 1427;
inline constexpr std::uint32_t WM_PIP_ALLOWED_AREA_BOTTOM_RIGHT = 1428;
inline constexpr std::uint32_t WM_PIP_SOURCE = 1429;
inline constexpr std::uint32_t WM_PIP_ALARM_STATE = 1430;
inline constexpr std::uint32_t WM_PIP_BRIGHTNESS = 1438;
inline constexpr std::uint32_t WM_PIP_ALERT_OCCURRED = 1439;
// Video window -> main program.
inline constexpr std::uint32_t WM_PIP_HEARTBEAT = 1431;            // lParam = the video window
inline constexpr std::uint32_t WM_PIP_WINDOW_TOP_LEFT = 1432;
inline constexpr std::uint32_t WM_PIP_WINDOW_BOTTOM_RIGHT = 1433;
inline constexpr std::uint32_t WM_PIP_FULLSCREEN_STATE = 1434;
inline constexpr std::uint32_t WM_PIP_VISIBLE_STATE = 1435;
inline constexpr std::uint32_t WM_PIP_SOURCE_STATE = 1436;
inline constexpr std::uint32_t WM_PIP_STATUS_CHANGED = 1437;       // own process: the video link

// Keypad relay -> main program: wParam 0..10, or 0xFFFFFFFF.
inline constexpr std::uint32_t WM_KEYPAD_COMMAND = 1725;

// Screen sender -> main program.
inline constexpr std::uint32_t WM_VDR_SCREENSHOT_LINK_OK = 2051;
inline constexpr std::uint32_t WM_VDR_SCREENSHOT_LINK_LOST = 2052;

// Own process, from worker threads.
inline constexpr std::uint32_t WM_TIDE_MAPDATA_READY = 2076;
inline constexpr std::uint32_t WM_450_FRAMES_RECEIVED = 0x816E;
inline constexpr std::uint32_t WM_450_INPUT_IDLE = 0x816F;
inline constexpr std::uint32_t WM_450_INPUT_CONNECTED = 0x8170;
inline constexpr std::uint32_t WM_450_INPUT_DISCONNECTED = 0x8171;
inline constexpr std::uint32_t WM_450_LOGGING_STARTED = 0x8172;
inline constexpr std::uint32_t WM_RTZ_FILE_RECEIVED = 0x818D;  // a route file transfer completed

// WM_COPYDATA identifiers (dwData).
inline constexpr std::uint64_t COPYDATA_ROUTE_LINK = 100;     // main program <-> route planning program, JSON
inline constexpr std::uint64_t COPYDATA_CHARTS_IN_USE = 377;  // main program -> screen sender

// Byte 8 of the charts-in-use header: the time stamp's milliseconds in hundredths of a second
// (0..99), which a reader of signed header bytes takes as they are.
inline constexpr std::uint8_t ChartsInUseHundredths(int milliseconds) {
    return static_cast<std::uint8_t>((milliseconds < 0 ? 0 : milliseconds > 999 ? 999 : milliseconds) / 10);
}
// Back to milliseconds (0..990); a byte outside 0..99 gives 0.
inline constexpr int ChartsInUseMilliseconds(std::uint8_t hundredths) { return hundredths <= 99 ? hundredths * 10 : 0; }

}  // namespace korvan::win
