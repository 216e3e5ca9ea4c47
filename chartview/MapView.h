#pragma once
// One chart view: shows the charts of the chart engine in one window. It keeps the view's
// geometry (centre, scale, rotation, screen density) and the engine objects that project,
// query and draw, converts between window pixels and positions, answers chart queries
// (objects, lights, cells, scale levels, legend data) and draws its chart scene off screen on a
// thread of its own, which the window then only copies.
//
// Every change of the view runs between BeginUpdate and EndUpdate; the outermost EndUpdate
// marks the shown scene stale and wakes the draw thread. Operations answer with COM-style
// results or true/false and refuse until the view is initialised and its chart manager has
// marked it ready. Engine failures are traced as "<MapView::Operation> text" to the owner's
// notification function and the trace output.

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <atomic>
#include <cfloat>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "chartview/AioLayers.h"
#include "chartview/ChartViewNeeds.h"
#include "chartview/GeoDrawSink.h"
#include "chartview/EngineObject.h"
#include "chartview/MapViewTypes.h"
#include "chartview/ObjectFilter.h"
#include "chartview/PropertyTable.h"
#include "chartview/ScreenGeoConversion.h"
#include "chartview/ViewQueries.h"
#include "outside/chartengine/draw/DataBoundary.h"
#include "outside/chartengine/draw/Draw.h"
#include "outside/chartengine/draw/DisplayList.h"
#include "outside/chartengine/draw/DisplayObject.h"
#include "outside/chartengine/draw/GdiPalette.h"
#include "outside/chartengine/draw/PresentationLibrary.h"
#include "outside/chartengine/view/Projection.h"
#include "outside/chartengine/view/Query.h"
#include "outside/chartengine/view/ViewGeometry.h"
#include "outside/chartengine/view/ViewingGroupFilter.h"
#include "outside/chartengine/view/Viewport.h"
#include "platform/win/Com.h"
#include "platform/win/Sync.h"
#include "viewinggroups/ViewingGroup.h"

namespace korvan::chartview {

using korvan::win::HRESULT;

class SceneWindowHook;
class NoDataBackground;
class DangerCheckWorker;
class RouteCheck;
struct DangerCheckInputs;
struct TDangerObject;
struct TRouteCheckLeg;
struct TMapLegendData;

// Query kinds of createQueries.
enum QueryKind : int32_t { kQueryDrawing = 0, kQuerySearch = 1, kQueryDanger = 2, kQueryLights = 3 };

// The frame a scene was drawn for: a scene is current while all of these are unchanged.
struct SceneFrame {
    QSize client;
    GeoPoint centre{};
    int32_t scale = 0;
    double rotation = 0;
    int32_t pixelsPerMetreX = 0;
    int32_t scheme = 0;
    size_t databases = 0;
    friend bool operator==(const SceneFrame&, const SceneFrame&) = default;
};

// One scene cache: a picture with the frame it was drawn for and the display list of what it
// shows.
struct Scene {
    QImage image;
    SceneFrame frame;
    bool valid = false;  // holds a committed picture
    uint64_t generation = 0;  // the update it was drawn for
    bool dirty = true;   // an update since; the picture no longer matches
    std::shared_ptr<ce::DisplayList> info = std::make_shared<ce::DisplayList>();
    bool matches(const SceneFrame& f) const { return valid && !dirty && frame == f; }
};

// Owner notification: (code, value, view, value2, text). Code 3: a trace text; code 1 with
// value 1: a new picture is shown.
using MapViewLogCallback = std::function<void(int32_t code, int32_t value, class MapView* view, int32_t value2,
                                              const std::string& text)>;

inline constexpr int32_t kLogTrace = 3;
inline constexpr int32_t kLogNewScene = 1;
// The main view draws the weather layer only at scales whose denominator is above this
// (1:500 000 and smaller).
inline constexpr double kWeatherScaleFloor = 499999;

// Engine-object kinds of PutInterface (3, 4, 5, 8) and GetInterface (all).
enum InterfaceKind : int32_t {
    kInterfaceDraw = 3,
    kInterfacePresentation = 4,
    kInterfaceDisplay = 5,
    kInterfaceProjection = 8,
    kInterfaceSceneCatalogue = 13,  // the display list of the shown scene
    kInterfaceChartCatalogue = 15,  // the catalogue overlay, made on the first request
    kInterfaceDrawViewport = 17,
    kInterfaceViewport = 18,
    kInterfaceFurther23 = 23,
    kInterfaceFurther24 = 24,
};

// Options of SetOption.
enum ViewOption : int32_t { kOptionDangerWorker = 7, kOptionDangerPeriod = 9, kOptionBackgroundDrawing = 11 };

class MapView {
public:
    MapView();
    ~MapView();
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    // ---- Lifecycle ----
    bool Init(QWidget* window, int32_t viewKind, const TMapViewInitialValues* start);
    void UnInit();
    bool initialized() const { return initialized_; }
    int32_t viewKind() const { return viewKind_; }
    QWidget* window() const { return window_; }
    // The owner's callback for traces and notices; its threads call it too, so it may be
    // changed while they run.
    void SetLogCallback(MapViewLogCallback cb)
    {
        logCallback.store(cb ? std::make_shared<const MapViewLogCallback>(std::move(cb)) : nullptr);
    }
    // The chart manager that owns the view (null detaches it) and its ready mark.
    void SetMapManager(MapManagerForView* manager) { mapManager = manager; }
    void SetPresentationReady(bool ready) { presentationReady = ready; }
    void SetExtendedScaleLimit(bool on) { extendedScaleLimit = on; }
    bool ready() const { return mapManager && initialized_ && presentationReady; }

