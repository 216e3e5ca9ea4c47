/*
 * Draws the chosen symbol at the cursor while symbol placing is on and an object store exists.
 */
#include "mainwindow/ForEditingFeedback.h"

#include "mainwindow/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"

namespace korvan::mainwindow {

void PlacedSymbolLayer::Paint(overlay::OverlayCanvas& on, bool)
{
    const edit::EditBarChoices& choices = form_.EditChoices;
    MarinerObjects* objects = form_.MarinerObjectStore();
    if (!choices.SymbolDrawMode || objects == nullptr) return;
    const QPoint at = overlay::ApplyPanOffset(on.frame, on.frame.cursor);
    objects->painter.DrawObjectSymbol(on.canvas, choices.SymbolNumber, at, int(choices.SymbolColour));
    // The area reaches 25 pixels above the point and 20 the other ways: a symbol at (100, 100)
    // marks (80, 75) to (120, 120).
    overlay::AddOverlayDirtyRect(at.x() - 20, at.y() - 25, at.x() + 20, at.y() + 20);
}

}  // namespace korvan::mainwindow
