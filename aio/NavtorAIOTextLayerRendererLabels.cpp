// The text renderer's labels of a pass: those laid out before, or ahead of the pass while the
// chart was drawn (the area renderer's NoticeLabels), the others made at once on the chart
// engine's frame threads, before they are drawn in map order.

#include <atomic>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "aio/NavtorAIOTextLayerRenderer.h"
#include "aio/NoticeLabels.h"
#include "outside/chartengine/store/FrameThreads.h"
#include "platform/threads/PartPool.h"

namespace navtor {

using namespace sdk;

namespace {

// The fewest labels to lay out worth the frame threads.
constexpr size_t kLeastSharedLabels = 4;

}  // namespace

void NavtorAIOTextLayerRenderer::prepareLabels(const RenderedFeatures& drawn, const gfx::RenderTargetSP& target, bool texts,
                                               const gdb::ObjectID& highlighted)
{
    mPreparedLabels.clear();
    if (!target || !mAreaRenderer) return;
    NoticeLabels& labels = mAreaRenderer->Labels();
    // The worker's labels in, whatever this pass finds.
    const std::optional<LabelSource> source = labels.sourceNow();
    labels.settle(source);
    float dotsPerInch = 0;
    if (!source || SDKFailed(target->GetResolution(&dotsPerInch))) return;
    // The labels of the pass: those laid out before taken as they are, the others with their names.
    struct Label {
        const RenderedFeature* feature;
        LabelKey key;
    };
    std::vector<Label> toMake;
    for (const auto& [id, feature] : drawn) {
        if ((!texts && id != highlighted) || !feature.feature) continue;
        std::optional<std::u16string> name = TextAttribute(feature.feature, kAttributeObjectName);
        if (!name || name->empty()) continue;
        LabelKey key{std::move(*name), LabelScale(id == highlighted), dotsPerInch};
        if (vis::sdl::IVisualObjectSP kept = labels.kept(key))
            mPreparedLabels.emplace(feature.feature.get(), PreparedLabel{key.scale, std::move(kept)});
        else
            toMake.push_back({&feature, std::move(key)});
    }
    if (toMake.empty()) return;
    std::vector<vis::sdl::IVisualObjectSP> made(toMake.size());
    // A label that cannot be made here is made, and fails, where it is drawn.
    const auto make = [&](size_t i) {
        try {
            const LabelKey& key = toMake[i].key;
            if (SDKFailed(MakeLabel(source->catalog, source->symbolizer, source->symbol, key.text, key.scale, target, made[i]))) made[i].reset();
        } catch (const std::exception&) {
            made[i].reset();
        }
    };
    korvan::threads::PartPool& pool = ce::store::frameThreads();
    if (pool.threads() < 2 || toMake.size() < kLeastSharedLabels) {
        for (size_t i = 0; i < toMake.size(); ++i) make(i);
    } else {
        std::atomic<size_t> next{0};
        pool.run(pool.threads(), [&](size_t) {
            for (size_t i = next.fetch_add(1, std::memory_order_relaxed); i < toMake.size(); i = next.fetch_add(1, std::memory_order_relaxed))
                make(i);
        });
    }
    std::vector<std::pair<LabelKey, vis::sdl::IVisualObjectSP>> keep;
    keep.reserve(toMake.size());
    for (size_t i = 0; i < toMake.size(); ++i) {
        if (!made[i]) continue;
        mPreparedLabels.emplace(toMake[i].feature->feature.get(), PreparedLabel{toMake[i].key.scale, made[i]});
        keep.emplace_back(std::move(toMake[i].key), std::move(made[i]));
    }
    labels.keep(std::move(keep));
}

}  // namespace navtor
