#pragma once
// The monitor configuration file Auto_Monitor.cfg: section [Monitor] with the display type,
// the background levels per colour scheme, the on-screen settings of the profile and the fixed
// screen geometry of the display model.

#include <string>
#include <vector>

#include "apps/tintwerk/DisplayProfile.h"

namespace korvan::tintwerk {

// The file's lines in order, without line ends.
std::vector<std::string> BuildMonitorConfig(const DisplayProfile& profile);

}  // namespace korvan::tintwerk
