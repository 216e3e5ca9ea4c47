#pragma once
// The TriNav line objects in the main program: the manager made with the main window, fed by
// the sentence layer's $PRTNS vertices of the newer layout, and drawn as the overlay's TriNav
// layer while new_trinav_format is on, the "Own symbols" button is down and the display
// category is not Standard.

#include <QObject>

#include "navtools/trinav/TriNavManager.h"
#include "overlay/OverlayLayerTable.h"

namespace korvan::sentences {
struct TriNavItem;
}

namespace korvan::mainwindow {

class TForm1;

class TriNavOfWindow final : public QObject, public overlay::LayerPainter {
    Q_OBJECT
public:
    explicit TriNavOfWindow(TForm1& form);

    navtools::TriNavManager& Manager() { return manager_; }
    // A vertex from the sentence decoder: its five numbers are taken as 32-bit floats.
    void UpdateItem(const sentences::TriNavItem& item);
    void Paint(overlay::OverlayCanvas& on, bool tick) override;

private:
    TForm1& form_;
    navtools::TriNavManager manager_;
};

// The program's TriNav objects; null before the main window's composition.
TriNavOfWindow* TriNavOf(TForm1& form);

}  // namespace korvan::mainwindow
