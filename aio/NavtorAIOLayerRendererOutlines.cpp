// The area renderer's outlines of the notices a pass draws: each notice cut to the ENC cells it
// names, to the picture and to its data set's coverage; for many notices worked out at once on
// the chart engine's frame threads before the drawing takes them in list order, and kept for the
// next pass over the same view, workspace and cells.

#include <atomic>
#include <exception>
#include <utility>
#include <vector>

#include "aio/AioPassCounts.h"
#include "aio/NavtorAIOLayerRenderer.h"
#include "outside/chartengine/store/FrameThreads.h"
#include "platform/threads/PartPool.h"

namespace navtor {

using namespace sdk;

namespace {

// The fewest notices worth the frame threads.
constexpr size_t kLeastSharedNotices = 4;

}  // namespace

NavtorAIOLayerRenderer::NoticeOutline NavtorAIOLayerRenderer::outlineOf(const gdb::IFeatureSP& feature, const GeoCanvas* canvas,
                                                                        const ClipRect& clip, const geometry::GeometryPathFactorySP& factory)
{
    NoticeOutline outline;
    outline.result = SDK_E_INTERNAL;
    CountOutlineCut();
    try {
        if (SDKFailed(feature->GetClassCode(&outline.classCode))) return outline;  // "Failed to obtain feature class code"
        if (outline.classCode == kClassCoverage) {
            outline.result = SDK_OK;
            return outline;
        }
        if (SDKFailed(feature->GetObjectID(&outline.id))) return outline;  // "Failed to obtain AIO feature OID"
        bool namesCells = false;
        std::set<std::u16string> affected;
        if (SDKFailed(FindAffectedEncDatasets(feature, namesCells, affected)))
            return outline;  // "Failed to find ENC dataset, affected by AIO feature"
        if (namesCells && affected.empty()) {  // none of its cells is shown
            outline.result = SDK_OK;
            return outline;
        }
        geometry::GeometryPathSP clipPath;
        if (SDKFailed(GetFeatureClipPath(affected, canvas, clip, factory, clipPath)))
            return outline;  // "Failed to obtain clipping path for AIO feature"
        geometry::GeometryPathSP path;
        if (SDKFailed(GetFeatureGeometryPath(feature, factory, canvas->context, path)))
            return outline;  // "Failed to obtain geometry path of AIO feature"
        if (path && clipPath) {
            SDKRefPtr<geometry::I2DGeometryPathTransform> transform;
            if (SDKFailed(QueryAs(path.get(), transform)) || !transform) return outline;
            geometry::GeometryPathSP cut;
            if (SDKFailed(transform->Combine(clipPath.get(), kIdentityMatrix, geometry::kCombineIntersection, cut.put())) || !cut)
                return outline;  // "Failed to clip AIO feature geometry by datasets boundaries"
            path = cut;
        }
        outline.path = path;
        outline.result = SDK_OK;
        return outline;
    } catch (const std::exception&) {
        outline.path.reset();
        return outline;
    }
}

void NavtorAIOLayerRenderer::prepareOutlines(const std::vector<gdb::IFeatureSP>& features, const GeoCanvas* canvas, const ClipRect& clip,
                                             const geometry::GeometryPathFactorySP& factory)
{
    mOutlines.clear();
    if (!mPassOutlinesKey || !mKeptOutlines || !(mKeptOutlines->key == *mPassOutlinesKey)) mKeptOutlines.reset();
    // The notices without a kept outline.
    std::vector<gdb::IFeatureSP> cut;
    for (const gdb::IFeatureSP& feature : features) {
        gdb::ObjectID id;
        if (mKeptOutlines && feature && !SDKFailed(feature->GetObjectID(&id)))
            if (const auto kept = mKeptOutlines->byNotice.find({id.first, id.second}); kept != mKeptOutlines->byNotice.end()) {
                mOutlines.emplace(feature.get(), kept->second);
                continue;
            }
        cut.push_back(feature);
    }
    if (cut.empty() || !canvas || !canvas->context.dc || !factory) return;
    korvan::threads::PartPool& pool = ce::store::frameThreads();
    if (pool.threads() < 2 || cut.size() < kLeastSharedNotices) {
        for (const gdb::IFeatureSP& feature : cut)
            if (feature) mOutlines.emplace(feature.get(), outlineOf(feature, canvas, clip, factory));
        return;
    }
    // What the notices share, made here once: the picture's rectangle, the cells' outlines and
    // the data sets' coverages. The threads below then only read these caches.
    geometry::GeometryPathSP shared;
    if (SDKFailed(GetClipRectanglePath(clip, factory, shared))) return;
    for (const auto& [name, cell] : mVisibleAvcsDatasets)
        if (SDKFailed(GetEncDatasetBoundsPath(name, canvas, factory, shared))) return;
    for (const gdb::IFeatureSP& feature : cut)
        if (!feature || SDKFailed(GetAioDatasetPath(feature, factory, canvas->context, shared))) return;
    std::vector<NoticeOutline> outlines(cut.size());
    std::atomic<size_t> next{0};
    pool.run(pool.threads(), [&](size_t) {
        for (size_t i = next.fetch_add(1, std::memory_order_relaxed); i < cut.size(); i = next.fetch_add(1, std::memory_order_relaxed))
            outlines[i] = outlineOf(cut[i], canvas, clip, factory);
    });
    for (size_t i = 0; i < cut.size(); ++i) mOutlines.emplace(cut[i].get(), std::move(outlines[i]));
}

void NavtorAIOLayerRenderer::keepOutlines()
{
    if (!mPassOutlinesKey) {
        mKeptOutlines.reset();
        return;
    }
    KeptOutlines kept{*mPassOutlinesKey, {}};
    // Only what was worked out whole: a notice whose outline failed, or of the coverage class
    // (no identity read), is worked out again.
    for (const auto& [feature, outline] : mOutlines)
        if (!SDKFailed(outline.result) && !(outline.id == gdb::kNullObjectID)) kept.byNotice.emplace(std::pair(outline.id.first, outline.id.second), outline);
    mKeptOutlines = std::move(kept);
}

}  // namespace navtor
