#pragma once
// What the alert windows share: a stay-on-top tool window with only a close box in its caption,
// in the forms' font, and the program's frame painter put on when the form is complete.

#include <QSize>

#include "core/frame/WinXPLook.h"

class QWidget;

namespace korvan::alerts {

// At the start of the form's construction.
void BeginAlertWindow(QWidget& window, const char* name, const char* caption);
// At its end, after the children and events are set up.
void FinishAlertWindow(QWidget& window, core::FormBorderStyle style, QSize size);

}  // namespace korvan::alerts
