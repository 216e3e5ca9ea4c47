#pragma once
// What the Admiralty Information Overlay reads of the window's chart: the main chart view's
// presentation library and colours, the chart manager's colour scheme and presentation value.

#include "aio/AioNeeds.h"

namespace korvan::mainwindow {

class TForm1;

class ChartOfWindowForAio final : public navtor::ChartForAio {
public:
    explicit ChartOfWindowForAio(TForm1& form) : form_(form) {}
    std::optional<std::string> MainViewPresentationLibrary() const override;
    std::optional<uint32_t> MainViewColor(int32_t index, int32_t scheme) const override;
    std::optional<int32_t> ColourScheme() const override;
    std::optional<int32_t> PresentationValue() const override;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
