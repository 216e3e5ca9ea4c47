#pragma once
// Message boxes that the start-up raises (a server whose port is taken, ...): a box opened while
// the start-up runs would hold it there, with the chart not yet drawn behind it and the side
// panel not yet in its place. Such boxes wait until the start-up is over and the chart views
// have drawn; later they open at once. Main thread only.

#include <functional>

namespace korvan::mainwindow {

// Opens the box now when the start-up is over, else when it is.
void ShowWhenStarted(std::function<void()> box);

// The once-a-second tick, once the start-up is over and the chart views were released: opens the
// boxes that waited, in the order they came, once `chartShown` (the main view shows its first
// drawing), or after kStartupBoxWaitSeconds ticks without it (a chart that does not draw holds
// no message back). A start of the window anew (a test) calls Restart first.
inline constexpr int kStartupBoxWaitSeconds = 10;
void ShowStartupBoxes(bool chartShown);
void RestartStartupBoxes();

}  // namespace korvan::mainwindow
