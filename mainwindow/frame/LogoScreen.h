#pragma once
// On screens this high or higher the logo panel closes the foot of the vertical tool bar:
// it is shown with the bar and hidden with it.

namespace korvan::mainwindow {

inline constexpr int kLogoScreenHeightPx = 1200;

}  // namespace korvan::mainwindow
