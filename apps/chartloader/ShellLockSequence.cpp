/*
 * Sends the lock library one call for each feature and key combination, and a single call that
 * releases them all.
 */
#include "apps/chartloader/ShellLockSequence.h"

#include <cstdint>
#include <optional>

#include "outside/shelllock/ShellLock.h"
#include "platform/win/Bus.h"

namespace korvan::chartloader {

namespace {

using namespace shelllock;

constexpr int32_t kOn = 1;
constexpr int32_t kShellFeatures[] = {1, 2, 7};
constexpr int32_t kKeyEscape = 27, kKeyF4 = 115, kKeyTab = 9, kKeyApps = 93, kKeyEnter = 13, kKeyDelete = 46;

// A top-level window of that class, any title; 0 when there is none.
int32_t TopLevelWindow(const char* windowClass) { return int32_t(win::FindWindow(windowClass, std::nullopt)); }

}  // namespace

void LockShell()
{
    for (const int32_t feature : kShellFeatures) ShellLockFeature(feature, kOn);
    const int32_t taskBar = TopLevelWindow("Shell_TrayWnd");
    const int32_t desktop = TopLevelWindow("Progman");
    // Window 0 with a key applies to no particular window. The row {0, kKeyEscape, kCtrl} is
    // traced as "23 0 27 2 1": window, key, modifiers, on. A desktop or task bar that is not found
    // also puts 0 in its row, and the call is still made.
    const struct {
        int32_t window, key, modifiers;
    } locks[] = {
        {0, 0, kWindowsKey},   {0, kKeyEscape, kCtrl}, {0, kKeyF4, kAlt},   {0, kKeyTab, kAlt},
        {0, kKeyEscape, kAlt}, {0, kKeyApps, 0},       {0, kKeyEnter, kAlt}, {desktop, 0, kWholeWindow},
        {taskBar, 0, kWholeWindow},
    };
    for (const auto& lock : locks) ShellLockKey(lock.window, lock.key, lock.modifiers, kOn);
    // Asked for last, and only when the library says it can.
    if (ShellCanLockCtrlAltDel() != 0) ShellLockKey(0, kKeyDelete, kCtrl | kAlt, kOn);
}

void ReleaseShell() { ShellReleaseAll(); }

}  // namespace korvan::chartloader
