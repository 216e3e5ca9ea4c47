#pragma once
// The clocks of the main window: the small clock on the position panel beside the position
// fixing system (date, hours, a separator that blinks with the seconds, minutes) and the large
// clock panel (hours, minutes, seconds). A click on any clock label shows or hides the large
// clock. Main thread only.

#include <ctime>
#include <functional>

class QWidget;

namespace korvan::mainwindow {

// The foot of the small clock's row on the position panel, pixels from the panel's top.
constexpr int kSmallClockFoot = 22;

// Builds the small clock's labels (`TimeDateLabel`, `TimeHrLabel`, `TimeSepLabel`,
// `TimeMinLabel`) into `positionPanel` and the large clock's (`TimeHrXLabel`, `TimeMinXLabel`,
// `TimeSecXLabel`) into `clockPanel`; `clicked` runs when a small clock label is pressed (the
// large clock's labels leave the press to the clock panel, whose own click toggles it).
void CreateClockLabels(QWidget& positionPanel, QWidget& clockPanel, const std::function<void()>& clicked);

// Every second: the separator is shown on odd seconds only; the large clock's seconds "%02d".
void ShowClockSecond(const QWidget& form, int second);

// Every new minute: the date "dd.mm.yy" (two-digit year), the hours and the minutes "%02d" on
// both clocks. `local` is the broken-down local time (month 0..11, years since 1900 or the
// two-digit year).
void ShowClockMinute(const QWidget& form, const std::tm& local);

}  // namespace korvan::mainwindow
