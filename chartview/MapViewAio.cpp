// The view's link to the Admiralty Information Overlay. The overlay's renderers belong to the
// AIO toolkit, which this program does not carry: the view attaches none and answers every
// overlay request with "no overlay"; finding AIO data sets by name reads the chart databases.

#include <QString>

#include "aio/AvcsDatabaseNames.h"
#include "chartview/DataSetCoverage.h"
#include "chartview/MapView.h"
#include "outside/chartengine/store/DataSet.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::chartview {

namespace {

constexpr uint32_t kAioScaleRange = 100000000;
constexpr int32_t kKindChart = 0, kKindChartOther = 189;

bool isAioDatabase(const std::string& name)
{
    return navtor::IsAvcsDatabase(name);
}

}  // namespace

void MapView::AttachAioLayers()
{
    // Renderers exist only with the AIO toolkit on the main view; this program has none to
    // create, so the overlay stays detached.
    aioAttached_ = false;
    aioShown_ = false;
    if (viewinggroups::AioSdkVersion > 0 && viewKind_ == kMainView)
        trace("AttachAioLayers", "no AIO layer renderer available");
}

void MapView::DetachAioLayers()
{
    aioDataSets_.clear();
    aioAttached_ = false;
    aioShown_ = false;
}

void MapView::RenderAioLayer(QPainter*, int32_t) {}

bool MapView::PickAioFeatures(QPoint, std::vector<std::pair<int32_t, int32_t>>& features, std::pair<int32_t, int32_t>& picked)
{
    features.clear();
    picked = {-1, 0};
    return false;
}

bool MapView::SetAioLayerVisibility(const std::array<bool, 7>&)
{
    return false;
}

void MapView::HighlightAioFeature(std::pair<int32_t, int32_t>) {}

void MapView::ClearAioHighlight() {}

uint32_t MapView::FindAioFeatures(const GeoPoint& p, const std::vector<std::string>& texts) const
{
    if (texts.empty() || !mapManager_ || !initialized_) return 0;
    uint32_t scale = 0;
    for (const TMapViewDatabase& d : databases_) {
        if (!isAioDatabase(d.name)) continue;
        for (const auto& set : dataSetsAt(d.database, p, kAioScaleRange)) {
            const ce::DataSetRecord& r = set->record();
            if (!inCoverage(r, p) || (r.info.kind != kKindChart && r.info.kind != kKindChartOther)) continue;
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
