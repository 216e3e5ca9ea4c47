#pragma once
// The shell lock library the chart loader binds by ordinal. Its functions take and return
// 32-bit integers:
//   26 ShellLockFeature(feature, on)            locks one shell feature
//   23 ShellLockKey(window, key, modifiers, on) locks a key combination, or with key 0 and
//                                               modifiers 255 one window (0: none)
//    8 ShellCanLockCtrlAltDel()                 non-zero when Ctrl+Alt+Del can be locked
//   20 ShellReleaseAll()                        releases every lock taken
// On this platform a desktop session's keys and windows are locked by its kiosk set-up, not by
// a program: the calls are recorded, in order, and traced ("<ShellLock> 23 0 27 2 1"), and
// change nothing; Ctrl+Alt+Del cannot be locked (0). Thread-safe.

#include <cstdint>
#include <vector>

namespace korvan::shelllock {

// Modifier bits of ShellLockKey.
inline constexpr int32_t kAlt = 1;
inline constexpr int32_t kCtrl = 2;
inline constexpr int32_t kWindowsKey = 8;
inline constexpr int32_t kWholeWindow = 255;  // with key 0: the window itself

int32_t ShellLockFeature(int32_t feature, int32_t on);
int32_t ShellLockKey(int32_t window, int32_t key, int32_t modifiers, int32_t on);
int32_t ShellCanLockCtrlAltDel();
int32_t ShellReleaseAll();

// One recorded call: the ordinal and its arguments.
struct ShellLockCall {
    int32_t ordinal = 0;
    std::vector<int32_t> arguments;
    bool operator==(const ShellLockCall&) const = default;
};

// The calls made so far in this process, oldest first.
std::vector<ShellLockCall> RecordedShellLockCalls();

}  // namespace korvan::shelllock