    // ---- Engine objects, presentation and options ----
    // Puts in the engine object of a kind (3 draw object, 4 presentation library, 5 display
    // object, 8 canvas projection; none empties the slot) as PutDraw, PutPresentationLibrary and
    // PutDisplayObject do. E_INVALIDARG (slot unchanged) for another kind or an object of
    // another type.
    HRESULT PutInterface(int32_t kind, const EngineObject& object);
    // The engine object of a kind (the InterfaceKind table): E_POINTER without `out`;
    // E_NOINTERFACE (out none) when the slot is empty or the kind unknown. Kind 15 makes the
    // catalogue overlay on the first request and hands out the same object until UnInit.
    HRESULT GetInterface(int32_t kind, EngineObject* out);
    HRESULT PutDraw(std::shared_ptr<ce::Draw> draw);
    // Takes the presentation library and registers it as a symbolisation set.
    HRESULT PutPresentationLibrary(std::shared_ptr<ce::PresentationLibrary> library);
    std::shared_ptr<ce::PresentationLibrary> presentationLibrary() const { return presentationLibrary_; }
    // Adds a symbolisation set, replacing one of the same class identifier, and redraws;
    // E_INVALIDARG (nothing changed) when the object cannot describe itself.
    HRESULT AddSymbolization(std::shared_ptr<ce::PresentationLibrary> object);
    const std::vector<TMapViewSymb>& symbolizations() const { return symbolizations_; }
    // Takes the display object (null empties the slot) and rebuilds the palette-index table from
    // it; no redraw.
    HRESULT PutDisplayObject(std::shared_ptr<ce::DisplayObject> display);
    // The palette entry of each colour token: the display object's table, or 1024 entries
    // 0..1023 when it has none.
    const std::vector<uint16_t>& paletteIndexTable() const { return paletteIndexTable_; }
    // The colour the view draws a colour token with: the palette entry of its table entry
    // (black beyond the palette).
    QColor PaletteColour(int32_t token) const;
    HRESULT SetOption(int32_t option, int32_t value);
    HRESULT ReleasePresentation();
    // The colour scheme (0..4) the chart manager set; sets property 85 and draws with the
    // view's palette (the engine's colours of the scheme without one).
    HRESULT SetPalette(int32_t scheme);
    // Takes a copy of the palette (null: none) and the scheme, as above, and redraws. The
    // presentation library's palette indexes pick each colour token's entry; a token without
    // an index inside the palette keeps the engine's colour. E_INVALIDARG (nothing changed)
    // for a scheme outside 0..4. No palette is no refusal: the scheme is taken with the
    // engine's colours, so a palette the manager could not build never leaves a view in the
    // old scheme (day colours at night).
    HRESULT SetPalette(const ce::GdiPalette* palette, int32_t scheme);
    // The same for this view alone in a scheme of its own: `libraryIndexes` are the palette
    // entries of its presentation library's colours in that palette (the library's own indexes
    // belong to the other views' scheme).
    HRESULT SetOwnPalette(const ce::GdiPalette* palette, std::vector<uint16_t> libraryIndexes, int32_t scheme);
    const std::optional<ce::GdiPalette>& palette() const { return palette_; }
    // The second presentation library kept beside the view's own: the reference library the
    // chart manager hands over ("S52", else "C-Map"); null until set. No redraw.
    HRESULT PutReferenceLibrary(std::shared_ptr<ce::PresentationLibrary> library);
    std::shared_ptr<ce::PresentationLibrary> referenceLibrary() const { return referenceLibrary_; }
    int32_t colourScheme() const { return colourScheme_; }
    bool SetPresentationLibrary(bool s52);
    void SetPresentationSize(int32_t first, int32_t second);
    bool SetDaylightMode(int32_t mode);
    // The same for this view alone: the chart manager's other views keep their scheme. Requires
    // a ready view; the mode is clamped as above; true when the chart manager reports success.
    bool SetOwnDaylightMode(int32_t mode);
    void SetManagerText(std::string text) { managerText_ = std::move(text); }
    void SetPresentationName(std::string name) { presentationName_ = std::move(name); }
    const std::string& presentationName() const { return presentationName_; }

    // ---- Databases and queries ----
    HRESULT AddDatabase(const TMapViewDatabase& entry);
    HRESULT RemoveDatabase(const std::string& name);
    std::vector<std::string> DatabaseNames() const;
    bool mixedDatabases() const { return mixedDatabases_; }
    HRESULT createQueries(TMapViewQueries& out, const QRect& centredRect, const ce::Projection& projection, int32_t kind);
    // Detaches the queries from the viewing-group object (null: none), closes them unless
    // `keepOpen` and empties the list.
    void ReleaseQueries(TMapViewQueries& queries, bool keepOpen, ce::ViewingGroupFilter* groups);

    // ---- Coordinate conversion and geometry ----
    HRESULT ScreenToGeoCoords(int x, int y, int32_t* latitude, int32_t* longitude) const;
    bool ScreenToGeo(QPoint pixel, GeoPoint& out) const;
    HRESULT GeoToScreenCoords(int32_t latitude, int32_t longitude, int* x, int* y) const;
    bool GeoToScreen(const GeoPoint& p, QPoint& out) const;
    HRESULT GeoToScreenDegrees(double latitude, double longitude, int* x, int* y) const;
    bool FitScreenRect(const QRect* client, int32_t mode);
    HRESULT SetViewParameters(double scale, int32_t centreLon, int32_t centreLat, double rotation, uint32_t limit);
    HRESULT GetViewParameters(double* scale, int32_t* centreLon, int32_t* centreLat, double* rotation, uint32_t* limit) const;
    bool SetCenter(const GeoPoint& centre);
    bool SetCenterAtScreenPoint(QPoint pixel);
    bool SetScale(double scale, uint32_t limit);
    double GetScale() const;
    bool SetRotation(double degrees);
    void ApplyViewParameters();
    HRESULT SetPixelDensity(int32_t horizontal, int32_t vertical);
    bool SetScreenSize(double diagonal, double aspectWidth, double aspectHeight, int32_t width, int32_t height);
    void ApplyViewState(const TMapViewInitialValues& start);
    int32_t ApplyInitialValues(const TMapViewInitialValues* start);
    QMargins GetVisibleMargins() const;
    GeoPoint CenterForVisibleArea(const GeoPoint& p) const;
    bool GetViewRect(GeoRect& out) const;
    bool IsPointVisible(const GeoPoint& p) const;
    HRESULT ZoomToSegment(double lat1, double lon1, double lat2, double lon2, bool zoom);
    // The anchor of the chart's fill patterns in window pixels: where the centre of the last
    // scale change lies, so that patterns stay put while the chart is panned; moved to the
    // view's centre once it lies more than 10000 pixels away. 1 without a window.
    HRESULT GetPatternOrigin(QPoint& point);
    // Scene 1 (the one the window shows and its conversions go by) or 2 (the one drawn last) was
    // drawn for the view as it is now. A committed scene is the shown one once the window thread
    // has taken it (the commit's notice): until then the window shows, finds and converts by
    // the previous one.
    bool IsSceneCurrent(int which) const;
    // The scene shown was drawn for the view's present geometry (window size, centre, scale,
    // rotation, scheme), even if later content updates are still waiting for their drawing.
    bool ShowsGeometry(int which) const;
    // The window's canvas has taken the current scene (that very drawing, not only one of the same
    // geometry): what is painted, and the conversions between screen and chart, are those of the
    // view's present geometry. Main thread.
    bool CanvasShowsCurrentScene() const;

