/*
 * Maps the dragged panel's rectangle from screen pixels into the chart box's coordinates for the
 * main window to outline.
 */
#include "mainwindow/links/navtools/PanelDragOutline.h"

#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"

namespace korvan::mainwindow {

void ShowPanelDragOutlineAt(TForm1& form, std::optional<QRect> globalRect)
{
    if (!globalRect) {
        form.ShowPanelDragOutline(std::nullopt);
        return;
    }
    // Only the corner is mapped, since the size stays the same.
    form.ShowPanelDragOutline(QRect(form.MapBox->mapFromGlobal(globalRect->topLeft()), globalRect->size()));
}

}  // namespace korvan::mainwindow
