#include "apps/translators/common/ConfigFormunit.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "platform/vcl/MessageBoxes.h"

namespace korvan::translators {

bool IsValidFirstOutputPort(int p, int outputs) {
    return p >= 0 && p <= 65536 - outputs && !(p >= 1993 && p <= 3500) && !(p >= 59993 && p <= 60064);
}

int NumberOr(const QString& text, int fallback) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

void MarkFault(QWidget* w, bool fault) {
    // Only the enabled colours: a disabled control keeps its greyed text.
    QPalette p = w->palette();
    const QWidget* parent = w->parentWidget();
    const QColor normal = (parent ? parent->palette() : QPalette()).color(QPalette::Active, QPalette::WindowText);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        p.setColor(g, QPalette::WindowText, fault ? QColor(128, 0, 0) : normal);
    w->setPalette(p);
}

bool ConfirmLock(const std::string& program) {
    if (vcl::ShowMessageBox("WARNING: Locking in the config will prevent further changes to these settings and rules! Proceed?",
                            program, vcl::MB_YESNO | vcl::MB_ICONWARNING) != vcl::IDYES)
        return false;
    return vcl::ShowMessageBox("Locking config from changes. Are you sure?", program,
                               vcl::MB_YESNO | vcl::MB_ICONQUESTION) == vcl::IDYES;
}

bool ConfirmDiscardChanges(const std::string& program) {
    return vcl::ShowMessageBox("You have unsaved config changes. Close without saving?", program, vcl::MB_YESNO) ==
           vcl::IDYES;
}

}  // namespace korvan::translators
