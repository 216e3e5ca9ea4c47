#pragma once
// The chart loader's lock of the desktop shell while it runs: three shell features, the key
// combinations that switch or close windows (Windows keys, Ctrl+Esc, Alt+F4, Alt+Tab,
// Alt+Esc, the Apps key, Alt+Enter), the desktop and task bar windows, and Ctrl+Alt+Del when
// the lock library can lock it. The lock results are not looked at: the program runs the same
// when a lock does not take.

namespace korvan::chartloader {

void LockShell();
void ReleaseShell();

}  // namespace korvan::chartloader
