#pragma once
// A form's default and cancel buttons on its keys: a plain Return or Enter that reaches the
// window (typed into it, or left by the control that has the focus) presses the default button,
// a plain Escape the cancel button, each only while that button is shown and enabled. For
// windows that are not dialogs, which have no such keys of their own. Main thread only.

class QAbstractButton;
class QWidget;

namespace korvan::vcl {

// Watches `window`'s keys for as long as it lives; either button may be null (no such key).
void DialogButtonKeys(QWidget& window, QAbstractButton* defaultButton, QAbstractButton* cancelButton);

}  // namespace korvan::vcl
