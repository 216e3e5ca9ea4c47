/*
 * Starts and stops a chart view and holds its settings: presentation, palette, properties, display
 * category, viewing groups and draw options. Init makes the engine objects, loads the initial
 * values and hooks the window; UnInit undoes this and serves the destructor and a failed Init as
 * well. The setters change their state between BeginUpdate and EndUpdate, so related changes go
 * out as one update. Calls that need the map manager check ready() first and do nothing on a view
 * that is not ready. The viewing group tree, the query data, the zone dangers and the scenes each
 * have a lock of their own.
 */
#include "chartview/MapView.h"

#include "chartview/DangerCheckWorker.h"
#include "chartview/DangerSet.h"
#include "chartview/DaylightMode.h"
#include "chartview/RouteCheck.h"

#include "chartview/DisplayParameters.h"
#include "chartview/SceneWindowHook.h"

#include <QScreen>
#include <cmath>
#include <functional>
#include <numeric>
#include "outside/chartengine/draw/ColourTable.h"
#include "platform/win/Trace.h"
#include "viewinggroups/EnginePresentation.h"

namespace korvan::chartview {

using korvan::win::E_INVALIDARG;
using korvan::win::E_UNEXPECTED;
using korvan::win::S_FALSE;
using korvan::win::S_OK;

namespace {

// View properties set from the palette of each colour scheme.
constexpr uint32_t kPaletteValues[] = {0, 3, 4, 3, 4};
// The palette-index table without a display object: entries 0..1023.
constexpr size_t kIdentityPaletteEntries = 1024;
// The piracy period at first: today and the 84 days before.
constexpr double kPiracyDaysShownAtFirst = 84;

}  // namespace

// One shared, unchanging instance, built on first use; the reference stays valid for the rest of
// the program.
const TMapViewInitialValues& defaultInitialValues()
{
    static const TMapViewInitialValues values;
    return values;
}

// The workers receive a reference to a view whose constructor body has not run yet. No engine
// objects exist until Init, so the palette table built here is the identity table. The default
// tree has to be built before category defaults can be applied to it.
MapView::MapView()
    : dangerWorker(std::make_unique<DangerCheckWorker>(*this)), routeCheckWorker(std::make_unique<RouteCheck>(*this))
{
    rebuildPaletteIndexTable();
    viewingGroups_.BuildDefaultTree();
    viewingGroups_.ApplyCategoryDefaults(viewinggroups::kCategoryStandard);
    displayCategory_ = kCategoryAll;
    // The piracy period: the latest twelve weeks.
    const double today = *win::EncodeOleDate(win::LocalToday());
    // Dates are day numbers, so the period is plain subtraction: a today of 45000 gives a start of
    // 44916.
    filterSettings_.dateFrom = today - kPiracyDaysShownAtFirst;
    filterSettings_.dateTo = today;
    // The update review is off, its period today.
    updateReview_.start = today;
    updateReview_.end = today;
}

// Runs whether or not Init was called or succeeded, so each step of UnInit has to cope with
// objects that were never made.
MapView::~MapView() { UnInit(); }

// Sends the text to the platform trace and, with the view and the value, to the log callback. The
// const_cast is there because the callback takes a non-const view while tracing is possible from
// const methods.
void MapView::trace(const char* where, const std::string& text, int32_t value) const
{
    const std::string line = std::string("<MapView::") + where + "> " + text;
    korvan::win::Trace(std::string("MapView::") + where, text);
    log(kLogTrace, value, const_cast<MapView*>(this), 0, line);
}

// Same two destinations as trace, with "->" in the prefix and no value to pass.
void MapView::traceArrow(const char* where, const std::string& text) const
{
    const std::string line = std::string("<MapView->") + where + "> " + text;
    korvan::win::Trace(std::string("MapView->") + where, text);
    log(kLogTrace, 0, const_cast<MapView*>(this), 0, line);
}

void MapView::log(int32_t code, int32_t a, MapView* view, int32_t b, const std::string& text) const
{
    // The loaded shared pointer keeps the callback alive during the call, even if another thread
    // replaces it meanwhile. Without a callback the text is dropped.
    if (const std::shared_ptr<const MapViewLogCallback> callback = logCallback.load()) (*callback)(code, a, view, b, text);
}

// Returns true when the view is ready for use, false after a failure that has already been cleaned
// up through UnInit. The start values are optional and supply only the screen's pixel density;
// everything else comes from defaultInitialValues.
bool MapView::Init(QWidget* window, int32_t viewKind, const TMapViewInitialValues* start)
{
    trace("Init", "Starting");
    viewKind_ = viewKind;
    window_ = window;
    // A second call takes over the view kind and the window pointer but builds nothing: engine
    // objects, settings and the window hook stay as the first call made them.
    if (initialized_) {
        trace("Init", "Already Initialized, completed");
        return true;
    }
    // The engine objects in the order they are made, each with the name its failure is told by.
    const std::pair<const char*, std::function<void()>> made[] = {
        {"GeoCanvas.GeoProjection", [this] { canvasProjection = std::make_unique<ce::Projection>(); }},
        {"GeoProjection", [this] { geoProjection = std::make_unique<ce::Projection>(); }},
        {"GeoProjection2", [this] { geoProjection2 = std::make_unique<ce::Projection>(); }},
        {"Canvas.MapViewport", [this] { canvasViewport = std::make_unique<ce::Viewport>(); }},
        {"MapViewport", [this] {
             mapViewport = std::make_unique<ce::Viewport>();
             boundaryObject = std::make_shared<ce::DataBoundary>();
         }},
    };
    for (const auto& [name, make] : made) {
        // One failure ends the whole start. UnInit then releases the objects made by earlier
        // entries, so no half-built set remains.
        try {
            make();
        } catch (const std::exception&) {
            trace("Init", std::string("Exception (") + name + "), starting UnInit");
            UnInit();
            return false;
        }
    }
    try {
        const TMapViewInitialValues& d = defaultInitialValues();
        // The scale is held within the projection's range before it is stored both as the exact
        // scaleValue and, truncated, in init_.
        scaleValue = std::clamp(d.scale, 1.0, double(ce::kMaxProjectionScale));
        init_.scale = int32_t(scaleValue);
        init_.center = d.centre;
        drawScaleLimit_ = d.drawScaleLimit;
        init_.extent[0] = d.extent[0];
        init_.extent[1] = d.extent[1];
        rotation_ = d.rotation;
        SetDisplayParameters(d.displayParameters);
        // Without a window or screen a width of 1280 pixels is assumed for the default density.
        const int32_t screenWidth = window && window->screen() ? window->screen()->geometry().width() : 1280;
        int32_t ppm = ce::defaultPixelsPerMetre(screenWidth);
        if (start) {
            const double density =
                ScreenPixelDensity(start->screenDiagonal, start->aspectWidth, start->aspectHeight, start->screenWidth);
            // The range check makes the integer conversion well defined: 3779.5 becomes 3779,
            // while NaN, infinity, values below 1 and values from a million up keep the density
            // from the screen width.
            if (std::isfinite(density) && density >= 1 && density < 1e6)
                ppm = int32_t(density);
            else
                trace("Init", "the start values give no screen pixel density, the screen width's is kept");
        }
        // Both axes get the same density, at least 1, so a scale computed from it never divides by
        // zero. init_ has to be complete here, as the next line hands it to the projection.
        init_.pixelsPerMetreX = init_.pixelsPerMetreY = std::max(ppm, 1);
        canvasProjection->put(init_);
        if (window) hook_ = std::make_unique<SceneWindowHook>(*this, window);
        putCanvas();
        if (viewKind_ == kOverviewView) {
            // The overview shows own ship's dangers through the engine and no route findings.
            dangerEngineHighlight_ = true;
            routeEngineHighlight_ = false;
        }
    } catch (const std::exception&) {
        trace("Init", "Exception (other), starting UnInit");
        UnInit();
        return false;
    }
    initialized_ = true;
    AttachAioLayers();
    // A started view begins with the overlay off, also when started again: layer 80 switches it on.
    SetAioShown(false);
    trace("Init", "Completed successfully");
    return true;
}

// The order matters: the threads that use the engine objects are stopped before those objects are
// released, and shared data is emptied under its own lock. Everything is reset to empty, so it can
// run again, for instance from the destructor after an explicit call.
void MapView::UnInit()
{
    trace("UnInit", "Starting");
    // The check workers end while the drawing still answers the redraws they ask for; then the
    // drawing stops.
    dangerWorker->Stop();
    routeCheckWorker->Stop();
    StopBackgroundDrawing();
    // Only after background drawing has stopped, so no drawing is still using the results.
    routeCheckWorker->DropResults();
    hook_.reset();
    palette_.reset();
    ownPaletteIndexes_.reset();
    {
        // The databases, symbolizations, presentation object and filters go under one lock, so a
        // holder of queryLock sees either all of them or none.
        std::lock_guard g(queryLock);
        databases_.clear();
        symbolizations_.clear();
        presentationObject.reset();
        lightsFilter.reset();
        dangerFilter.reset();
    }
    {
        MapAGNDData& dangers = zoneDangerObjects();
        std::lock_guard g(dangers.danger_cs);
        dangers.set = ZoneDangerObjects{};
    }
    FreePropertyTable(propertyTable);
    FreePropertyTable(drawPropertyTable_);
    chartCatalogue.reset();
    canvasViewport.reset();
    canvasProjection.reset();
    presentationLibrary_.reset();
    referenceLibrary_.reset();
    displayObject.reset();
    geoProjection.reset();
    geoProjection2.reset();
    mapViewport.reset();
    drawObject_.reset();
    drawViewport.reset();
    {
        std::lock_guard g(sceneLock);
        // Replaced by empty scenes rather than destroyed: the members stay usable for a reader
        // that takes the lock afterwards.
        scene1 = Scene{};
        scene2 = Scene{};
        committedScene = Scene{};
    }
    initialized_ = false;
    trace("UnInit", "Completed");
}

// ---- Engine objects, presentation and options ------------------------------------------------

HRESULT MapView::PutDraw(std::shared_ptr<ce::Draw> draw)
{
    BeginUpdate();
    drawObject_ = std::move(draw);
    if (drawObject_) drawObject_->setColours(ce::colourTable(colourScheme_));
    // The second draw object exists only alongside the first; passing null removes both.
    drawViewport = drawObject_ ? std::make_shared<ce::Draw>() : nullptr;
    if (drawViewport) drawViewport->setColours(drawColours(colourScheme_));
    return EndUpdate();
}

// The name kept here later decides whether SetDisplayParameters works by S-52 rules. A library
// that cannot be added to the symbolizations is traced but stays the view's library.
HRESULT MapView::PutPresentationLibrary(std::shared_ptr<ce::PresentationLibrary> library)
{
    BeginUpdate();
    presentationLibrary_ = std::move(library);
    if (presentationLibrary_) {
        presentationName_ = presentationLibrary_->name();
        if (AddSymbolization(presentationLibrary_) != S_OK)
            trace("PutInterface", "AddSymbolization FAILED (" + presentationName_ + ")");
    }
    return EndUpdate();
}

// Name and class id are checked before anything changes, so E_INVALIDARG leaves the list as it
// was.
HRESULT MapView::AddSymbolization(std::shared_ptr<ce::PresentationLibrary> object)
{
    std::string name, classText;
    if (!object || object->describe(name, classText) != S_OK) return E_INVALIDARG;
    const std::optional<korvan::win::Guid> classId = korvan::win::GuidFromString(classText);
    if (!classId) return E_INVALIDARG;
    BeginUpdate();
    // Keeps one record per class id: adding a library again replaces the old record, and the new
    // one goes to the end.
    std::erase_if(symbolizations_, [&](const TMapViewSymb& s) { return s.classId == *classId; });
    symbolizations_.push_back({std::move(object), std::move(name), *classId});
    return EndUpdate();
}

HRESULT MapView::ReleasePresentation()
{
    // These records share ownership of their libraries, so clearing presentationLibrary_ alone
    // would keep the library alive.
    symbolizations_.clear();
    presentationLibrary_.reset();
    referenceLibrary_.reset();
    palette_.reset();
    displayObject.reset();
    return S_OK;
}

HRESULT MapView::PutDisplayObject(std::shared_ptr<ce::DisplayObject> display)
{
    displayObject = std::move(display);
    // The index table comes from the display object and has to follow each change of it; with null
    // it becomes the identity table.
    rebuildPaletteIndexTable();
    return S_OK;
}

// Built in a local vector and moved in at the end. If the display object gives no table, whatever
// it left is overwritten so that entry i maps to i for 0 to 1023.
void MapView::rebuildPaletteIndexTable()
{
    std::vector<uint16_t> table;
    if (!displayObject || displayObject->paletteIndexes(table) != S_OK) {
        table.resize(kIdentityPaletteEntries);
        std::iota(table.begin(), table.end(), uint16_t(0));
    }
    paletteIndexTable_ = std::move(table);
}

// Two lookups: the token gives an index, the index a colour. An index outside its table at either
// step gives black instead of a read past the end. With the identity table, token 5 is simply
// engine token 5 in the current scheme.
QColor MapView::PaletteColour(int32_t token) const
{
    if (token < 0 || size_t(token) >= paletteIndexTable_.size()) return Qt::black;
    const int32_t entry = paletteIndexTable_[size_t(token)];
    // With a display object, its entries index the palette the manager handed over; without
    // one (or without a palette) the entry is the engine's token.
    if (palette_ && displayObject) return size_t(entry) < palette_->entries.size() ? ce::fromColorRef(palette_->entries[size_t(entry)]) : QColor(Qt::black);
    return entry < ce::kColourTableSize ? ce::tokenColour(entry, colourScheme_) : QColor(Qt::black);
}

// Changing the danger worker or its period also discards the dangers found so far, since they came
// from the old setting. An option not handled here gives E_INVALIDARG.
HRESULT MapView::SetOption(int32_t option, int32_t value)
{
    switch (option) {
    case kOptionDangerWorker:
    case kOptionDangerPeriod: {
        if (option == kOptionDangerPeriod && value == 0) return S_OK;  // no period: nothing changes
        if (option == kOptionDangerPeriod)
            dangerWorker->SetPeriod(value);
        else if (value != 0)
            dangerWorker->Start();
        else
            dangerWorker->Stop();
        MapAGNDData& c = zoneDangerObjects();
        size_t held = 0;
        {
            // Counting and clearing happen under one lock, so the worker cannot add a danger
            // between them. The lock is released before the update below starts.
            std::lock_guard g(c.danger_cs);
            held = c.set.objectCount();
            c.set.Clear();
        }
        // The pair encloses no change of its own: the set is already empty, and the update is only
        // needed when there were dangers to take off the chart.
        if (held != 0) {
            BeginUpdate();
            EndUpdate();
        }
        return S_OK;
    }
    case kOptionBackgroundDrawing:
        if (value != 0)
            StartBackgroundDrawing();
        else
            StopBackgroundDrawing();
        return S_OK;
    default: return E_INVALIDARG;
    }
}

// The scheme is checked first because it indexes kPaletteValues.
HRESULT MapView::SetPalette(int32_t scheme)
{
    if (scheme < 0 || scheme >= ce::kColourSchemeCount) return E_INVALIDARG;
    BeginUpdate();
    colourScheme_ = scheme;
    // Several schemes share a value: 1 and 3 give 3, 2 and 4 give 4, and 0 gives 0.
    const Variant value(int32_t(kPaletteValues[scheme]));
    SetProperty(85, value);
    if (drawObject_) drawObject_->setColours(drawColours(scheme));
    if (drawViewport) drawViewport->setColours(drawColours(scheme));
    // Comes after colourScheme_ is set, as do both colour changes above, so everything is on the
    // same scheme when the update ends.
    rebuildPaletteIndexTable();
    return EndUpdate();
}

// The update is closed before the result is returned, so a failed switch does not leave it open.
bool MapView::SetPresentationLibrary(bool s52)
{
    if (!ready()) return false;
    BeginUpdate();
    const bool ok = mapManager->SwitchPresentation(*this, s52);
    EndUpdate();
    return ok;
}

void MapView::SetPresentationSize(int32_t first, int32_t second)
{
    if (ready()) mapManager->SetPresentationSize(first, second);
}

// Goes to the manager without naming a view, whereas SetOwnDaylightMode passes this view and
// changes its scheme alone.
bool MapView::SetDaylightMode(int32_t mode)
{
    if (!ready()) return false;
    const int32_t scheme = ChartSchemeOfDaylightMode(mode);
    BeginUpdate();
    const bool ok = mapManager->SetColourScheme(scheme, 1);
    // The echoes shown under the chart take the new scheme's radar colour.
    if (radarOverlayOn_ && radarOverlay_) radarOverlay_->UpdateColours();
    EndUpdate();
    return ok;
}

bool MapView::SetOwnDaylightMode(int32_t mode)
{
    if (!ready()) return false;
    const int32_t scheme = ChartSchemeOfDaylightMode(mode);
    BeginUpdate();
    const bool ok = mapManager->SetViewColourScheme(*this, scheme);
    EndUpdate();
    return ok;
}

// ---- Properties, display parameters, viewing groups -----------------------------------------

void MapView::SetProperty(int32_t id, const Variant& value) { AddPropertyValue(propertyTable, id, &value); }

// The output is emptied before the lookup, so a property that is not found does not leave the
// caller's old value in place.
HRESULT MapView::GetProperty(int32_t id, Variant* out) const
{
    if (!out) return E_INVALIDARG;
    *out = Variant();
    return GetPropertyValue(propertyTable, id, out);
}

void MapView::SetDrawProperty(int32_t id, const Variant& value) { AddPropertyValue(drawPropertyTable_, id, &value); }

// Turns the record into single properties. The result depends on the presentation name, draw
// option 3, the display dates and the colour scheme at the moment of the call; a later change to
// one of these does not recompute them here.
HRESULT MapView::SetDisplayParameters(const TMapDisplayParameters& record)
{
    BeginUpdate();
    DisplayParameterContext c;
    c.s52 = presentationName_ == "S52";
    c.drawOption3 = drawOption3_;
    c.displayDate1 = displayDate1_;
    c.displayDate2 = displayDate2_;
    // The clamp keeps the index within the five palette values whatever the scheme holds.
    c.paletteValue = kPaletteValues[std::clamp(colourScheme_, 0, 4)];
    for (const auto& [id, value] : displayParameterProperties(record, c)) SetProperty(id, value);
    viewSwitch71_ = record.int4(kSlotViewSwitch) != 0;
    return EndUpdate();
}

int32_t MapView::SetDisplayCategory(int32_t category)
{
    // Out-of-range categories are moved to the nearest end, not refused: -1 becomes 0 and 5
    // becomes 2. The return value is 1 in every case.
    category = std::clamp(category, 0, 2);
    BeginUpdate();
    {
        // Held only for the change itself. IsGroupVisible and ApplyViewingGroups take the same
        // lock, so it is released before EndUpdate sets off any work that may lead to them.
        std::lock_guard lock(viewingGroupLock);
        displayCategory_ = category;
        // A user's own tree (its root carries a group number) keeps its groups.
        if (viewingGroups_.number == viewinggroups::kGroupRoot)
            viewingGroups_.ApplyCategoryDefaults(static_cast<viewinggroups::DisplayCategory>(category));
    }
    EndUpdate();
    return 1;
}

void MapView::SetGroupVisible(int32_t group, bool visible)
{
    BeginUpdate();
    {
        std::lock_guard lock(viewingGroupLock);
        if (visible)
            viewingGroups_.SetVisible(group, false, false);
        else
            viewingGroups_.Hide(group, false, false);
    }
    EndUpdate();
}

// Takes the lock itself, so it must not be called while viewingGroupLock is held. GetLights uses
// it to return early when the lights group is hidden.
bool MapView::IsGroupVisible(int32_t group) const
{
    std::lock_guard lock(viewingGroupLock);
    return viewingGroups_.IsVisible(group, false);
}

void MapView::SetViewingGroups(const viewinggroups::TMapViewingGroup& tree)
{
    // A view not yet started keeps the tree it has.
    if (!ready()) {
        trace("SetViewingGroups", "the view is not ready: its viewing groups stay");
        return;
    }
    BeginUpdate();
    {
        std::lock_guard lock(viewingGroupLock);
        // Replaces the whole tree by a copy. displayCategory_ is not touched here;
        // ApplyViewingGroups derives it from the new tree.
        viewingGroups_ = tree;
    }
    EndUpdate();
}

// Hands out a copy made under the lock, so the caller can edit it freely and give it back through
// SetViewingGroups.
void MapView::GetViewingGroups(viewinggroups::TMapViewingGroup& tree) const
{
    std::lock_guard lock(viewingGroupLock);
    tree = viewingGroups_;
}

// Carries the tree over to the engine's presentation object. S_FALSE means there is none yet and
// nothing was done, not even to the text flags.
HRESULT MapView::ApplyViewingGroups(int32_t* textFlags)
{
    if (!presentationObject) return S_FALSE;
    try {
        std::lock_guard lock(viewingGroupLock);
        // Clears what an earlier call set, so groups that have since been hidden do not linger.
        presentationObject->reset();
        viewinggroups::EnginePresentation presentation(*presentationObject);
        const HRESULT hr = viewingGroups_.ApplyToPresentation(&presentation);
        // The category is read back from the tree and replaces the stored one: a root number other
        // than kGroupRoot means a user's tree, otherwise the tree itself tells which category it
        // matches.
        displayCategory_ = viewingGroups_.number != viewinggroups::kGroupRoot ? int32_t(kCategoryUser)
                                                                              : int32_t(viewingGroups_.CategoryOf());
        if (textFlags) *textFlags = viewingGroups_.GetTextFlags();
        return hr;
    } catch (const std::exception& e) {
        // The lock guard has already been released when the exception leaves the try block, so the
        // log callback runs without the lock.
        trace("ApplyViewingGroups", std::string("exception: ") + e.what());
        return E_UNEXPECTED;
    }
}

// Reads bytes 1, 2, 3 and 5, so the array must hold at least six; null changes nothing.
void MapView::SetDrawOptions(const uint8_t* o)
{
    if (!o) return;
    BeginUpdate();
    northArrowOn_ = o[1] != 0;
    // Byte 2 asks for the no-data pattern; the view keeps its switch the other way round.
    noDataPatternOff_ = o[2] == 0;
    // Kept as the raw byte, not as a switch; SetDisplayParameters passes it on the next time it is
    // called.
    drawOption3_ = o[3];
    fillBeforePaint_ = o[5] != 0;
    EndUpdate();
}


}  // namespace korvan::chartview