    GeoPoint center() const { return init_.center; }
    // The centre the view was last asked for. At a world-wide scale the view is held between
    // the 85th parallels, which moves center() towards the equator; the asked centre is kept,
    // so that the next change of scale or rotation goes back to it, and the charts are judged
    // there.
    GeoPoint askedCenter() const { return askedCenter_; }
    int32_t scale() const { return init_.scale; }
    double rotation() const { return rotation_; }
    uint32_t drawScaleLimit() const { return drawScaleLimit_; }
    int32_t pixelsPerMetreX() const { return init_.pixelsPerMetreX; }
    int32_t pixelsPerMetreY() const { return init_.pixelsPerMetreY; }
    void SetLimits(const ce::ViewLimits& limits) { limits_ = limits; }

    // ---- Display parameters, category, viewing groups, draw options ----
    HRESULT SetDisplayParameters(const TMapDisplayParameters& record);
    int32_t SetDisplayCategory(int32_t category);
    int32_t displayCategory() const { return displayCategory_; }
    // Replaces the view's viewing-group tree by a copy / copies it out.
    void SetViewingGroups(const viewinggroups::TMapViewingGroup& tree);
    void GetViewingGroups(viewinggroups::TMapViewingGroup& tree) const;
    // Shows or hides one viewing group (text groups 1000..1999 switch the chart texts).
    void SetGroupVisible(int32_t group, bool visible);
    bool IsGroupVisible(int32_t group) const;
    HRESULT ApplyViewingGroups(int32_t* textFlags);
    void SetDrawOptions(const uint8_t* options9);
    bool northArrowOn() const { return northArrowOn_; }

    // ---- Properties and the object filter ----
    void SetObjectClassFilter(const TMapObjectClassFilter* filter);
    bool classFilterActive() const { return filterSettings_.classFilterActive; }
    // The piracy-layer flag: set while a database shows its piracy layer. While it is set the
    // view draws a piracy incident only when its type is shown and its date lies in the period;
    // while it is clear it draws none. Takes effect with the next drawing.
    void SetPiracyLayerShown(bool shown);
    bool piracyLayerShown() const { return filterSettings_.dateFilterOn; }
    // The piracy filter (types 1..8 at index type - 1; the period's first and last day as OLE
    // dates, both inclusive). All types and today - 84 days to today at construction.
    PiracyFilter GetPiracyFilter() const { return filterSettings_.piracy(); }
    void SetPiracyFilter(const PiracyFilter& filter);
    // The piracy incidents the drawings let through since the update lock last returned to 0.
    int32_t PiracyIncidentsDrawn() const { return filteredCount_.load(); }
    // The filter face the queries carry (the engine's callback).
    HRESULT FilterCallback(const ce::ChartObject* object, int32_t& result);
    void SetProperty(int32_t id, const Variant& value);
    HRESULT GetProperty(int32_t id, Variant* out) const;
    void SetDrawProperty(int32_t id, const Variant& value);

    // ---- Update lock and background drawing ----
    HRESULT BeginUpdate();
    HRESULT EndUpdate(bool noRedraw = false);
    void Refresh();
    bool StartBackgroundDrawing();
    bool StopBackgroundDrawing();
    bool backgroundDrawing() const { return drawThread.joinable(); }
    // Paints the shown scene with the view's overlays; 1 without a painter or window.
    HRESULT Paint(QPainter* dc);
    // Copies `scene` (the shown scene, of the client's size) into `dc` with the view's overlays
    // over it: the route findings, own ship's dangers, the engine highlights and the highlighted
    // object. Window thread.
    void PaintScene(QPainter& dc, const QImage& scene) const;
    // Fills `rect` of `dc` (null: the whole of its device) with the background colour of the
    // view's colour scheme, with charts or without (see BackgroundColour).
    void FillBackground(QPainter& dc, const QRect* rect) const;
    // The shown picture (a copy): that of the scene the conversions go by; null before the
    // window has taken the first scene.
    QImage ShownImage() const;
    // The number of scenes committed so far, and of those drawn as a pan: the last scene
    // shifted, with only the strips the pan uncovered drawn.
    uint64_t committedScenes() const { return committed_.load(); }
    uint64_t shiftedScenes() const { return shifted_.load(); }
    // How long the view waits after a shifted scene before it draws the whole scene once more
    // (the chart texts of a shifted scene are placed strip by strip).
    static constexpr int kSettleDelayMs = 250;

    // ---- Colours ----
    bool GetColorTable(int32_t scheme, std::vector<uint8_t>& out) const;
    uint32_t GetColor(int32_t token, int32_t scheme) const;

    // ---- Object search and highlight ----
    bool GetObjectsAt(const GeoPoint& p, int32_t distancePixels, std::vector<goGUID>& out);
    // The special objects (classes 53360..53363) and dated objects (class 58600) around a
    // position: true when a special object was found.
    struct SpecialObjectRecord {
        ce::GeoId id{};
        bool flag = false;  // the object is not of class 53362
    };
    bool SearchObjectsAt(const GeoPoint& p, int32_t distancePixels, SpecialObjectRecord* special, std::vector<ce::GeoId>* dated);
    uint32_t ReadCompilationScaleAt(const GeoPoint* p);
    // Highlights the object of a GUID text (null or empty: none); with `inspector` the manual
    // chart updates are told that the object inspector selected it.
    bool HighlightObjectByGuid(const char* text, bool redraw, bool inspector = false);
    void SetManualUpdates(ManualUpdatesForView* link) { manualUpdates_ = link; }
    // The weather overlay whose layer the main view's drawings query; UI thread, before drawing.
    void SetWeatherLayer(WeatherLayerForView* layer) { weatherLayer_ = layer; }
    // Whether the window's owner paints the window itself (calling Paint where it composes the
    // chart with what it draws over it); otherwise the view paints its window. UI thread only.
    void SetOwnerPaintsWindow(bool on) { ownerPaintsWindow_ = on; }
    bool ownerPaintsWindow() const { return ownerPaintsWindow_; }
    // Shows the radar echo image under the chart's symbols (null or off: not shown); redraws
    // when that changes. While it is shown, SetDangerHighlightOptions keeps the engine's danger
    // highlights off.
    void SetRadarOverlay(RadarOverlayForView* radar, bool on);
    bool radarOverlayOn() const { return radarOverlayOn_; }
    // The chart date: the two date-times (OLE dates) the engine shows date-dependent objects
    // for, kept as display dates 1 and 2 and set as view properties 13 and 63; the view is
    // redrawn when a date falls on another day than before (chart objects are dated by the
    // day). UI thread.
    void SetDisplayDate(double first, double second);
    double displayDate1() const { return displayDate1_; }
    double displayDate2() const { return displayDate2_; }
    bool HighlightObject(const ce::GeoId& id, bool redraw);
    // As above; of a sounding set only the soundings of `soundingIndexes` are marked (none
    // given: those inside the latest object search).
    bool HighlightObject(const ce::GeoId& id, bool redraw, std::vector<uint32_t> soundingIndexes);
    const std::vector<uint32_t>& highlightSoundings() const { return highlightSoundings_; }
    // Moves the view onto the object (and in to its cell's compilation scale): false after a
    // move, true when the view stays.
    bool ShowObject(const ce::ChartObject& object, bool move);
    const ce::GeoId& highlightGuid() const { return highlightGuid_; }
    // The object in the view's databases, in their order; E_FAIL when none holds it. All of
    // them are asked, not only those the shown scene drew: an alert or an update review jumps to
    // an object whose database the view does not draw at the moment.
    HRESULT FindObjectByGuid(const ce::GeoId& id, std::shared_ptr<ce::ChartObject>* out) const;
    bool GetObjectPositionByGuid(const char* text, GeoPoint& out, int32_t& kind);

