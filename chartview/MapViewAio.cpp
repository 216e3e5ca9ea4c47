// The view's link to the Admiralty Information Overlay: the renderers its layer manager makes,
// attached on the main view while the toolkit is configured, drawn into each chart picture on
// the drawing thread; and the AIO data sets found by name in the chart databases.

#include <QString>

#include "chartsupport/ChartDatabaseNames.h"
#include "chartview/DataSetCoverage.h"
#include "chartview/MapView.h"
#include "outside/chartengine/store/DataSet.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::chartview {

namespace {

constexpr uint32_t kAioScaleRange = 100000000;
constexpr int32_t kKindChart = 0, kKindChartOther = 189;

}  // namespace

void MapView::AttachAioLayers()
{
    bool attached = false, made = false;
    sdk::SDKRefPtr<AioAreaRenderer> areas;
    sdk::SDKRefPtr<AioLayerRenderer> texts;
    AioDataSetTable sets;
    try {
        if (viewinggroups::AioSdkVersion > 0 && aioManager_ && viewKind_ == kMainView) {
            const sdk::SDKResult result = aioManager_->CreateRenderers(areas, texts);
            made = attached = !sdk::SDKFailed(result) && areas && texts;
            if (!attached) trace("AttachAioLayers", "the AIO layers were not attached: " + std::to_string(result));
            if (attached && sdk::SDKFailed(areas->ReadDataSets(&sets))) {
                trace("AttachAioLayers", "the AIO data sets could not be read");
                attached = false;
            }
        }
    } catch (const std::exception& e) {
        // The overlay stays as it was: its renderers, its table and both flags.
        trace("AttachAioLayers", e.what());
        return;
    }
    {
        std::lock_guard g(aioDrawLock_);
        {
            // A pair that came stays with the view, whether or not the layers could be attached.
            std::lock_guard copies(aioRenderersLock_);
            if (areas) aioAreas_ = std::move(areas);
            if (texts) aioTexts_ = std::move(texts);
        }
        aioDataSets_ = attached ? std::move(sets) : AioDataSetTable{};
        aioAttached_ = attached;
    }
    // Without renderers the overlay is off until layer 80 is switched on again; renderers whose
    // data sets could not be read keep the switch.
    if (!made) SetAioShown(false);
}

void MapView::DetachAioLayers()
{
    // A drawing in the AIO layers ends before the table goes. The overlay is off until its
    // stored choice is applied again after the new data are attached.
    {
        std::lock_guard g(aioDrawLock_);
        aioDataSets_.clear();
        aioAttached_ = false;
    }
    SetAioShown(false);
}

void MapView::DrawAioLayer(AioLayer layer, QPainter& dc, const AioCanvas& canvas)
{
    std::lock_guard g(aioDrawLock_);
    if (!aioAttached_) return;
    AioLayerRenderer* renderer = layer == AioLayer::Areas ? static_cast<AioLayerRenderer*>(aioAreas_.get()) : aioTexts_.get();
    if (!renderer) return;
    // A failed layer leaves the picture as it was.
    if (const sdk::SDKResult drawn = renderer->Render(&canvas, &dc); sdk::SDKFailed(drawn))
        trace("DrawAioLayer", std::string(layer == AioLayer::Areas ? "the AIO areas" : "the AIO texts") + " were not drawn: " +
                                  std::to_string(drawn));
}

void MapView::SetAioShown(bool shown)
{
    if (shown == aioShown_) return;
    aioShown_ = shown;
    if (const sdk::SDKRefPtr<AioAreaRenderer> areas = AioAreaRendererCopy()) areas->SetOverlayShown(&shown);
}

bool MapView::AioNoticesInView(const AioCanvas& canvas)
{
    std::lock_guard g(aioDrawLock_);
    if (!aioAttached_ || !aioAreas_) return false;
    bool any = true;
    aioAreas_->NoticesInView(&canvas, &any);
    return any;
}

sdk::SDKRefPtr<AioAreaRenderer> MapView::AioAreaRendererCopy()
{
    std::lock_guard g(aioRenderersLock_);
    return aioAreas_;
}

bool MapView::PickAioFeatures(QPoint at, std::vector<sdk::gdb::IFeatureSP>& features, AioFeatureId& picked)
{
    features.clear();
    picked = sdk::gdb::kNullObjectID;
    // A pass empties what the last one drew as it begins: the pick waits for a drawing of the
    // layers under way and reads what it drew.
    sdk::SDKRefPtr<AioAreaRenderer> areas;
    {
        std::lock_guard g(aioDrawLock_);
        areas = aioAreas_;
    }
    if (!areas) return false;
    std::vector<sdk::gdb::IFeatureSP> under;
    if (sdk::SDKFailed(areas->ListRenderedFeatures(features)) || sdk::SDKFailed(areas->PickFeatures(&at, under))) return false;
    if (!under.empty() && under.front() && sdk::SDKFailed(under.front()->GetObjectID(&picked))) picked = sdk::gdb::kNullObjectID;
    return true;
}

bool MapView::SetAioLayerVisibility(const std::array<bool, 7>& groups)
{
    const sdk::SDKRefPtr<AioAreaRenderer> areas = AioAreaRendererCopy();
    if (!areas) return false;
    std::array<uint8_t, 7> flags{};
    for (size_t i = 0; i < flags.size(); ++i) flags[i] = groups[i] ? 1 : 0;
    return areas->SetLayerGroupVisibility(&flags[0], &flags[1], &flags[2], &flags[3], &flags[4], &flags[5], &flags[6]) == sdk::SDK_OK;
}

void MapView::HighlightAioFeature(AioFeatureId feature)
{
    const sdk::SDKRefPtr<AioAreaRenderer> areas = AioAreaRendererCopy();
    if (!areas) return;
    areas->HighlightFeature(&feature);
    Refresh();
}

void MapView::ClearAioHighlight()
{
    const sdk::SDKRefPtr<AioAreaRenderer> areas = AioAreaRendererCopy();
    if (!areas) return;
    areas->ClearHighlight();
    Refresh();
}

uint32_t MapView::FindAioFeatures(const GeoPoint& p, const std::vector<std::string>& texts) const
{
    if (texts.empty() || !mapManager || !initialized_) return 0;
    uint32_t scale = 0;
    for (const TMapViewDatabase& d : databases_) {
        if (!chartsupport::IsS63GbOrCaesDatabase(d.name)) continue;
        for (const auto& set : dataSetsAt(d.database, p, kAioScaleRange)) {
            const ce::DataSetRecord& r = set->record();
            if (!IsInDatasetCoverage(r, p) || (r.info.kind != kKindChart && r.info.kind != kKindChartOther)) continue;
            const QString name = QString::fromUtf8(r.info.name, int(strnlen(r.info.name, sizeof r.info.name)));
            for (const std::string& text : texts)
                if (name.contains(QString::fromStdString(text), Qt::CaseInsensitive)) {
                    scale = uint32_t(r.info.compilationScale);
                    break;
                }
        }
    }
    return scale;
}

}  // namespace korvan::chartview
