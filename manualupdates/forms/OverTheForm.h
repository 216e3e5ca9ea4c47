#pragma once
// The Manual Update form's own dialogs (the Modified By dialog, the message panel) run over it:
// owned by its window, and kept in front as it is, whichever window had the focus last.

class QDialog;
class QWidget;

namespace korvan::manualupdates {

// Runs `dialog` modally (through the modal-run service) as a window of `form`'s; without a form
// as it is. The dialog's modal result.
int RunOverTheForm(QDialog& dialog, QWidget* form);

}  // namespace korvan::manualupdates