    // ---- Lights ----
    bool GetLights(std::vector<TMapLightRecord>& records, std::vector<std::string>& names,
                   std::vector<GeoPoint>& namePositions, double areaFactor);
    // The lights' search area in centred window pixels: the window, with a factor other than 1
    // scaled about its centre along a diagonal, and kept within the chart manager's light range
    // limit round own ship.
    QRect lightSearchArea(double areaFactor) const;

    // ---- Cells, compilation scales, scale levels, legend ----
    bool ListCellsAt(const GeoPoint* p, std::vector<std::string>& databases, std::vector<std::string>& cells,
                     bool skipS63, bool skipS57, bool onlyParenthesised);
    // True when the largest-scale cell of some database at the position is superseded or
    // outdated.
    bool IsBestCellFlaggedAt(const GeoPoint* p) const;
    // The data set drawn at the position in the shown drawing: S_OK with it; S_FALSE when the
    // position lies outside that drawing's picture (the view has moved on since it was drawn);
    // E_NOINTERFACE when none is drawn there or there is no drawing.
    HRESULT FindDataSetAt(const GeoPoint& p, std::shared_ptr<ce::Database>& db, ce::GeoId& id) const;
    uint32_t GetCompilationScaleAt(const GeoPoint* p);
    int32_t GetDrawnCompilationScale() const;
    int32_t CompareWithCompilationScale(const GeoPoint* p, const int32_t* fallback);
    int32_t GetLastDrawState() const;
    bool IsOfficialChartAt(const GeoPoint* p) const;
    // Official data covers the position: inside the view by the shown drawing's cells where that
    // drawing holds the position, elsewhere by the databases' coverage.
    bool HasOfficialCoverageAt(const GeoPoint* p) const;
    uint32_t GetLargestScaleAt(const GeoPoint* p, bool skipWorldAndProfessional) const;
    int32_t ZoomToCompilationScale(const GeoPoint* p);
    // Brings a cell into view at its compilation scale, centred on its first area object:
    // 0 when done, 1 when the view is not ready or the database or an area is missing.
    HRESULT ShowDataset(const std::string& databaseName, const ce::GeoId* id);
    int32_t ZoomToLargestScaleAt(bool skipWorldAndProfessional, const GeoPoint* p);
    // One record per chart cell of the shown scene, the one under the position (null: the
    // centre) first; full: with the legend's texts, datums and safety values.
    bool GetLegendData(std::vector<TMapLegendData>* list, const GeoPoint* p, bool full, bool onlyAtPosition);
    // The full fill of one record of the shown cell `id` of `db` (its data set `set`): the
    // legend's texts, datums and scales, at the position (null: the centre) also its quality,
    // accuracy and variation, and the coverage object unless `skipCoverage`. False when the view
    // is not ready or the legend cannot be computed at the position.
    bool GetLegendInfo(TMapLegendData& record, const ce::DataSet& set, const ce::DisplayList& shown, const ce::Database& db,
                       const ce::GeoId& id, const GeoPoint* p, bool onlyAtPosition, bool skipCoverage);
    // The light fill of one record from its data set's info record; false when the view is not
    // ready or no position is given.
    bool FillLegendFromDataset(TMapLegendData& record, const ce::DataSet& set, const GeoPoint* p) const;
    // The scale levels of the charts at the position (null: the centre), appended to `out` in
    // band and scale order; 1 when any was found, 0 otherwise or on a view not ready.
    int32_t ComputeScaleLevels(std::vector<TMapViewScaleLevel>* out, bool skipWorldAndProfessional, const GeoPoint* p) const;
    // What the scale steps ask: the levels, computed anew at every call.
    int32_t GetScaleLevels(std::vector<TMapViewScaleLevel>* out, bool skipWorldAndProfessional, const GeoPoint* p) const
    {
        return ComputeScaleLevels(out, skipWorldAndProfessional, p);
    }

    // ---- Update review ----
    // The period whose chart updates are highlighted (dates: days since 30 December 1899).
    // Ignored when turning on without a start, or with neither an open end nor an end; redraws
    // only when the period changed. Whether it changed.
    bool SetUpdateReviewPeriod(bool on, const double* start, bool openEnd, const double* end);
    struct UpdateReviewPeriod {
        bool on = false;
        double start = 0;
        bool fixedEnd = false;
        double end = 0;  // the fixed end date plus one day
    };
    UpdateReviewPeriod updateReviewPeriod() const { return updateReview_; }
    // One object that an update of the period changed; marked when a later update of the period
    // changed it again.
    struct UpdatedObject {
        std::shared_ptr<ce::ChartObject> object;
        uint8_t mark = 0;
    };
    // The objects that the updates of the review period changed in the data sets of `drawn`, in
    // the order found, and the states those objects had before (changed or deleted ones).
    // Returns 0; nothing without a chart manager or databases.
    int32_t CollectUpdatedObjects(std::vector<UpdatedObject>& updated, std::vector<std::shared_ptr<ce::ChartObject>>& oldVersions,
                                  const ce::DisplayList& drawn, const std::vector<TMapViewDatabase>& databases,
                                  const UpdateReviewPeriod& review) const;
    // Draws both lists over the scene with highlight display parameters; objects the filter
    // settings hide are left out.
    static void DrawUpdatedObjects(ce::Draw& draw, const ce::DrawContext& ctx, const ce::PropertyTable& parameters,
                                   const ObjectFilterSettings& filter, const std::vector<UpdatedObject>& updated,
                                   const std::vector<std::shared_ptr<ce::ChartObject>>& oldVersions);

