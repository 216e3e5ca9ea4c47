// What lets the area renderer put its last drawing over the picture again: the key of what a
// pass draws from, and the notices of the last view asked for, kept while the view, the
// workspace and the layer groups are the same.

#include <exception>
#include <utility>

#include "aio/NavtorAIOLayerRenderer.h"

namespace navtor {

using namespace sdk;

NavtorAIOLayerRenderer::ShownState NavtorAIOLayerRenderer::shownState()
{
    ShownState state;
    const std::atomic<bool>* flags[] = {&mShowTemporary, &mShowPreliminary, &mShowEpPreliminary, &mShowNoInformation,
                                        &mShowAreas, &mShowAreaFill, &mShowTexts};
    for (size_t i = 0; i < state.groups.size(); ++i) state.groups[i] = flags[i]->load(std::memory_order_relaxed);
    sorna::util::AutoLockCritSection g(mLock);
    state.highlighted = mHighlightedOid;
    return state;
}

std::optional<NavtorAIOLayerRenderer::AreaPassKey> NavtorAIOLayerRenderer::passKeyOf(uint64_t opening, const ShownState& shown,
                                                                                   const GeoCanvas& canvas, const QPainter& dc,
                                                                                   const QImage& picture)
{
    if (!mManager || !canvas.geoInfo || !canvas.context.projection) return std::nullopt;
    AreaPassKey key{ViewKeyOf(canvas, dc, picture), {}, opening, shown, {}};
    if (SDKFailed(mManager->GetPortrayalState(key.portrayal))) return std::nullopt;
    // The cells the notices are cut to, and where the picture shows each.
    VisibleAvcsDatasets cells;
    if (SDKFailed(CollectVisibleAvcsDatasets(canvas.geoInfo, cells))) return std::nullopt;
    for (const auto& [name, cell] : cells) {
        if (!cell.databaseId || !cell.geoInfo) return std::nullopt;
        QRegion region;
        if (cell.geoInfo->region(*cell.databaseId, cell.datasetGuid, region) < 0) return std::nullopt;
        key.cells.push_back({name, cell.datasetGuid, std::move(region)});
    }
    return key;
}

SDKResult NavtorAIOLayerRenderer::noticesOfView(const SDKRefPtr<gdb::IWorkspace>& workspace, uint64_t opening,
                                                const ce::DrawContext& context, std::vector<gdb::IFeatureSP>& out)
{
    out.clear();
    if (!workspace || !context.projection) return SDK_E_POINTER;
    const uint64_t changes = GetStateChanges();
    const QueryKey key{opening,
                       shownState().groups,
                       context.projection->get(),
                       context.projection->screenSize(),
                       context.viewport ? context.viewport->rotationDeg() : 0.0,
                       context.rect};
    {
        std::lock_guard g(mQueryLock);
        if (mQueried == key) {
            out = mQueriedFeatures;
            return SDK_OK;
        }
    }
    const SDKResult found = QueryViewFeatures(workspace, context.projection, context.viewport, &context.rect, out);
    std::lock_guard g(mQueryLock);
    // Kept only when the layer groups the query read were not set while it ran.
    if (SDKFailed(found) || GetStateChanges() != changes) {
        mQueried.reset();
        mQueriedFeatures.clear();
        return found;
    }
    mQueried = key;
    mQueriedFeatures = out;
    return found;
}

}  // namespace navtor
