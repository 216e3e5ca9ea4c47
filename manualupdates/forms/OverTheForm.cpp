#include "manualupdates/forms/OverTheForm.h"

#include <QDialog>
#include <QWidget>
#include <QWindow>

#include "platform/vcl/ModalRunner.h"

namespace korvan::manualupdates {

int RunOverTheForm(QDialog& dialog, QWidget* form)
{
    QWidget* owner = form != nullptr ? form->window() : nullptr;
    if (owner != nullptr) {
        // A window manager keeps an owned window above its owner; one kept in front keeps its
        // owned windows in front too only when they ask for it themselves.
        const bool inFront = owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != inFront) dialog.setWindowFlag(Qt::WindowStaysOnTopHint, inFront);
        owner->winId();
        dialog.winId();
        if (dialog.windowHandle() != nullptr) dialog.windowHandle()->setTransientParent(owner->windowHandle());
    }
    return vcl::RunModal(dialog);
}

}  // namespace korvan::manualupdates
