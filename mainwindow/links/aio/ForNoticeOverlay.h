#pragma once
// What the Admiralty Information Overlay reads of the chart: the main chart view's presentation
// library and colours, the chart manager's colour scheme and first presentation value; and the
// layer manager every chart view holds.

#include "aio/AioNeeds.h"
#include "chartview/AioLayers.h"

namespace korvan::mainwindow {

class TForm1;

class ChartOfWindow final : public navtor::ChartForAio {
public:
    explicit ChartOfWindow(TForm1& form) : form_(form) {}
    std::optional<std::string> MainViewPresentationLibrary() const override;
    std::optional<uint32_t> MainViewColor(int32_t index, int32_t scheme) const override;
    std::optional<int32_t> ColourScheme() const override;
    std::optional<int32_t> PresentationValue() const override;

private:
    TForm1& form_;
};

// A new layer manager for a chart view (it holds no portrayal manager while the toolkit is not
// configured).
sdk::SDKRefPtr<chartview::AioLayerManager> NewAioLayerManager();

}  // namespace korvan::mainwindow
