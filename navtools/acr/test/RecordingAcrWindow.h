#pragma once
// A route controller panel and overlay that record what they are told.

#include <vector>

#include "navtools/acr/AcrNeeds.h"

namespace korvan::navtools {

class RecordingAcrWindow final : public WindowForAcr {
public:
    bool panelVisible = true;
    std::vector<BrunvollStatusView> shown;
    int repaints = 0;
    int wholeRepaints = 0;

    bool StatusPanelVisible() const override { return panelVisible; }
    void ShowStatus(const BrunvollStatusView& view) override { shown.push_back(view); }
    void RepaintOverlay() override { ++repaints; }
    void RepaintWholeOverlay() override { ++wholeRepaints; }
};

}  // namespace korvan::navtools
