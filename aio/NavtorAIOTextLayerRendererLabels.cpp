// The text renderer's labels: the label symbol of the AIO symbol set, a label's visual object
// (which lays the label out), and a pass's labels, kept from the passes before or made at once on
// the chart engine's frame threads, before they are drawn in map order.

#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "aio/AioPassCounts.h"
#include "aio/NavtorAIOTextLayerRenderer.h"
#include "outside/chartengine/store/FrameThreads.h"
#include "platform/threads/PartPool.h"

namespace navtor {

using namespace sdk;

namespace {

// The fewest labels to lay out worth the frame threads.
constexpr size_t kLeastSharedLabels = 4;
// The most labels kept laid out: those of two views of 500 notices. A label's outline with its
// halo takes some 50-130 kB; the toolkit keeps the same outlines for its own drawing.
constexpr size_t kMostKeptLabels = 1024;

}  // namespace

size_t NavtorAIOTextLayerRenderer::LabelKeyHash::operator()(const LabelKey& key) const
{
    return std::hash<std::u16string>{}(key.text) ^ (std::hash<float>{}(key.scale) * 31u) ^ (std::hash<float>{}(key.dotsPerInch) * 1009u);
}

SDKResult NavtorAIOTextLayerRenderer::labelSymbolOf(const vis::sdl::ISymbolSetCatalogSP& catalog, LabelSymbol& out)
{
    out = {};
    if (!catalog || !mManager) return SDK_E_POINTER;
    std::u16string setName;
    if (SDKFailed(mManager->GetSymbolSetName(mSymbolization, setName)) || setName.empty())
        return SDK_E_INTERNAL;  // "Failed to obtain symbolization name from AIO manager"
    uint16_t setId = 0;
    if (SDKFailed(catalog->GetSymbolSetID(setName, &setId)) || setId == 0) return SDK_E_INTERNAL;  // "Failed to obtain symbol set ID by name"
    if (SDKFailed(catalog->GetSymbolID(setId, mSymbolName, &out.symbol)) || out.symbol == 0)
        return SDK_E_INTERNAL;  // "Failed to obtain symbol ID by name"
    if (SDKFailed(catalog->GetParameterID(out.symbol, mTextParameterName, &out.text)) || out.text == 0)
        return SDK_E_INTERNAL;  // "Failed to obtain SDL symbol parameter ID by name"
    return SDK_OK;
}

SDKResult NavtorAIOTextLayerRenderer::labelOf(const vis::sdl::ISymbolSetCatalogSP& catalog, const vis::sdl::ISymbolizerSP& symbolizer,
                                              const LabelSymbol& symbol, const std::u16string& name, float scale,
                                              const gfx::RenderTargetSP& target, vis::sdl::IVisualObjectSP& out)
{
    out.reset();
    if (!catalog || !symbolizer || !target) return SDK_E_POINTER;
    CountLabelLaidOut();
    SDKRefPtr<vis::sdl::ISDLScript> script;
    if (SDKFailed(catalog->CreateScript(script.put())) || !script) return SDK_E_INTERNAL;  // "Failed to create new SDL script"
    SDKRefPtr<vis::sdl::ISDLParametersCollection> parameters;
    if (SDKFailed(script->CreateParameters(parameters.put())) || !parameters) return SDK_E_INTERNAL;  // "... script parameters"
    if (SDKFailed(parameters->AddParameter(symbol.text, SDKAnyInitString(name)))) return SDK_E_INTERNAL;  // "Failed to add SDL script parameter"
    SDKRefPtr<base::ISDKStream> stream;
    if (SDKFailed(parameters->Serialize(stream.put())) || !stream) return SDK_E_INTERNAL;  // "Failed to serialize SDL script parameters"
    if (SDKFailed(symbolizer->CreateVisualObject(symbol.symbol, target.get(), scale, stream.get(), out.put())) || !out)
        return SDK_E_INTERNAL;  // "Failed to create visual object for AIO feature text"
    return SDK_OK;
}

void NavtorAIOTextLayerRenderer::prepareLabels(const RenderedFeatures& drawn, const gfx::RenderTargetSP& target, bool texts,
                                               const gdb::ObjectID& highlighted)
{
    mPreparedLabels.clear();
    if (!target || !mManager) return;
    float dotsPerInch = 0;
    if (SDKFailed(target->GetResolution(&dotsPerInch))) return;
    vis::sdl::ISymbolSetCatalogSP catalog;
    vis::sdl::ISymbolizerSP symbolizer;
    NavtorAIOManager::PortrayalState portrayal;
    if (SDKFailed(mManager->GetSymbolSetCatalog(catalog)) || !catalog || SDKFailed(mManager->GetSymbolizer(symbolizer)) || !symbolizer ||
        SDKFailed(mManager->GetPortrayalState(portrayal)))
        return;
    if (mLaidOut.catalog.get() != catalog.get() || mLaidOut.symbolizer.get() != symbolizer.get() || mLaidOut.catalogue != portrayal.catalogue) {
        mLaidOut = LaidOutLabels{catalog, symbolizer, portrayal.catalogue, {}, {}};
        if (SDKFailed(labelSymbolOf(catalog, mLaidOut.symbol))) {
            mLaidOut = LaidOutLabels{};
            return;
        }
    }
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
        LabelKey key{std::move(*name), id == highlighted ? 1.0f : 0.75f, dotsPerInch};
        if (const auto kept = mLaidOut.visuals.find(key); kept != mLaidOut.visuals.end())
            mPreparedLabels.emplace(feature.feature.get(), PreparedLabel{key.scale, kept->second});
        else
            toMake.push_back({&feature, std::move(key)});
    }
    if (toMake.empty()) return;
    std::vector<vis::sdl::IVisualObjectSP> made(toMake.size());
    // A label that cannot be made here is made, and fails, where it is drawn.
    const auto make = [&](size_t i) {
        try {
            const LabelKey& key = toMake[i].key;
            if (SDKFailed(labelOf(catalog, symbolizer, mLaidOut.symbol, key.text, key.scale, target, made[i]))) made[i].reset();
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
    if (mLaidOut.visuals.size() + toMake.size() > kMostKeptLabels) mLaidOut.visuals.clear();
    for (size_t i = 0; i < toMake.size(); ++i) {
        if (!made[i]) continue;
        mPreparedLabels.emplace(toMake[i].feature->feature.get(), PreparedLabel{toMake[i].key.scale, made[i]});
        mLaidOut.visuals.emplace(std::move(toMake[i].key), std::move(made[i]));
    }
}

}  // namespace navtor
