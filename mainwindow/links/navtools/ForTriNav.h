#pragma once
// The TriNav line objects in the main program: the manager made with the main window, fed by
// the sentence layer's $PRTNS vertices of the newer layout, and drawn as the overlay's TriNav
// layer while new_trinav_format is on, the "Own symbols" button is down and the display
// category is not Standard. A line of the older layout becomes a line object of the mariner
// object store.

#include <QObject>

#include <cstdint>
#include <vector>

#include "navtools/trinav/TriNavManager.h"
#include "outside/chartengine/geo/GeoTypes.h"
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
    // A line of the older layout: a new two-point line object of the store in the line type
    // of received lines (4, yellow), stored as the line tool stores its points; what the
    // officer is drawing stays as it was. A line sent again while the object stored for it is
    // still there is not stored again. Nothing while the store is closed.
    void StoreLine(ce::GeoPoint from, ce::GeoPoint to);
    void Paint(overlay::OverlayCanvas& on, bool tick) override;

private:
    struct ReceivedLine {
        ce::GeoPoint from, to;
        int32_t objectId;
    };

    TForm1& form_;
    navtools::TriNavManager manager_;
    std::vector<ReceivedLine> receivedLines_;  // the older layout's lines stored in this run
};

// The program's TriNav objects; null before the main window's composition.
TriNavOfWindow* TriNavOf(TForm1& form);

}  // namespace korvan::mainwindow
