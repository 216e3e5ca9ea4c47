#pragma once
// The texts a language file sets on a control, read and written alike for every kind of
// control the windows use: the caption of buttons, labels, panels, group boxes and tab pages,
// the hint, an item of a list (combo box, list box or a group of radio buttons), the title of
// a grid column, and the window's own caption.

#include <QString>

#include <optional>

#include "reports/language/LanguageRow.h"

class QWidget;

namespace korvan::mainwindow::form {

// The control's current text of that field; nothing when the control has no such text (a
// list item past the end, a caption on a control without one).
std::optional<QString> ControlText(QWidget& control, reports::language::Field field, int index);

// Sets it; false when the control has no such text, which then stays as it was. A grid
// column's title is its heading cell: the column's other cells keep their texts.
bool SetControlText(QWidget& control, reports::language::Field field, int index, const QString& text);

}  // namespace korvan::mainwindow::form
