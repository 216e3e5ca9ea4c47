#pragma once
// The 22 alert icons of the alert list and the alert indicator, drawn for the current colour
// scheme: alarms 0..9 and warnings 10..19 (states V, S and U in two blink phases, A and O with
// a variant for the day scheme), cautions 20 and 21 (day variant).

#include "platform/vcl/ImageList.h"

namespace korvan::alerts {

inline constexpr int kAlertIconCount = 22;
inline constexpr int kAlertIconSize = 28;

// The icons for a colour scheme (0 day, 1 dusk, 2 night).
vcl::ImageList MakeAlertIcons(int scheme);

}  // namespace korvan::alerts
