#pragma once
// The supplementary layers the program draws itself, as the chart manager switches them: the
// Admiralty Information Overlay on the main chart view (present while the chart toolkit is
// configured and the main view holds its layer manager) and the tide overlay of the tide
// manager (present with a tide server). The piracy-layer flag goes to every chart view of the
// window.

#include "chartmanager/SupplementaryLayers.h"

namespace korvan::mainwindow {

class TForm1;

class OverlaysOfWindow final : public chartmanager::OverlaysForSupplementaryLayers {
public:
    explicit OverlaysOfWindow(TForm1& form) : form_(form) {}
    bool AioToolkitPresent() const override;
    bool MainViewExists() const override;
    bool AioShown() const override;
    bool AioAttached() const override;
    void SetAioShown(bool shown) override;
    bool TideServerPresent() const override;
    bool TideMapDataActive() const override;
    void SetTideMapDataActive(bool active) override;
    void SetPiracyLayerShown(bool shown) override;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