    // ---- Admiralty Information Overlay ----
    // Every view holds a layer manager when the AIO toolkit is configured (none: no overlay);
    // only the main view makes renderers with it, when its layers are attached. Without them
    // every overlay operation answers its neutral value.
    void SetAioLayerManager(sdk::SDKRefPtr<AioLayerManager> manager) { aioManager_ = std::move(manager); }
    bool holdsAioLayerManager() const { return bool(aioManager_); }
    // With the toolkit configured, a layer manager and on the main view: a new pair of
    // renderers, attached when both came and the data-set table is read. Else detached.
    void AttachAioLayers();
    // Empties the data-set table and detaches; the renderers stay. A drawing in the AIO layers
    // is waited for.
    void DetachAioLayers();
    bool aioAttached() const { return aioAttached_; }
    // Supplementary layer 80: the AIO layers are drawn only while it is on.
    bool aioShown() const { return aioShown_; }
    void SetAioShown(bool shown);
    using AioDataSet = chartview::AioDataSet;
    using AioDataSetTable = chartview::AioDataSetTable;
    // The AIO data sets by data-set (cell) name, as the area renderer read them on attaching;
    // emptied on detaching. The update monitor copies it as the installed AIO state.
    const AioDataSetTable& aioDataSets() const { return aioDataSets_; }
    // Draws one AIO layer into the picture `dc` paints, with the canvas of the play; on the
    // drawing thread. Nothing unless attached.
    void DrawAioLayer(AioLayer layer, QPainter& dc, const AioCanvas& canvas);
    // Whether the picture of `canvas` holds a notice the AIO layers would draw, asked on the
    // drawing thread before the play; false unless attached, true when the renderer cannot tell.
    bool AioNoticesInView(const AioCanvas& canvas);
    // Every notice the last drawing drew into `features`, and in `picked` the lowest-numbered
    // one whose drawn outline holds the pixel `at` (sdk::gdb::kNullObjectID: none). False
    // without an area renderer or when it failed.
    bool PickAioFeatures(QPoint at, std::vector<sdk::gdb::IFeatureSP>& features, AioFeatureId& picked);
    // The seven layer groups (T, P, EP, N.I., Areas, Area fill, Texts) to the area renderer;
    // false without one or when it refused them. No redraw.
    bool SetAioLayerVisibility(const std::array<bool, 7>& groups);
    // The notice marked from the next drawing on, and the view redrawn; nothing without an area
    // renderer.
    void HighlightAioFeature(AioFeatureId feature);
    void ClearAioHighlight();
    // The compilation scale of the last AIO data set at the position whose name holds one of the
    // texts (case-insensitive); 0 when none.
    uint32_t FindAioFeatures(const GeoPoint& p, const std::vector<std::string>& texts) const;

    // ---- Own ship and the danger check ----
    int32_t SetOwnShip(const GeoPoint& p, double courseDeg, double speedKn, bool forScaleLevels, double turnAngleDeg);
    int32_t ClearOwnShip();
    bool ownShipValid() const { return ownShipValid_; }
    // Own ship's position as the last SetOwnShip gave it, in degrees.
    double ownShipLongitudeDeg() const { return ownShipLongitude; }
    double ownShipLatitudeDeg() const { return ownShipLatitude; }
    double ownShipCourse() const { return ownShipCourse_; }
    double ownShipDistance() const { return ownShipDistance_; }
    double ownShipBearing() const { return ownShipBearing_; }
    HRESULT StartDangerCheck(int32_t periodMs);
    HRESULT PauseDangerCheck();
    HRESULT SetDangerCheckParameters(int32_t shipHeight, int32_t lookAheadSeconds, double widthNm, int32_t time,
                                     double minCourseSpeedKn, bool nonEnc);
    double dangerCheckWidth() const { return dangerCheckWidth_; }
    int32_t dangerCheckTime() const { return dangerCheckTime_; }
    // The zone outline of the last check (empty on a view that is not ready).
    std::vector<GeoPoint> GetDangerZonePoints() const;
    void SetDangerHighlight(int32_t mode, int32_t routeFlags);
    void SetDangerHighlightOptions(bool route, bool danger);
    bool routeEngineHighlight() const { return routeEngineHighlight_; }
    bool dangerEngineHighlight() const { return dangerEngineHighlight_; }
    bool IsDangerResultShown(const ce::GeoId& id, uint32_t flags, int32_t classCode) const;
    // Centres the view where the checked geometry meets the danger object: route 0 the own-ship
    // zone, route 1 or 2 a route's piece (route key: leg index, leg key: part number); the first
    // list when `firstList`. True when the view is, or now was, centred there.
    bool IntersectLegWithDanger(const ce::GeoId& id, bool firstList, int32_t route, int32_t legIndex, int32_t partIndex);
    // The object of that identifier in the first database of that name, as a reference.
    bool GetObjectSelection(const std::string& databaseName, const ce::GeoId& id, goGUID& out) const;

    // The own-ship danger check's inputs, read by its worker and the route check.
    DangerCheckInputs DangerCheckInput() const;
    // Takes the danger check's result lists (empty when no check runs).
    void GetDangerObjects(std::vector<TDangerObject>& a, std::vector<TDangerObject>& b);
    bool dangerCheckRunning() const;
    // For the check workers: a trace line, and the owner notification (code, count A, count B).
    void TraceFromWorker(const char* where, const std::string& text) const { trace(where, text); }
    void NotifyOwner(int32_t code, int32_t countA, int32_t countB);
    void SetRouteHighlightFlags(int32_t flags) { routeHighlightFlags_ = flags; }
    int32_t routeHighlightFlags() const { return routeHighlightFlags_; }

