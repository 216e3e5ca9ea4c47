#pragma once
// What the windows of both translators share: the check of the first output port, the maroon
// mark of a faulty value, the two questions of locking and of closing with unsaved changes, and
// the frames of their windows.

#include <QSize>
#include <QString>

#include <string>

class QAbstractButton;
class QWidget;

namespace korvan::translators {

// 0-65535 outside 1993-3500 and 59993-60064 (the block of output ports may not overlap
// 2000-3500 or 60000-60064), and low enough that the last of the `outputs` ports is a port
// (at most 65535).
bool IsValidFirstOutputPort(int port, int outputs);
// The text as a whole number, or `fallback`.
int NumberOr(const QString& text, int fallback);
// Maroon text for a faulty value, the normal window text colour otherwise.
void MarkFault(QWidget* widget, bool fault);
// The two confirmations of the irreversible lock; true when both were answered Yes.
bool ConfirmLock(const std::string& program);
// Closing with valid unsaved changes: true when the operator drops them.
bool ConfirmDiscardChanges(const std::string& program);
// The frame of a translator's window: a fixed border with the close box only, at least
// `clientSize` and as large as its controls need in the installed fonts, centred on the screen
// when it is first shown. Enter presses the button that has the focus or else
// `defaultButton`; Esc presses `cancelButton` when there is one.
void SetFixedWindowFrame(QWidget* window, QSize clientSize, QAbstractButton* defaultButton,
                         QAbstractButton* cancelButton);
// A window of a sizeable border with the close box only, first shown at `clientSize` (or as
// large as its controls need) in the middle of the screen.
void SetSizeableWindowFrame(QWidget* window, QSize clientSize);
// A configuration window: its "Close" is the default and the cancel button.
void SetConfigWindowFrame(QWidget* window, QSize clientSize, QAbstractButton* closeButton);

}  // namespace korvan::translators
