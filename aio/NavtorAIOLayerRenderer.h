#pragma once
// The area renderer of the Admiralty Information Overlay: draws the notices of the AIO
// workspace that lie in the chart view's picture, cut to the ENC cells they name that the view
// shows, in the style of their class, with the selection mark over the highlighted notice; and
// keeps what its last completed pass drew for the text renderer and for picking.
//
// Threads: Render runs on the chart view's drawing thread; the other operations the view calls
// run on the main thread. mLock guards the reference count, the highlighted notice and the
// rendered-features map (readers take a copy under it); the seven layer-group flags are single
// bytes written without it and read by the next pass. Everything the pass makes (graphic
// context, factories, per-pass caches, the kept texture, the selection brush) is the drawing
// thread's alone.
//
// Every operation answers by toolkit result code and lets no exception out.

#include <QPainter>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "aio/AioPassKey.h"
#include "aio/AioPicture.h"
#include "aio/CritSection.h"
#include "aio/NavtorAIOManager.h"
#include "aio/NoticeLabels.h"
#include "aio/NoticeLayer.h"
#include "chartview/AioLayers.h"
#include "outside/chartengine/draw/GeoInfo.h"
#include "outside/charttoolkit/Features.h"
#include "outside/charttoolkit/Geometry.h"
#include "outside/charttoolkit/Graphics.h"
#include "outside/charttoolkit/Scene.h"
#include "outside/charttoolkit/Workspace.h"

namespace korvan::chartview {
class MapView;
}

namespace navtor {

using IAIOLayerRenderer = korvan::chartview::AioLayerRenderer;
using GeoCanvas = korvan::chartview::AioCanvas;

// The notice classes and the attributes the renderers read.
inline constexpr int32_t kClassNoInformation = 21384;
inline constexpr int32_t kClassTemporary = 21385;
inline constexpr int32_t kClassPreliminary = 21386;
inline constexpr int32_t kClassCoverage = 302;
inline constexpr int32_t kAttributeObjectName = 116;  // OBJNAM
inline constexpr int32_t kAttributeEncAffected = 22284;  // ENCAFF

struct OIDLessCompare {
    bool operator()(const sdk::gdb::ObjectID& a, const sdk::gdb::ObjectID& b) const
    {
        return a.first < b.first || (a.first == b.first && a.second < b.second);
    }
};

// One drawn notice: its class, the feature and its outline in render-target pixels as drawn.
struct RenderedFeature {
    int32_t classCode = 0;
    sdk::gdb::IFeatureSP feature;
    sdk::geometry::GeometryPathSP path;
};
using RenderedFeatures = std::map<sdk::gdb::ObjectID, RenderedFeature, OIDLessCompare>;

// One ENC cell of an AVCS database that the picture shows.
struct AVCSDatasetInfo {
    std::shared_ptr<ce::Database> databaseId;  // the database that holds it, as the picture lists it
    sdk::geometry::GeometryPathSP boundsPath;  // built on demand within the pass
    const ce::GeoInfo* geoInfo = nullptr;      // the picture's, for the pass only
    ce::GeoId datasetGuid;
};
// By the cell's 8-character name.
using VisibleAvcsDatasets = std::map<std::u16string, AVCSDatasetInfo>;

// The canvas clip rectangle in device pixels of the picture: left, top, right, bottom.
struct ClipRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// A catalogue entry's property as text (type 1: empty; 14: its text) or as a 32-bit number (the
// number types, floats cut toward zero); SDK_E_ARGUMENT without an entry, the read's own code
// when it did not answer 0, SDK_E_CANNOT_PERFORM for another type. `out` is written on success
// only.
sdk::SDKResult GetCatalogEntryText(const sdk::gdb::ICatalogEntrySP& entry, int32_t property, std::string& out);
sdk::SDKResult GetCatalogEntryInt32(const sdk::gdb::ICatalogEntrySP& entry, int32_t property, int32_t& out);
// The wide text of a feature's attribute of type 14 (empty for one without text); none for any
// other type or a failed read.
std::optional<std::u16string> TextAttribute(const sdk::gdb::IFeatureSP& feature, int32_t code);

class NavtorAIOLayerRenderer;
using NavtorAIOLayerRendererSP = sdk::SDKRefPtr<NavtorAIOLayerRenderer>;

class NavtorAIOLayerRenderer : public korvan::chartview::AioAreaRenderer {
public:
    explicit NavtorAIOLayerRenderer(NavtorAIOManagerSP manager);

