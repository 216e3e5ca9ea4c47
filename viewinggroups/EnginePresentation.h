#pragma once
// A chart view's presentation object of our chart engine, as the viewing-group tree feeds it.

#include "outside/chartengine/view/ViewingGroupFilter.h"
#include "viewinggroups/ViewingGroup.h"

namespace korvan::viewinggroups {

class EnginePresentation final : public ViewingGroupPresentation {
public:
    explicit EnginePresentation(ce::ViewingGroupFilter& filter) : filter_(filter) {}
    HRESULT SetGroup(int32_t visible, int32_t group, int32_t flags) override { return filter_.setGroup(visible, group, flags); }

private:
    ce::ViewingGroupFilter& filter_;
};

}  // namespace korvan::viewinggroups
