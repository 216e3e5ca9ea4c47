#pragma once

namespace korvan::core {

// Brings the display back from an external video input when an alert comes (with
// video_hide_on_alarm set and video_old_mode not); called by the alert manager when it raises
// an alert and on its one-second tick.
void HideVideoOnAlarm();

}  // namespace korvan::core