    int32_t AddRef() override;
    int32_t Release() override;
    // "IAIOLayerRenderer" and "ISDKComponent" (all 48 bytes compared); SDK_E_INTERNAL for a null
    // or filled out pointer.
    sdk::SDKResult QueryInterface(const sdk::InterfaceId& id, void** out) override;

    // The draw pass into the picture `dc` paints; the picture changes only when the whole pass
    // succeeded. 0 also with nothing to draw.
    sdk::SDKResult Render(const GeoCanvas* canvas, QPainter* dc) override;
    sdk::SDKResult SetLayerGroupVisibility(const uint8_t* temporary, const uint8_t* preliminary, const uint8_t* epPreliminary,
                                           const uint8_t* noInformation, const uint8_t* areas, const uint8_t* areaFill,
                                           const uint8_t* texts) override;
    virtual int32_t GetTextsVisible();
    // Whether the view shows the overlay; a change is taken as a change of the renderer's state.
    sdk::SDKResult SetOverlayShown(const bool* shown) override;
    // How many times the highlighted notice, the layer groups or the overlay's showing were set
    // since the renderer was made: a pass that saw the same number saw the same state.
    virtual uint64_t GetStateChanges();
    sdk::SDKResult ReadDataSets(korvan::chartview::AioDataSetTable* table) override;
    // Also hands the notices found to the labels' worker, which lays their labels out while the
    // chart is drawn.
    sdk::SDKResult NoticesInView(const GeoCanvas* canvas, bool* any) override;
    // The labels of the notices, laid out ahead and kept, for the text renderer's passes.
    virtual NoticeLabels& Labels();
    sdk::SDKResult HighlightFeature(const sdk::gdb::ObjectID* id) override;
    sdk::SDKResult ClearHighlight() override;
    virtual sdk::SDKResult GetHighlightedFeature(sdk::gdb::ObjectID& out);
    virtual sdk::SDKResult GetRenderedFeatures(RenderedFeatures& out);
    // The same, with the number of the pass that drew it (0: none): a pass that hands back what
    // an earlier one drew publishes that pass's number again.
    virtual sdk::SDKResult GetRenderedFeaturesAndPublication(RenderedFeatures& out, uint64_t& publication);
    // ---- Picking and centring (main thread) ----
    // The features of the last completed pass in ascending id order; 0, SDK_E_INTERNAL.
    sdk::SDKResult ListRenderedFeatures(std::vector<sdk::gdb::IFeatureSP>& out) override;
    // Of those, the ones whose recorded outline holds `point` (no tolerance); SDK_E_INTERNAL when
    // an outline could not be tested (what was found before it stays in `out`).
    sdk::SDKResult PickFeatures(const QPoint* point, std::vector<sdk::gdb::IFeatureSP>& out) override;
    // The view centred on the mean of the notice's envelope corners. 0 (also with no AIO
    // database installed, the view left alone); SDK_E_INTERNAL, also when the view refused the
    // centre (not ready, or already there); SDK_E_NOT_INITIALISED without a portrayal manager;
    // SDK_E_NOT_FOUND for no such notice.
    virtual sdk::SDKResult CenterViewOnFeature(const sdk::gdb::ObjectID* id, korvan::chartview::MapView* view);
    virtual ~NavtorAIOLayerRenderer();