    // ---- Route check ----
    void ClearRouteCheckLegs();
    int32_t AddRouteCheckLeg(const TRouteCheckLeg* leg);
    int32_t StartRouteCheck(bool route1);
    // The remove-duplicates option of the route check, copied before each start (the findings'
    // ordering removes duplicate records whatever it says).
    void SetRouteCheckRemoveDuplicates(bool on) { routeCheckRemoveDuplicates_ = on; }
    bool routeCheckRemoveDuplicates() const { return routeCheckRemoveDuplicates_; }
    int32_t TakeRouteCheckResults(std::vector<TDangerObject>* a, std::vector<TDangerObject>* b);
    void ClearRouteCheckResults(int32_t which);
    void SetCheckedRoute(int32_t route);
    void SetShowBothRouteChecks(bool on);
    void SetNoAlarmMode(bool on);
    void SwapRouteCheckResults();
    RouteCheck& routeCheck() { return *routeCheckWorker; }

    // ---- Danger highlight drawing (window coordinates of the shown scene) ----
    void DrawDangerArea(const struct ZoneDangerObjects& set, QPainter& dc) const;
    int32_t MeasureDangerHighlight(const struct ZoneDangerObjects& set) const;
    void DrawDangerOutline(const struct ZoneDangerObjects& set, bool firstPass, QPainter& dc, uint32_t flags) const;

    // ---- North arrow and scale bar ----
    // Drawn on the background draw thread, in the colour the frame's request took from the
    // palette on the main thread (NorthArrowColour).
    static void DrawNorthArrow(QPainter& dc, double rotationRad, const QColor& colour);
    QColor NorthArrowColour() const;
    double GetScaleDistortion() const;
    // The bar in the window's bottom-left corner; its "at Centre" note in a font of 15 points
    // times the program's resolution factor (0.01 x [Monitor] ResFact).
    void DrawScaleBar(QPainter& dc, QColor fineBar, QColor coarseSegment, QColor fineSegment, QColor coarseBar, QColor text,
                      float resolutionFactor) const;

    // For the window hook: the window's client size changed.
    void ClientResized();

private:
    friend class SceneWindowHook;
    // "<MapView::where> text" to the trace and the owner's callback (code 3 with `value`).
    void trace(const char* where, const std::string& text, int32_t value = 0) const;
    // The same as "<MapView->where> text": the drawing's, the light search's and the object
    // search's own form.
    void traceArrow(const char* where, const std::string& text) const;
    QSize client() const;
    // The area renderer, copied under aioRenderersLock_ (window thread).
    sdk::SDKRefPtr<AioAreaRenderer> AioAreaRendererCopy();
    SceneFrame currentFrame() const;
    // Window thread, after a commit: the committed scene becomes the shown one, and the canvas
    // (the conversions between the window and the chart) takes its geometry in the same step.
    void syncCanvas();
    // Puts `projection` on the frame: its centre, scale, resolution and screen size.
    static void PlaceInFrame(ce::Projection& projection, const SceneFrame& frame);
    void putCanvas();    // the canvas projection takes the view's geometry
    void recomputeMixed();
    // What query building reads of the view; the draw thread passes its published copy.
    struct QueryParams {
        const std::vector<TMapViewDatabase>& databases;
        uint32_t drawScaleLimit;
        bool extended;
        bool mixed;
        WeatherLayerForView* weather;
        const GeoPoint* levelsAt;  // where a drawing takes its scale levels; null: the view's centre
    };
    HRESULT buildQueries(TMapViewQueries& out, const QRect& centredRect,
                         const ce::Projection& projection, int32_t kind, const QueryParams& params);
    HRESULT SetupQuery(ce::Query& query, const TMapViewDatabase& db, const ce::GeoRect& area, uint32_t q, uint32_t s,
                       int64_t limit, int32_t band, bool noOpen, int32_t kind, const QueryParams& params);
    // The draw thread.
    void BK_Execute(std::stop_token stop);
    struct DrawRequest;
    // Draws the scene's chart into the context's painter: the whole screen, or the part `rect`
    // of it (centred coordinates, y upwards).
    void BackgroundDraw(QPainter& dc, const QRect& rect, ce::DrawContext& ctx, const DrawRequest& request);
    // The draw thread's last committed chart, which a pan shifts.
    struct DrawnChart {
        QImage chart;
        QImage underArrow;  // the chart where the north arrow was painted over it (null: no arrow)
        QPoint arrowCorner;
        std::shared_ptr<const DrawRequest> request;
        std::vector<ce::ContentRevision> revisions;  // of the request's databases
        std::shared_ptr<ce::DisplayList> info;
        QPoint patternAnchor;
        double drift = 0;  // how far its shifted parts may lie from their true places, pixels
    };
    // The whole chart of a request, or the last chart shifted by a pan with the strips it
    // uncovered drawn (draw thread).
    QImage drawWholeChart(const DrawRequest& r, const ce::Projection& projection, const ce::Viewport& viewport,
                          NoDataBackground& noData, ce::DisplayList& info, QPoint anchor);
    QImage drawShiftedChart(const DrawnChart& last, QPoint shift, const DrawRequest& r, const ce::Projection& projection,
                            const ce::Viewport& viewport, NoDataBackground& noData, ce::DisplayList& info);
    // Sets every pixel of `dc` (a picture of `screen`, the drawing's screen rectangle in centred
    // coordinates) to the no-data background: the presentation's no-data fill and pattern
    // anchored at `anchor` (cached in `scene3`) when the request asks for it and shows databases,
    // else the request's background colour. What every pixel was set to: one plain colour, or
    // the pattern's tile where it was copied whole; none where the pattern was painted over.
    std::optional<ce::FrameBackground> DrawNoDataBackground(QImage& dc, const QRect& screen, const DrawRequest& r, NoDataBackground& scene3,
                                                 QPoint anchor) const;
    // The no-data background colour of colour scheme `scheme` (0..4, clamped), with charts or
    // without: a view without charts keeps the scheme too, as the day's colour would dazzle at
    // night.
    static QColor BackgroundColour(int32_t scheme);
    // The shift (device pixels) that carries the last chart onto the request's view, when only
    // the centre moved and the shifted chart stays within half a pixel of its true place.
    static std::optional<QPoint> panShift(const DrawnChart& last, const DrawRequest& r,
                                          const std::vector<ce::ContentRevision>& revisions,
                                          const ce::Projection& projection, const ce::Viewport& viewport, double& drift);
    static bool sameExceptCentre(const DrawRequest& a, const DrawRequest& b);
    void CommitScene(RadarOverlayForView* radar);
    // The draw object's properties of a drawing: the pattern origin and own ship's diamond.
    void putDrawProperties(ce::Draw& draw, const ce::DrawContext& ctx, const QRect& clip, const DrawRequest& r) const;
    void DrawObjectHighlight(QPainter& dc) const;
    // Narrows the painter's clip to where the shown scene drew the object's data set (without a
    // shown scene: to the data set's coverage), so that a highlight stays inside its cell.
    void ClipToDatasetArea(QPainter& dc, const ce::ChartObject& object) const;
    bool searchObjects(const GeoPoint& p, int32_t distance, std::vector<goGUID>& out, bool onlyCompilationScale);
    const GeoPoint& positionOr(const GeoPoint* p) const { return p ? *p : init_.center; }

