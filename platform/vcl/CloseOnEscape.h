#pragma once
// Escape closes a window: a plain Escape that reaches the window (typed into it, or left by the
// control that has the focus) closes it, as the window's close button does. For windows that
// have no close button of their own in the form. Main thread only.

class QWidget;

namespace korvan::vcl {

// Watches `window`'s keys from now on, for as long as it lives.
void CloseOnEscape(QWidget& window);

}  // namespace korvan::vcl