    // ---- The draw pass ----
    virtual sdk::SDKResult CreateBitmapRenderTarget(const sdk::SizeU& size, const uint32_t* stride, const void* pixels,
                                                    sdk::gfx::RenderTargetSP& target, sdk::vis::scene::ITextureSP& texture);
    virtual sdk::SDKResult GetGeometryPathFactory(sdk::geometry::GeometryPathFactorySP& out);
    virtual sdk::SDKResult GetRenderTargetFactory(sdk::gfx::RenderTargetFactorySP& out);
    virtual sdk::SDKResult GetGraphicContext(sdk::vis::scene::IGraphicContextSP& out);
    // 0 drawn; 2 nothing to draw; SDK_E_POINTER a missing argument; SDK_E_INTERNAL a failure.
    virtual sdk::SDKResult RenderToTarget(const sdk::SDKRefPtr<sdk::gdb::IWorkspace>& workspace,
                                          const sdk::vis::scene::IGraphicContextSP& context, const sdk::gfx::RenderTargetSP& target,
                                          const sdk::gfx::RenderTargetFactorySP& targetFactory,
                                          const sdk::geometry::GeometryPathFactorySP& pathFactory, const GeoCanvas* canvas,
                                          const QPointF& origin);
    // The notices of the shown layer groups in the picture's area.
    virtual sdk::SDKResult QueryViewFeatures(const sdk::SDKRefPtr<sdk::gdb::IWorkspace>& workspace, const ce::Projection* projection,
                                             const ce::Viewport* viewport, const QRect* sceneRect,
                                             std::vector<sdk::gdb::IFeatureSP>& out);
    virtual sdk::SDKResult CollectVisibleAvcsDatasets(const ce::GeoInfo* geoInfo, VisibleAvcsDatasets& out);
    virtual sdk::SDKResult RenderFeature(const sdk::gdb::IFeatureSP& feature, const GeoCanvas* canvas, const ClipRect& clip,
                                         const sdk::gfx::RenderTargetSP& target, const sdk::gfx::RenderTargetFactorySP& targetFactory,
                                         const sdk::geometry::GeometryPathFactorySP& pathFactory, RenderedFeatures& drawn,
                                         const sdk::gdb::ObjectID& highlighted);
    virtual sdk::SDKResult RenderSelectionMark(const sdk::gdb::ObjectID& highlighted, const sdk::vis::scene::IGraphicContextSP& context,
                                               const sdk::gfx::RenderTargetSP& target,
                                               const sdk::gfx::RenderTargetFactorySP& targetFactory, const RenderedFeatures& drawn);
    // ---- Cutting to the ENC cells ----
    virtual sdk::SDKResult FindAffectedEncDatasets(const sdk::gdb::IFeatureSP& feature, bool& hasText,
                                                   std::set<std::u16string>& affected);
    virtual sdk::SDKResult GetFeatureClipPath(const std::set<std::u16string>& affected, const GeoCanvas* canvas, const ClipRect& clip,
                                              const sdk::geometry::GeometryPathFactorySP& factory,
                                              sdk::geometry::GeometryPathSP& out);
    virtual sdk::SDKResult GetEncDatasetBoundsPath(const std::u16string& name, const GeoCanvas* canvas,
                                                   const sdk::geometry::GeometryPathFactorySP& factory,
                                                   sdk::geometry::GeometryPathSP& out);
    virtual sdk::SDKResult GetClipRectanglePath(const ClipRect& clip, const sdk::geometry::GeometryPathFactorySP& factory,
                                                sdk::geometry::GeometryPathSP& out);
    // ---- Screen paths ----
    virtual sdk::SDKResult GetFeatureGeometryPath(const sdk::gdb::IFeatureSP& feature, const sdk::geometry::GeometryPathFactorySP& factory,
                                                  const ce::DrawContext& context, sdk::geometry::GeometryPathSP& out);
    virtual sdk::SDKResult GetAioDatasetPath(const sdk::gdb::IFeatureSP& feature, const sdk::geometry::GeometryPathFactorySP& factory,
                                             const ce::DrawContext& context, sdk::geometry::GeometryPathSP& out);
    virtual sdk::SDKResult CrackGeometry(const sdk::geometry::IGeometrySP& geometry, const int32_t* type,
                                         std::vector<sdk::GeoIntPoint>& points, std::vector<uint32_t>& parts);
    virtual sdk::SDKResult CrackCurves(const sdk::geometry::IGeometrySP& geometry, std::vector<sdk::GeoIntPoint>& points,
                                       std::vector<uint32_t>& parts);
    virtual sdk::SDKResult CrackPointCollection(const sdk::geometry::IGeometrySP& geometry, std::vector<sdk::GeoIntPoint>& points,
                                                std::vector<uint32_t>& parts);
    // ---- State ----
    virtual sdk::SDKResult ClearRenderedFeatures();
    virtual sdk::SDKResult SetRenderedFeatures(const RenderedFeatures& drawn);
    virtual sdk::SDKResult GetSelectionPatternBrush(const sdk::vis::scene::IGraphicContextSP& context,
                                                    const sdk::gfx::RenderTargetSP& target, sdk::gfx::RenderTargetBrushSP& out);

private:
    // What of the renderer's state a pass draws from: the seven layer groups in the inspector's
    // order and the highlighted notice.
    struct ShownState {
        std::array<bool, 7> groups{};
        sdk::gdb::ObjectID highlighted;
        friend bool operator==(const ShownState&, const ShownState&) = default;
    };
    ShownState shownState();
    // What a pass draws from besides the workspace's notices. None when a part cannot be read:
    // that pass is not kept.
    struct AreaPassKey {
        ViewKey view;
        NavtorAIOManager::PortrayalState portrayal;
        uint64_t opening = 0;
        ShownState shown;
        CellsInView cells;
        friend bool operator==(const AreaPassKey&, const AreaPassKey&) = default;
    };
    std::optional<AreaPassKey> passKeyOf(uint64_t opening, const ShownState& shown, const GeoCanvas& canvas, const QPainter& dc,
                                         const QImage& picture);
    // The notices of the shown layer groups in the view of `context`, asked of the workspace
    // only when the view, the workspace or the state differ from the last asking.
    sdk::SDKResult noticesOfView(const sdk::SDKRefPtr<sdk::gdb::IWorkspace>& workspace, uint64_t opening, const ce::DrawContext& context,
                                 std::vector<sdk::gdb::IFeatureSP>& out);
    void publish(const RenderedFeatures& drawn, uint64_t publication);
    // A notice's outline on the picture as the pass draws it: cut to the ENC cells it names that
    // the picture shows, to the picture and to the coverage of its AIO data set. No path and a
    // result of 0: not drawn (the coverage class, none of its cells shown, no geometry, nothing
    // left of it).
    struct NoticeOutline {
        sdk::SDKResult result = sdk::SDK_OK;
        int32_t classCode = 0;
        sdk::gdb::ObjectID id;
        sdk::geometry::GeometryPathSP path;
    };
    NoticeOutline outlineOf(const sdk::gdb::IFeatureSP& feature, const GeoCanvas* canvas, const ClipRect& clip,
                            const sdk::geometry::GeometryPathFactorySP& factory);
    // The outlines of a pass's notices into mOutlines: those kept of the last pass over the same
    // (mKeptOutlines), the others worked out at once on the chart engine's frame threads once
    // every path the notices share is made, or one by one for a few notices; none when a shared
    // path cannot be made (each notice's drawing then works its own out, and meets the failure
    // where it belongs).
    void prepareOutlines(const std::vector<sdk::gdb::IFeatureSP>& features, const GeoCanvas* canvas, const ClipRect& clip,
                         const sdk::geometry::GeometryPathFactorySP& factory);
    // Keeps the outlines a completed pass worked out ahead (mOutlines) for the next pass of its
    // key (mPassOutlinesKey), or forgets them without a key.
    void keepOutlines();
    // The path of points already in render-target pixels, figures closed or open.
    sdk::SDKResult buildPath(const sdk::geometry::GeometryPathFactorySP& factory, const std::vector<sdk::PointF2D>& points,
                             const std::vector<uint32_t>& parts, bool closed, sdk::geometry::GeometryPathSP& out);
    // A geometry's points as render-target pixels of the pass.
    sdk::SDKResult screenPoints(const sdk::geometry::IGeometrySP& geometry, const ce::DrawContext& context,
                                std::vector<sdk::PointF2D>& points, std::vector<uint32_t>& parts, int32_t& type);

