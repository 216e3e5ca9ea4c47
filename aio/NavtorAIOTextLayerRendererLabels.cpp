// The text renderer's labels: the label symbol of the AIO symbol set, a label's visual object
// (which lays the label out), and a pass's labels made at once on the chart engine's frame
// threads before they are drawn in map order.

#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "aio/NavtorAIOTextLayerRenderer.h"
#include "outside/chartengine/store/FrameThreads.h"
#include "platform/threads/PartPool.h"

namespace navtor {

using namespace sdk;

namespace {

// The fewest labels to lay out worth the frame threads.
constexpr size_t kLeastSharedLabels = 4;
// The most labels remembered as laid out: more than the toolkit keeps.
constexpr size_t kMostRememberedLabels = 16384;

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
    korvan::threads::PartPool& pool = ce::store::frameThreads();
    if (pool.threads() < 2 || !target || !mManager) return;
    float dotsPerInch = 0;
    if (SDKFailed(target->GetResolution(&dotsPerInch))) return;
    // The labels never laid out before, with their names.
    struct Label {
        const RenderedFeature* feature;
        float scale;
        std::u16string name;
    };
    std::vector<Label> labelled;
    for (const auto& [id, feature] : drawn) {
        if ((!texts && id != highlighted) || !feature.feature) continue;
        std::optional<std::u16string> name = TextAttribute(feature.feature, kAttributeObjectName);
        if (!name || name->empty()) continue;
        const float scale = id == highlighted ? 1.0f : 0.75f;
        if (mLaidOutBefore.count(LabelKey{*name, scale, dotsPerInch}) == 0) labelled.push_back({&feature, scale, std::move(*name)});
    }
    if (labelled.size() < kLeastSharedLabels) return;
    vis::sdl::ISymbolSetCatalogSP catalog;
    vis::sdl::ISymbolizerSP symbolizer;
    LabelSymbol symbol;
    if (SDKFailed(mManager->GetSymbolSetCatalog(catalog)) || !catalog || SDKFailed(mManager->GetSymbolizer(symbolizer)) || !symbolizer ||
        SDKFailed(labelSymbolOf(catalog, symbol)))
        return;
    std::vector<vis::sdl::IVisualObjectSP> made(labelled.size());
    std::atomic<size_t> next{0};
    pool.run(pool.threads(), [&](size_t) {
        for (size_t i = next.fetch_add(1, std::memory_order_relaxed); i < labelled.size(); i = next.fetch_add(1, std::memory_order_relaxed)) {
            // A label that cannot be made here is made, and fails, where it is drawn.
            try {
                if (SDKFailed(labelOf(catalog, symbolizer, symbol, labelled[i].name, labelled[i].scale, target, made[i]))) made[i].reset();
            } catch (const std::exception&) {
                made[i].reset();
            }
        }
    });
    if (mLaidOutBefore.size() + labelled.size() > kMostRememberedLabels) mLaidOutBefore.clear();
    for (size_t i = 0; i < labelled.size(); ++i) {
        if (!made[i]) continue;
        mLaidOutBefore.insert(LabelKey{labelled[i].name, labelled[i].scale, dotsPerInch});
        mPreparedLabels.emplace(labelled[i].feature->feature.get(), PreparedLabel{labelled[i].scale, std::move(made[i])});
    }
}

}  // namespace navtor
