#pragma once
// Small helpers of the target side's windows: placing a control, and changing a control's
// visibility or text only when it differs (windows refreshed ten times a second do not
// flicker).

#include "platform/vcl/PlaceControl.h"
#include <QLabel>
#include <QWidget>

#include <string>

namespace korvan::targets {

using vcl::Place;

inline void SetShown(QWidget* w, bool shown) {
    if (w != nullptr && w->isHidden() == shown) w->setVisible(shown);
}

inline void SetText(QLabel* label, const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    if (label->text() != wanted) label->setText(wanted);
}

}  // namespace korvan::targets