    const std::u16string mEpMarker = u"(EP)";
    const int32_t mSelectionColourToken = 8;  // CHMGD
    const int32_t mSelectionPatternSize = 7;  // pixels
    const sdk::gfx::StrokeStyleProperties mSelectionStrokeStyle{0, 0, 0, 0, 0, 10.0f, 0.0f};
    const float mSelectionLineWidth = 1.0f;
    sorna::util::CritSection mLock;
    int32_t mRefCount = 0;
    NavtorAIOManagerSP mManager;
    sdk::vis::scene::IGraphicContextSP mGraphicContext;
    KeptPictureTexture mPictureTexture;  // the texture the notices are drawn on, kept for the next pass
    sdk::geometry::GeometryPathFactorySP mGeometryPathFactory;
    sdk::gfx::RenderTargetFactorySP mRenderTargetFactory;
    sdk::gdb::ObjectID mHighlightedOid = sdk::gdb::kNullObjectID;
    VisibleAvcsDatasets mVisibleAvcsDatasets;
    // The notices in view as the pass's first query found them, for RenderToTarget of that pass.
    std::optional<std::vector<sdk::gdb::IFeatureSP>> mQueriedInView;
    sdk::geometry::GeometryPathSP mClipRectPath;
    std::map<uint32_t, sdk::geometry::GeometryPathSP> mAioDatasetPaths;
    std::unordered_map<const sdk::gdb::IFeature*, NoticeOutline> mOutlines;  // of the pass's notices, worked out ahead
    // The outlines worked out ahead by the last completed pass, by notice, with what they were
    // cut from: the view, the workspace's opening and the cells in view. A pass over the same (the
    // layer groups, the highlight or the portrayal set anew over an unchanged view) takes them
    // instead of cutting the notices again; any other forgets them.
    struct OutlinesKey {
        ViewKey view;
        uint64_t opening = 0;
        CellsInView cells;
        friend bool operator==(const OutlinesKey&, const OutlinesKey&) = default;
    };
    struct KeptOutlines {
        OutlinesKey key;
        std::map<std::pair<uint32_t, uint32_t>, NoticeOutline> byNotice;  // by ObjectID
    };
    std::optional<OutlinesKey> mPassOutlinesKey;  // of the pass that runs; none: not known, nothing kept
    std::optional<KeptOutlines> mKeptOutlines;
    // The visual objects of the styles a pass drew with, by command, with the catalogue and the
    // symbolizer that made them; forgotten when the pass ends.
    struct PassVisuals {
        sdk::vis::sdl::ISymbolSetCatalogSP catalog;
        sdk::vis::sdl::ISymbolizerSP symbolizer;
        std::map<std::u16string_view, sdk::vis::sdl::IVisualObjectSP> made;
    };
    PassVisuals mPassVisuals;
    sdk::ColorF mSelectionBrushColour{};
    sdk::gfx::RenderTargetBrushSP mSelectionBrush;
    RenderedFeatures mRenderedFeatures;
    uint64_t mRenderedPublication = 0;  // the number of the pass that drew mRenderedFeatures
    uint64_t mPublications = 0;
    std::atomic<uint64_t> mStateChanges{0};
    // The last completed pass that drew notices: what it drew from, what it drew and its
    // drawing, put over the chart picture of every pass of its key.
    struct KeptPass {
        AreaPassKey key;
        RenderedFeatures drawn;
        uint64_t publication = 0;
        NoticeLayer layer;
    };
    std::optional<KeptPass> mKeptPass;
    // The notices of the last view asked for, under mQueryLock.
    struct QueryKey {
        uint64_t opening = 0;
        std::array<bool, 7> groups{};
        ce::ProjectionInit projection;
        QSize screen;
        double rotationDeg = 0;
        QRect sceneRect;
        friend bool operator==(const QueryKey&, const QueryKey&) = default;
    };
    std::mutex mQueryLock;
    std::optional<QueryKey> mQueried;
    std::vector<sdk::gdb::IFeatureSP> mQueriedFeatures;
    std::atomic<bool> mShowTemporary{true};
    std::atomic<bool> mShowPreliminary{true};
    std::atomic<bool> mShowEpPreliminary{true};
    std::atomic<bool> mShowNoInformation{true};
    std::atomic<bool> mShowAreas{true};
    std::atomic<bool> mShowAreaFill{true};
    std::atomic<bool> mShowTexts{true};
    NoticeLabels mLabels{mManager};
};

}  // namespace navtor
