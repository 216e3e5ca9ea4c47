#pragma once
// The editing feedback the overlay draws for the symbol tool: while a symbol is being placed,
// the chosen symbol in the chosen colour follows the cursor.

#include "overlay/OverlayLayerTable.h"

namespace korvan::mainwindow {

class TForm1;

// Layer 26: the symbol being placed, at the cursor.
class PlacedSymbolLayer final : public overlay::LayerPainter {
public:
    explicit PlacedSymbolLayer(TForm1& form) : form_(form) {}
    void Paint(overlay::OverlayCanvas& on, bool tick) override;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