    // Identity and links.
    void log(int32_t code, int32_t a, MapView* view, int32_t b, const std::string& text) const;
    std::atomic<std::shared_ptr<const MapViewLogCallback>> logCallback;
    int32_t viewKind_ = kMainView;
    QPointer<QWidget> window_;
    std::unique_ptr<SceneWindowHook> hook_;
    MapManagerForView* mapManager = nullptr;
    ManualUpdatesForView* manualUpdates_ = nullptr;
    WeatherLayerForView* weatherLayer_ = nullptr;
    bool ownerPaintsWindow_ = false;
    RadarOverlayForView* radarOverlay_ = nullptr;
    bool radarOverlayOn_ = false;
    double displayDate1_ = 0, displayDate2_ = 0;  // 0 until the first SetDisplayDate
    bool initialized_ = false;
    bool presentationReady = false;
    int updateLockCount = 0;

    // Engine objects.
    std::shared_ptr<ce::Projection> canvasProjection;
    std::unique_ptr<ce::Projection> geoProjection, geoProjection2;
    std::shared_ptr<ce::Viewport> canvasViewport;
    std::unique_ptr<ce::Viewport> mapViewport;
    std::shared_ptr<CXChartCatalogue> chartCatalogue;  // the catalogue overlay; null until asked for
    ScreenGeoConversion conversion_;  // the canvas projection and viewport's, for window pixels
    std::shared_ptr<ce::Draw> drawObject_;
    std::shared_ptr<ce::PresentationLibrary> presentationLibrary_;
    std::shared_ptr<ce::PresentationLibrary> referenceLibrary_;
    std::optional<ce::GdiPalette> palette_;
    std::optional<std::vector<uint16_t>> ownPaletteIndexes_;  // with SetOwnPalette
    // The colour of each colour token for the draw object: palette_ through the presentation
    // library's palette indexes (or the view's own), else the engine's colours of the scheme.
    std::vector<uint32_t> drawColours(int32_t scheme) const;
    std::shared_ptr<ce::DisplayObject> displayObject;
    std::shared_ptr<ce::DataBoundary> boundaryObject;  // draws the chart-data boundary; null when none
    std::vector<TMapViewSymb> symbolizations_;
    std::vector<uint16_t> paletteIndexTable_;
    void rebuildPaletteIndexTable();
    std::shared_ptr<ce::ViewingGroupFilter> presentationObject, lightsFilter, dangerFilter;

    // Geometry.
    ce::ProjectionInit init_;
    double scaleValue = 35000.0;
    double rotation_ = 0;
    uint32_t drawScaleLimit_ = 0;
    bool extendedScaleLimit = false;
    GeoPoint scaleChangeCenter{};
    GeoPoint askedCenter_{};  // the centre asked for; see askedCenter()
    GeoPoint heldCenter_{};   // the centre the last clamp of the view gave
    double ownShipDistance_ = 99999.0;
    double ownShipBearing_ = 0;
    double pixelsPerMetreH = 0;
    ce::ViewLimits limits_;
    GeoRect searchRect_ = ce::kWorldRect;
    // The scale levels the last drawing's queries were built on: every other query of the view
    // takes its query scale from them, so that a search, the lights and the danger check see the
    // charts the officer sees. Under queryLock.
    std::vector<TMapViewScaleLevel> queryScaleLevels_;

    // Content.
    std::vector<TMapViewDatabase> databases_;
    bool mixedDatabases_ = false;
    std::atomic<int32_t> displayCategory_{kCategoryAll};  // written by the drawing thread, read by the window thread
    // The view's own viewing-group tree, read by the drawing thread.
    mutable std::mutex viewingGroupLock;
    viewinggroups::TMapViewingGroup viewingGroups_;
    PropertyTable propertyTable, drawPropertyTable_;
    std::string presentationName_;
    std::string managerText_;
    bool northArrowOn_ = true;
    bool noDataPatternOff_ = false;
    int32_t drawOption3_ = 1;
    bool fillBeforePaint_ = false;
    bool viewSwitch71_ = true;
    ce::GeoId highlightGuid_{};
    std::vector<uint32_t> highlightSoundings_;  // indexes into the highlighted sounding set
    int32_t colourScheme_ = 0;

    UpdateReviewPeriod updateReview_;
    sdk::SDKRefPtr<AioLayerManager> aioManager_;
    // The renderers and the attached flag: written on the window thread under aioDrawLock_,
    // which the drawing thread holds while it draws an AIO layer, and, for the renderers, also
    // under aioRenderersLock_, under which the window thread copies them: a highlight or a
    // change of the layer groups does not wait for a drawing of the layers (a pick does).
    std::mutex aioDrawLock_;
    std::mutex aioRenderersLock_;
    sdk::SDKRefPtr<AioAreaRenderer> aioAreas_;
    sdk::SDKRefPtr<AioLayerRenderer> aioTexts_;
    std::atomic<bool> aioAttached_{false};
    AioDataSetTable aioDataSets_;
    bool aioShown_ = false;

    // Own ship.
    GeoPoint ownShipPosition{};
    bool ownShipValid_ = false;

    // Own ship as the danger check reads it.
    double ownShipLongitude = DBL_MAX, ownShipLatitude = DBL_MAX;
    double ownShipCourse_ = 0, ownShipSpeed = 0, ownShipTurnAngle = 0;
    bool ownShipForScaleLevels = false;

