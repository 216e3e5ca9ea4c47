#pragma once
// Bringing another program's window to the front with the focus, as a pager asks the window
// manager to: on X11 (a display in DISPLAY) the top-level window whose _NET_WM_PID names the
// process, activated with the EWMH _NET_ACTIVE_WINDOW request; nothing on other window systems.
// Any thread; it opens a connection of its own for the request.

#include <sys/types.h>

namespace korvan::vcl {

// False when there is no X display or the process has no top-level window there. True means
// the request went to the window manager, which decides.
bool ActivateProgramWindow(pid_t pid);

}  // namespace korvan::vcl
