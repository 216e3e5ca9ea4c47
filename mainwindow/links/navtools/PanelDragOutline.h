#pragma once
// The dashed outline over the chart of where a panel being dragged will land.

#include <QRect>

#include <optional>

namespace korvan::mainwindow {

class TForm1;

// `globalRect` in screen pixels; none takes the outline away.
void ShowPanelDragOutlineAt(TForm1& form, std::optional<QRect> globalRect);

}  // namespace korvan::mainwindow
