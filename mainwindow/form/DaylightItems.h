#pragma once
// The entries of the day/dusk/night selectors (Daylight, Daylight2), in colour-scheme order.

#include <QStringList>

namespace korvan::mainwindow::form {

inline const QStringList kDaylightItems{"Day", "Dusk", "Night"};

}  // namespace korvan::mainwindow::form