    // Danger-check values (kept for the check worker) and the highlight switches.
    double dangerCheckWidth_ = 0.1;     // nautical miles
    int32_t dangerCheckShipHeight = 10;
    int32_t dangerCheckTime_ = 10;      // 0..60
    double minCourseSpeed = 0.2;       // knots
    bool nonEncFlag = false;
    int32_t dangerIndex1_ = -1, dangerIndex2_ = -1;
    int32_t dangerHighlightMode = -1;
    std::atomic<int32_t> routeHighlightFlags_{-1};
    int32_t lookAheadSeconds_ = 360;
    mutable std::mutex dangerLock;  // own ship and the check values, read by the workers
    std::unique_ptr<DangerCheckWorker> dangerWorker;
    std::unique_ptr<RouteCheck> routeCheckWorker;
    bool dangerEngineHighlight_ = false, routeEngineHighlight_ = false;
    bool routeCheckRemoveDuplicates_ = false;
    void DrawDangerObjects(const struct ZoneDangerObjects& set, bool firstList, QPainter& dc, const QPen& pen,
                           const QPen* framePen, const QBrush* brush, int marker, uint32_t flags) const;
    // The display list of the shown scene while it still matches the view, else null.
    std::shared_ptr<const ce::DisplayList> shownCells() const;
    // Whether the shown drawing drew the data set; none when it drew nothing of its database.
    std::optional<bool> drawnInShownScene(const ce::DataSet& set) const;
    bool dangerSetVisible(const struct ZoneDangerObjects& set, QPolygon& screen) const;
    void paintOwnShipDangers(QPainter& dc) const;
    // The danger objects of the route checks' pieces, or of the own-ship check, drawn through the
    // engine in its highlight style while that highlight option is on; each under the outlines
    // of the same check.
    enum class EngineHighlights { RouteFindings, OwnShip };
    void paintEngineHighlights(QPainter& dc, EngineHighlights which) const;
    std::shared_ptr<ce::Draw> drawViewport;  // the draw object of those highlights (window thread)
    void paintRouteFindings(QPainter& dc) const;
    // The route checks' findings are highlighted: highlight flags set, the view at 1:500 000 or
    // larger, and some shown piece whose doubled highlight distance spans more than 20 pixels.
    bool routeHighlightsShown() const;

    // Drawing state. The window thread publishes what the draw thread needs under frameLock_.
    struct DrawRequest {
        ce::ProjectionInit init;
        double rotation = 0;
        SceneFrame frame;
        ce::PropertyTable properties;
        std::vector<TMapViewDatabase> databases;
        uint32_t drawScaleLimit = 0;
        bool extended = false;
        bool mixed = false;
        WeatherLayerForView* weather = nullptr;
        bool northArrow = true;
        bool noDataPattern = true;
        std::optional<QPoint> patternOrigin;
        std::optional<GeoPoint> ownShip;
        std::optional<GeoPoint> scaleLevelsAt;  // own ship, when the levels follow it and it is in view
        RadarOverlayForView* radar = nullptr;  // drawn under the symbols when set
        bool aio = false;                      // the AIO layers are drawn into the chart
        int32_t scheme = 0;
        QColor arrowColour;  // the north arrow's, from the palette-index table
        uint64_t generation = 0;
        std::shared_ptr<ce::Draw> draw;
        std::shared_ptr<ce::PresentationLibrary> library;
        ObjectFilterSettings filter;
        UpdateReviewPeriod review;
        GeoPoint patternAnchor{};  // where the no-data pattern is anchored
        std::shared_ptr<ce::DataBoundary> boundary;
        std::array<QColor, 3> boundaryColours;
        std::shared_ptr<const CXChartCatalogue> catalogue;  // drawn over the chart; null when empty
        std::array<QColor, 3> catalogueColours;
    };
    // The filter face of the queries: ends a drawing's queries once a newer request or the
    // stop has superseded it, and applies the filter settings the query was built with.
    class ViewQueryFilter : public ce::NamedChoicesFilter {
    public:
        ViewQueryFilter(MapView& view, uint64_t generation, const ObjectFilterSettings& settings)
            : view_(view), generation_(generation), settings_(settings)
        {
        }
        HRESULT filter(ce::Query& query, const ce::ChartObject& object, int32_t& result) override;
        // It reads the drawing's settings and the view's flags only and counts atomically.
        bool callableOnAnyThread() const override { return true; }
        // The filter settings (so an unchanged view with the same settings is drawn from the
        // draw object's kept scene).
        std::string choices() const override { return choicesOf(settings_); }
        static std::string choicesOf(const ObjectFilterSettings& settings);

    private:
        MapView& view_;
        uint64_t generation_;  // 0: not a drawing
        const ObjectFilterSettings& settings_;
    };
    ObjectFilterSettings filterSettings_;
    std::atomic<int32_t> filteredCount_{0};
    std::unique_ptr<ViewQueryFilter> mainFilter_;
    bool superseded(uint64_t generation) const { return bgDrawStopped || generation != generation_.load(); }
    std::atomic<uint64_t> generation_{0};
    void publish();
    mutable std::mutex frameLock_;
    DrawRequest published_;
    mutable std::mutex queryLock;
    mutable std::mutex sceneLock;
    // scene1: the scene the window shows and its conversions go by (the window thread takes it);
    // scene2: the one the draw thread drew last; committedScene: drawn for the view as it was
    // and committed, until the window thread takes it as scene1 (all under sceneLock).
    Scene scene1, scene2, committedScene;
    std::unique_ptr<korvan::win::Event> redrawEvent, readyEvent;
    std::jthread drawThread;
    std::atomic<bool> drawInProgress{false};
    std::atomic<bool> drawThreadCrashed{false};
    std::atomic<bool> drawThreadEnded_{true};  // the draw thread's body has returned
    std::atomic<bool> bgDrawStopped{true};
    std::atomic<uint64_t> committed_{0};
    std::atomic<uint64_t> shifted_{0};
    SceneFrame canvasFrame_;
    uint64_t canvasGeneration_ = 0;  // of the scene the canvas took (main thread)
};

// The scale levels of the databases at a position: one per covering chart cell, without the
// cells that another cell of the same band supersedes, by band and scale.
std::vector<TMapViewScaleLevel> scaleLevelsAt(const std::vector<TMapViewDatabase>& databases, const GeoPoint& at,
                                              bool skipWorldAndProfessional);

// Pixels per metre of a screen of `diagonalInches` whose picture is `widthPixels` wide, with the
// aspect ratio aspectWidth : aspectHeight (not finite for a screen of no size).
double ScreenPixelDensity(double diagonalInches, double aspectWidth, double aspectHeight, int32_t widthPixels);

// Reads a GUID text ("{...}") as a 16-byte chart identifier.
bool guidTextToId(const char* text, ce::GeoId& out);

}  // namespace korvan::chartview
