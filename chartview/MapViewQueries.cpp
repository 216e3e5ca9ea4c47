// Chart queries of a view: objects around a position and the highlight, the cells and
// compilation scales under a position, scale levels and the chart colours.
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chartview/MapView.h"
#include "chartsupport/DataSetInfo.h"
#include "outside/chartengine/view/ObjectFit.h"
#include "outside/chartengine/view/Projection.h"
#include "outside/chartengine/view/Viewport.h"

#include "chartview/DataSetCoverage.h"
#include "chartview/ScreenGeoConversion.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/InfoRecord.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "outside/chartengine/store/PiracyCodes.h"
#include "viewinggroups/ObjectMeeting.h"
#include "platform/win/Trace.h"

namespace korvan::chartview {

using korvan::win::E_FAIL;
using korvan::win::E_INVALIDARG;
using korvan::win::E_NOINTERFACE;
using korvan::win::S_OK;

namespace {

constexpr int32_t kClassCompilationScale = 301;  // M_CSCL
constexpr int32_t kAttrCscale = 80;
// Upper end of the scale range that most cell lookups hand to dataSetsAt; HasOfficialCoverageAt
// and GetLargestScaleAt pass 0xFFFFFFFF instead.
constexpr uint32_t kCellScaleRange = 100000000;
constexpr int32_t kPropForcedRedraw = 49;
// The two data set kinds that IsInDatasetCoverage can test. scaleLevelsAt accepts both,
// GetLargestScaleAt only the first.
constexpr int32_t kKindChart = 0, kKindChartOther = 189;
// SearchObjectsAt treats the codes 53360 to 53363, both ends included, as special; within them
// 53362 is the one reported with flag false.
constexpr int32_t kClassSpecialFirst = 53360, kClassSpecialLast = 53363, kClassSpecialNoFlag = 53362;
// FindDataSetAt: the shown drawing ends short of the position (the view has moved on since it
// was drawn), so its cells cannot tell what is drawn there.
constexpr korvan::win::HRESULT kOutsideShownDrawing = korvan::win::S_FALSE;

bool isWorldOrProfessional(const std::string& name) { return name == "World" || name == "Professional+"; }
bool isPremium(const std::string& name) { return name == "JeppesenPRIMAR" || name == "ENC+" || name == "(S63-49)"; }
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A chart query's answer, or its neutral one when the engine throws (traced).
template <class T, class Query>
T answerOr(const char* where, T neutral, Query&& query)
{
    // Only std::exception and what derives from it is caught; anything else passes through. What
    // the query stored through captured references before the throw stays stored, which
    // scaleLevelsAt relies on.
    try {
        return query();
    } catch (const std::exception& e) {
        korvan::win::Trace(std::string("MapView::") + where, std::string("exception: ") + e.what());
        return neutral;
    }
}

}  // namespace

// Lists the data sets that match a rectangle shrunk to the single point p, with scales from 0 to
// maxScale. A null database, or one that gives no iterator or refuses the filter, yields an empty
// list. The match is coarser than the coverage polygons, so callers that need the exact answer go
// on to IsInDatasetCoverage.
std::vector<std::shared_ptr<ce::DataSet>> dataSetsAt(const std::shared_ptr<ce::Database>& db, const GeoPoint& p, uint32_t maxScale)
{
    std::vector<std::shared_ptr<ce::DataSet>> out;
    std::shared_ptr<ce::DataSetIterator> it;
    if (!db || db->dataSets(it) != S_OK || !it) return out;
    if (it->setFilter(ce::geo::GeoCover(GeoRect{p.lon, p.lat, p.lon, p.lat}), 0, maxScale) < 0) return out;
    std::shared_ptr<ce::DataSet> set;
    // A set counts only when next reports exactly one; a negative result or a count of 0 ends the
    // loop and keeps what was gathered.
    uint32_t got = 0;
    while (it->next(1, &set, &got) >= 0 && got == 1) out.push_back(set);
    return out;
}

namespace {

// The data set is official chart data.
bool isOfficialDataSet(const std::shared_ptr<ce::Database>& db, const ce::GeoId& id)
{
    std::shared_ptr<ce::DataSet> set;
    return db && !id.isZero() && db->dataSet(id, set) == S_OK && set && ce::isOfficialData(set->record().info);
}

// The largest-scale cell of a database at the position (on equal scales the later one), or null.
std::shared_ptr<ce::DataSet> bestCellAt(const std::shared_ptr<ce::Database>& db, const GeoPoint& p)
{
    std::shared_ptr<ce::DataSet> best;
    // A smaller compilationScale number means a larger scale. Of 50000, 12000 and 12000 the second
    // 12000 wins, because <= lets a later equal cell replace the earlier one.
    for (const auto& set : dataSetsAt(db, p, kCellScaleRange))
        if (!best || set->record().info.compilationScale <= best->record().info.compilationScale) best = set;
    return best;
}

}  // namespace

// Walks the coverage list: after a first number that is skipped comes the polygon count, then for
// each polygon its hole count and its rings, each ring a point count followed by that many
// longitude and latitude pairs. A list of fewer than two numbers holds no polygons, so the
// bounding rectangle decides instead.
bool IsInDatasetCoverage(const ce::DataSetRecord& r, const GeoPoint& p)
{
    // Only chart data sets have a coverage to test.
    if (r.kind258 != kKindChart && r.kind258 != kKindChartOther) return false;
    const std::vector<int32_t>& c = r.coverage;
    if (c.size() < 2) {
        const GeoRect& b = r.info.bounds;
        // The unsigned subtraction wraps, so a rectangle across the 180th meridian works without a
        // special case. With west 2147483000 and east -2147483000 the width is 1296; a longitude
        // of -2147483600 lies 696 from west and is inside.
        return p.lat >= b.south && p.lat <= b.north && uint32_t(p.lon) - uint32_t(b.west) <= uint32_t(b.east) - uint32_t(b.west);
    }
    size_t pos = 1;
    // One ring of the polygon list: inside or on its boundary (the winding test of the danger
    // checks, across the 180th meridian too).
    std::vector<GeoPoint> ring;
    auto inRing = [&](bool& inside) {
        if (pos >= c.size()) return false;
        const int32_t n = c[pos++];
        // Comparing with what remains of the list keeps the reads below within it. A negative or
        // too large count makes the whole coverage test answer false, unless an earlier polygon
        // already held the position.
        if (n < 0 || c.size() - pos < size_t(n) * 2) return false;
        ring.clear();
        for (int32_t i = 0; i < n; ++i) ring.push_back({c[pos + 2 * size_t(i)], c[pos + 2 * size_t(i) + 1]});
        pos += size_t(n) * 2;
        inside = viewinggroups::PointInGeoRing(p, ring);
        return true;
    };
    const int32_t polygons = c[pos++];
    for (int32_t k = 0; k < polygons && pos < c.size(); ++k) {
        const int32_t holes = c[pos++];
        int sum = 0;
        for (int32_t ringIndex = 0; ringIndex <= holes; ++ringIndex) {  // the outline, then its holes
            bool inside = false;
            if (!inRing(inside)) return false;
            sum += inside ? 1 : 0;
        }
        // An odd count means covered: inside the outline alone gives 1, inside the outline and one
        // hole gives 2, and the next polygon is tried. A position on the edge of a hole counts as
        // in the hole.
        if (sum % 2 == 1) return true;
    }
    return false;
}


// Null text or text that is no GUID gives false and leaves out as it was.
bool guidTextToId(const char* text, ce::GeoId& out)
{
    if (!text) return false;
    const auto guid = korvan::win::GuidFromString(text);
    if (!guid) return false;
    out = ce::fromGuid(*guid);
    return true;
}

// ---- Objects -----------------------------------------------------------------------------------

HRESULT MapView::FindObjectByGuid(const ce::GeoId& id, std::shared_ptr<ce::ChartObject>* out) const
{
    // The output is cleared first so that nothing of an earlier call survives. The databases are
    // then asked in list order and the first that holds the object wins.
    if (!out) return E_INVALIDARG;
    out->reset();
    for (const TMapViewDatabase& d : databases_)
        if (d.database && d.database->findObject(id, *out) == S_OK && *out) return S_OK;
    return E_FAIL;
}

// Lays a square reaching distance pixels to each side of the position, lets the presentation
// library pick the objects visible in it and appends them to out, which is not cleared. True means
// the search ran, even when it found nothing. Once the queries are created they must go back
// through ReleaseQueries, after a failed search too.
bool MapView::searchObjects(const GeoPoint& p, int32_t distance, std::vector<goGUID>& out, bool onlyCompilationScale)
{
    if (!window_ || !presentationLibrary_ || !canvasProjection) return false;
    const QPointF plane = canvasProjection->toPlaneF(p);
    // At a large scale a position far from the view lies beyond the plane's integer pixels:
    // the view cannot search there.
    const double reach = double(std::numeric_limits<int>::max()) - std::abs(double(distance));
    // Written as a negation so that a NaN coordinate, for which both comparisons are false, is
    // refused as well. Below reach, adding or subtracting distance cannot overflow an int.
    if (!(std::abs(plane.x()) < reach && std::abs(plane.y()) < reach)) {
        traceArrow("SearchObjects", "position beyond the view's plane");
        return false;
    }
    // Both corners belong to the rectangle: distance 1 around the pixel (100, 50) runs from (99,
    // 49) to (101, 51), which is 3 by 3 pixels.
    const QRect square(QPoint(int(plane.x()) - distance, int(plane.y()) - distance),
                       QPoint(int(plane.x()) + distance, int(plane.y()) + distance));
    TMapViewQueries filed;
    if (createQueries(filed, square, *canvasProjection, kQuerySearch) != S_OK) return false;
    const std::vector<std::shared_ptr<ce::Query>> queries = filed.all();
    // The queries take the square in plane coordinates, the drawing context takes the same square
    // in screen coordinates. The two coincide only when there is no viewport to convert with.
    QPointF centre = canvasViewport ? canvasViewport->planeToScreenF(plane) : plane;
    ce::DrawContext ctx{nullptr,
                        QRect(QPoint(int(centre.x()) - distance, int(centre.y()) - distance),
                              QPoint(int(centre.x()) + distance, int(centre.y()) + distance)),
                        nullptr, canvasProjection.get(), canvasViewport.get(), nullptr};
    std::vector<std::shared_ptr<ce::ChartObject>> objects;
    const HRESULT hr = presentationLibrary_->visibleObjects(queries, ctx, toEngineTable(propertyTable), objects);
    if (hr < 0) {
        char text[96];
        std::snprintf(text, sizeof text, "GetVisibleObjectsExt FAILED (Array size=%d Result=0x%8x", int(queries.size()),
                      unsigned(hr));
        traceArrow("SearchObjects", text);
    }
    // Objects delivered by a call that failed are still appended; the return value alone tells of
    // the failure.
    for (const auto& o : objects) {
        if (onlyCompilationScale && o->classCode() != kClassCompilationScale) continue;
        out.push_back(goGUID{o->database(), o->id()});
    }
    ReleaseQueries(filed, false, presentationObject.get());
    return hr >= 0;
}

// Looks up each hit of searchObjects again in its own database to sort it by class. With several
// special objects the last one found stands in special; with none, special is left untouched.
// Dated objects are appended to dated but do not make the result true.
bool MapView::SearchObjectsAt(const GeoPoint& p, int32_t distance, SpecialObjectRecord* special, std::vector<ce::GeoId>* dated)
{
    if (!special || distance <= 0 || !presentationLibrary_ || !canvasProjection) return false;
    std::vector<goGUID> found;
    if (!searchObjects(p, distance, found, false)) return false;
    bool hit = false;
    for (const goGUID& g : found) {
        std::shared_ptr<ce::ChartObject> o;
        if (!g.database || g.database->findObject(g.id, o) != S_OK || !o) continue;
        const int32_t c = o->classCode();
        if (c >= kClassSpecialFirst && c <= kClassSpecialLast) {
            special->id = g.id;
            special->flag = c != kClassSpecialNoFlag;
            hit = true;
        } else if (c == kClassDatedObject && dated) {
            dated->push_back(g.id);
        }
    }
    return hit;
}

// The list is cleared before the checks, so a refused call leaves it empty. Finding nothing counts
// as false here, unlike in searchObjects.
bool MapView::GetObjectsAt(const GeoPoint& p, int32_t distance, std::vector<goGUID>& out)
{
    out.clear();
    if (distance <= 0 || !presentationLibrary_ || !canvasProjection) return false;
    return searchObjects(p, distance, out, false) && !out.empty();
}

// Looks for a compilation scale object within one pixel of the position and reads its scale
// attribute. Only the first object found is considered. The answer 0 means no usable value, and
// GetCompilationScaleAt then turns to the cell's record.
uint32_t MapView::ReadCompilationScaleAt(const GeoPoint* p)
{
    std::vector<goGUID> found;
    if (!searchObjects(positionOr(p), 1, found, true) || found.empty()) return 0;
    std::shared_ptr<ce::ChartObject> object;
    if (!found.front().database || found.front().database->findObject(found.front().id, object) != S_OK || !object) return 0;
    // Only an integer value is a scale; a text or a real is not converted.
    Variant v;
    if (object->attribute(kAttrCscale, v) != S_OK) return 0;
    const int32_t* scale = v.Get<int32_t>();
    return scale && *scale > 0 ? uint32_t(*scale) : 0;
}

// Has three answers: drawn, not drawn, and no value when the drawing cannot tell, because none is
// valid, the set has no database or the drawing does not list that database. ShowObject depends on
// the third one to apply its own default.
std::optional<bool> MapView::drawnInShownScene(const ce::DataSet& set) const
{
    std::shared_ptr<ce::DisplayList> info;
    {
        // The lock covers only the copy of the pointer; the copy keeps the display list alive
        // while it is read outside the lock.
        std::lock_guard g(sceneLock);
        if (scene1.valid) info = scene1.info;
    }
    const std::shared_ptr<ce::Database> db = set.database();
    if (!info || !db) return std::nullopt;
    const std::vector<std::shared_ptr<ce::Database>> listed = info->databases();
    if (std::find(listed.begin(), listed.end(), db) == listed.end()) return std::nullopt;
    const std::vector<ce::GeoId> drawn = info->dataSets(*db);
    return std::find(drawn.begin(), drawn.end(), set.id()) != drawn.end();
}

// The result is inverted from what one may expect: false after the view was moved, and also when
// move is false, true when the object has no data set or no usable position. HighlightObject
// negates it and combines it with its redraw argument.
bool MapView::ShowObject(const ce::ChartObject& object, bool move)
{
    std::shared_ptr<ce::DataSet> set;
    if (object.dataSet(set) != S_OK || !set) return true;
    const int32_t compilationScale = set->record().info.compilationScale;
    const std::string& cell = set->record().cellName;
    // An extra-scale cell keeps the view's scale: one named so, or one the shown drawing drew
    // already (its objects are shown at the fitted scale). Where the shown drawing drew nothing
    // of the cell's database, a database drawn on its own keeps it too; where it drew that
    // database without this cell, the view goes to the cell's scale, where it is drawn.
    const bool databaseOnItsOwn = object.database() && object.database()->enabled();
    const bool extraScale = (cell.size() >= 8 && QString::fromStdString(cell.substr(0, 8)).compare("Extrascl", Qt::CaseInsensitive) == 0) ||
                            drawnInShownScene(*set).value_or(databaseOnItsOwn);
    if (!move) return false;
    // The object fitted into the part of the window that other windows leave visible.
    if (window_ && canvasProjection) {
        const QSize size = client();
        const QRect visible = QRect(QPoint(0, 0), size).marginsRemoved(GetVisibleMargins());
        // The corners are converted one at a time, and normalized then puts them in order
        // whichever way the centred y axis runs.
        const QRect centred = QRect(ce::clientToCentred(visible.bottomLeft(), size), ce::clientToCentred(visible.topRight(), size)).normalized();
        // The fit is tried on a copy, so an object that cannot be fitted leaves the canvas
        // projection as it was.
        ce::Projection fitted = *canvasProjection;
        fitted.setScreenSize(size);
        fitted.put(init_);
        if (ce::fitObject(object, canvasViewport ? canvasViewport->screenRectToPlane(centred) : centred, fitted) == S_OK) {
            const ce::ProjectionInit f = fitted.get();
            init_.center = f.center;
            init_.scale = f.scale;
            scaleValue = f.scale;
            // Any other cell goes on below, where the centre is set anew and the fitted scale
            // serves as the coarsest one allowed.
            if (extraScale) {
                // The view moved onto the object: the caller redraws on false.
                ApplyViewParameters();
                return false;
            }
        }
    }
    // A point object is centred exactly on its position. Any other object is centred by the middle
    // of its bounds, shifted through CenterForVisibleArea.
    std::vector<uint8_t> metrics;
    ce::ObjectGeometry g;
    GeoRect b{};
    if (object.metrics(metrics) == S_OK && ce::readGeometry(metrics, g) && g.kind == ce::kGeomPoint)
        init_.center = g.point;
    else if (object.bounds(b) == S_OK)
        init_.center = CenterForVisibleArea(
            GeoPoint{int32_t(uint32_t(b.west) + (uint32_t(b.east) - uint32_t(b.west)) / 2), int32_t((int64_t(b.south) + b.north) / 2)});
    else
        return true;
    // This step can only zoom in: a view fitted at 50000 goes to 22000 for a cell of that scale,
    // while a view fitted at 10000 stays.
    if (compilationScale > 0 && !extraScale && compilationScale < init_.scale) {
        init_.scale = compilationScale;
        scaleValue = compilationScale;
    }
    ApplyViewParameters();
    return false;
}

bool MapView::HighlightObject(const ce::GeoId& id, bool redraw) { return HighlightObject(id, redraw, {}); }

// The highlight is stored before the object is looked up, so an id that no database holds is still
// set and the call still returns true. Only a missing window gives false, and then nothing is
// changed.
bool MapView::HighlightObject(const ce::GeoId& id, bool redraw, std::vector<uint32_t> soundingIndexes)
{
    if (!window_) return false;
    highlightSoundings_ = std::move(soundingIndexes);
    Variant forced;
    int32_t force = 0;
    if (GetProperty(kPropForcedRedraw, &forced) == S_OK) forced.ToInt32(force);
    highlightGuid_ = id;
    std::shared_ptr<ce::ChartObject> object;
    bool moved = false;
    if (FindObjectByGuid(id, &object) == S_OK && object) moved = !ShowObject(*object, redraw);
    // A non-zero forced redraw property runs the update pair even when the object was not found.
    // With redraw false the pair is skipped in either case and only the window's repaint is
    // requested.
    if ((moved || force != 0) && redraw) {
        BeginUpdate();
        EndUpdate();
    }
    window_->update();
    return true;
}

// Null text removes the highlight and repaints on request; text without characters removes it with
// no repaint; anything else must be a GUID, or the call returns false with highlightGuid_
// unchanged. The sounding indexes are dropped in each case.
bool MapView::HighlightObjectByGuid(const char* text, bool redraw, bool inspector)
{
    highlightSoundings_.clear();
    if (!text) {
        if (highlightGuid_.isZero()) return true;
        highlightGuid_ = ce::GeoId{};
        if (redraw && window_) window_->update();
        return true;
    }
    if (*text == '\0') {
        highlightGuid_ = ce::GeoId{};
        return true;
    }
    ce::GeoId id;
    if (!guidTextToId(text, id)) return false;
    const bool highlighted = HighlightObject(id, redraw);
    // HighlightObject takes the object from the first database that holds it, whereas the
    // inspector is given the last. With the same id in two databases they refer to different ones.
    if (highlighted && inspector && manualUpdates_) {
        // The last database of the list that holds the object.
        for (auto d = databases_.rbegin(); d != databases_.rend(); ++d) {
            std::shared_ptr<ce::ChartObject> object;
            if (d->database && d->database->findObject(id, object) == S_OK && object) {
                manualUpdates_->ObjectInspectorSelect(d->name, id);
                break;
            }
        }
    }
    return highlighted;
}

// The value of kind tells how the position came about: 1 is a point's own position; 2 for a line,
// 3 for an area or a set of 3D points and 0 for other geometry all go with the middle of the
// bounds. On false, out is not written.
bool MapView::GetObjectPositionByGuid(const char* text, GeoPoint& out, int32_t& kind)
{
    kind = 0;
    ce::GeoId id;
    std::shared_ptr<ce::ChartObject> object;
    if (!guidTextToId(text, id) || FindObjectByGuid(id, &object) != S_OK || !object) return false;
    std::vector<uint8_t> metrics;
    ce::ObjectGeometry g;
    if (object->metrics(metrics) == S_OK && ce::readGeometry(metrics, g) && g.kind == ce::kGeomPoint) {
        out = g.point;
        kind = 1;
        return true;
    }
    GeoRect b{};
    if (object->bounds(b) != S_OK) return false;
    // Half the wrapped width is added to west, so bounds across the 180th meridian get their
    // middle there and not on the far side of the globe. West 2147483000 and east -2147483000 are
    // 1296 apart; adding 648 gives -2147483648, the meridian itself. The latitudes are summed in
    // 64 bits so that the sum cannot overflow.
    out = GeoPoint{int32_t(uint32_t(b.west) + (uint32_t(b.east) - uint32_t(b.west)) / 2), int32_t((int64_t(b.south) + b.north) / 2)};
    kind = g.kind == ce::kGeomLine ? 2 : g.kind == ce::kGeomArea || g.kind == ce::kGeomPoints3D ? 3 : 0;
    return true;
}

// ---- Cells and compilation scales ------------------------------------------------------------

bool MapView::ListCellsAt(const GeoPoint* p, std::vector<std::string>& dbNames, std::vector<std::string>& cells,
                          bool skipS63, bool skipS57, bool onlyParenthesised)
{
    // Each database adds at most one cell, and always to both lists, so entries at the same index
    // belong together. A database with an empty name passes the three name filters. The lists are
    // not cleared, so entries the caller left in cells also make the result true.
    for (const TMapViewDatabase& d : databases_) {
        if (skipS63 && d.name.size() >= 4 && startsWith(d.name, "(S63")) continue;
        if (skipS57 && d.name.size() >= 4 && startsWith(d.name, "(S57")) continue;
        if (onlyParenthesised && !d.name.empty() && !startsWith(d.name, "(")) continue;
        // A database that throws lists nothing; the others are listed still.
        const auto best = answerOr("ListCellsAt", std::shared_ptr<ce::DataSet>(), [&] { return bestCellAt(d.database, positionOr(p)); });
        if (best) {
            dbNames.push_back(d.name);
            cells.push_back(ce::cellNameOf(best->id()));
        }
    }
    return !cells.empty();
}

// Only the best cell of each database is examined, and the first flagged one settles the answer.
// Here one exception ends the whole search with false, whereas ListCellsAt goes on to the next
// database.
bool MapView::IsBestCellFlaggedAt(const GeoPoint* p) const
{
    return answerOr("IsBestCellFlaggedAt", false, [&] {
        for (const TMapViewDatabase& d : databases_)
            if (const auto best = bestCellAt(d.database, positionOr(p)); best && viewinggroups::IsObjectFlagged(best.get()))
                return true;
        return false;
    });
}

// Asks the shown drawing which cell it has at the position's pixel. Only S_OK comes with a
// database and an id; every other result leaves db null and id zero. E_NOINTERFACE covers no
// drawing, a position that cannot be placed and no cell found. Since kOutsideShownDrawing is a
// success code, callers must compare with S_OK and not merely test for a negative value.
HRESULT MapView::FindDataSetAt(const GeoPoint& p, std::shared_ptr<ce::Database>& db, ce::GeoId& id) const
{
    db.reset();
    id = ce::GeoId{};
    std::shared_ptr<ce::DisplayList> info;
    SceneFrame frame;
    {
        // The display list and its frame are copied under one lock so that they belong to the same
        // drawing.
        std::lock_guard g(sceneLock);
        if (scene1.valid) {
            info = scene1.info;
            frame = scene1.frame;
        }
    }
    if (!info) return E_NOINTERFACE;
    // The display list holds the pixels of the drawing it came with: the position is placed in
    // that drawing's frame, which the window's conversions take only once the drawing is shown.
    QPoint pixel;
    if (frame == canvasFrame_) {
        if (!GeoToScreen(p, pixel)) return E_NOINTERFACE;
    } else {
        if (!canvasProjection || !window_) return E_NOINTERFACE;
        // A copy is moved into the drawing's frame, so the canvas keeps its own projection. The
        // viewport made here carries only that frame's rotation, and is used only if the canvas
        // has a viewport.
        ce::Projection projection(*canvasProjection);
        PlaceInFrame(projection, frame);
        ce::Viewport viewport;
        viewport.setRotation(frame.rotation);
        ScreenGeoConversion conversion;
        conversion.put(projection, canvasViewport ? &viewport : nullptr);
        pixel = conversion.toScreen(p, frame.client);
    }
    if (!QRect(QPoint(0, 0), frame.client).contains(pixel)) return kOutsideShownDrawing;
    for (const TMapViewDatabase& d : databases_) {
        if (!d.database || info->dataSetAt(*d.database, pixel, id) != S_OK) continue;
        // Piracy reports lie over the whole drawing from a database of their own: they are no
        // chart cell, and the chart's cell under them is the one at the position.
        std::shared_ptr<ce::DataSet> set;
        if (d.database->dataSet(id, set) == S_OK && set && set->record().info.kind == ce::kDataSetKindPiracy) continue;
        db = d.database;
        return S_OK;
    }
    // A piracy data set that was passed over may have left its id here; clearing it keeps that id
    // from going out with a failure.
    id = ce::GeoId{};
    return E_NOINTERFACE;
}

// Tries three sources in turn: a scale object at the position, the record of the cell found there,
// and the view's own scale. The scale object is looked for only once a cell has been found, so a
// position without any cell gives the view's scale.
uint32_t MapView::GetCompilationScaleAt(const GeoPoint* p)
{
    uint32_t result = uint32_t(init_.scale);
    // An engine exception leaves the view's own scale.
    return answerOr("GetCompilationScaleAt", result, [&] {
        const GeoPoint at = positionOr(p);
        std::shared_ptr<ce::Database> db;
        ce::GeoId id;
        // Every result but S_OK, a position outside the drawing included, leads to the databases.
        // The first set of the first database that has one is taken, which need not be the one
        // with the largest scale.
        if (FindDataSetAt(at, db, id) != S_OK) {
            for (const TMapViewDatabase& d : databases_) {
                const auto sets = dataSetsAt(d.database, at, kCellScaleRange);
                if (!sets.empty()) {
                    db = d.database;
                    id = sets.front()->id();
                    break;
                }
            }
        }
        std::shared_ptr<ce::DataSet> set;
        if (db && !id.isZero() && db->dataSet(id, set) == S_OK && set) {
            const uint32_t read = ReadCompilationScaleAt(p);
            result = read != 0 ? read : uint32_t(set->record().info.compilationScale);
        }
        return result;
    });
}

// Returns a comparison, not a scale. It is 1 as soon as one drawn chart has a larger number than
// the view, as with a view at 20000 and a chart at 50000. It is -1 when none has a larger number
// and at least one a smaller, and 0 when all are equal or none counts. Without a drawing it is 1.
int32_t MapView::GetDrawnCompilationScale() const
{
    std::shared_ptr<ce::DisplayList> info;
    {
        std::lock_guard g(sceneLock);
        if (scene1.valid) info = scene1.info;
    }
    if (!info) return 1;
    return answerOr("GetDrawnCompilationScale", 0, [&] {
        int32_t result = 0;
        for (const auto& db : info->databases())
            for (const ce::GeoId& id : info->dataSets(*db)) {
                std::shared_ptr<ce::DataSet> set;
                if (db->dataSet(id, set) != S_OK || !set) continue;
                const ce::DatasetInfoRecord& r = set->record().info;
                if (r.kind != 0 && r.kind != 1 && r.kind != 2 && r.kind != kKindChartOther) continue;
                if (init_.scale < r.compilationScale) return 1;
                if (init_.scale > r.compilationScale) result = -1;
            }
        return result;
    });
}

// Gives 1 when the view's scale is larger than the chart's, as 20000 against 50000, -1 when it is
// smaller and 0 when they are equal. The fallback is used only for a chart scale of 0.
int32_t MapView::CompareWithCompilationScale(const GeoPoint* p, const int32_t* fallback)
{
    const uint32_t a = GetCompilationScaleAt(p);  // neutral on an engine exception
    if (a == 0) return fallback ? *fallback : 0;
    return uint32_t(init_.scale) < a ? 1 : a < uint32_t(init_.scale) ? -1 : 0;
}

int32_t MapView::GetLastDrawState() const
{
    std::lock_guard g(sceneLock);
    return scene1.valid && scene1.info ? scene1.info->lastDrawState() : 0;
}

// Judges by the shown drawing alone: a position outside it gives false, without the turn to the
// databases that HasOfficialCoverageAt makes.
bool MapView::IsOfficialChartAt(const GeoPoint* p) const
{
    return answerOr("IsOfficialChartAt", false, [&] {
        std::shared_ptr<ce::Database> db;
        ce::GeoId id;
        return FindDataSetAt(positionOr(p), db, id) == S_OK && isOfficialDataSet(db, id);
    });
}

bool MapView::HasOfficialCoverageAt(const GeoPoint* p) const
{
    const GeoPoint at = positionOr(p);
    if (IsPointVisible(at)) {
        // The shown drawing decides where it holds the position; where the view has moved on
        // beyond it, the databases' coverage does, as off the view.
        std::optional<bool> shown;
        // The true returned by the query says only that nothing was thrown. The answer itself goes
        // into shown, which stays empty for a position outside the drawing and so lets the search
        // below run.
        if (!answerOr("HasOfficialCoverageAt", false, [&] {
                std::shared_ptr<ce::Database> db;
                ce::GeoId id;
                const HRESULT found = FindDataSetAt(at, db, id);
                if (found != kOutsideShownDrawing) shown = found == S_OK && isOfficialDataSet(db, id);
                return true;
            }))
            return false;
        if (shown) return *shown;
    }
    for (const TMapViewDatabase& d : databases_) {
        if (isWorldOrProfessional(d.name)) continue;
        // A database that throws ends its own search only.
        if (answerOr("HasOfficialCoverageAt", false, [&] {
                for (const auto& set : dataSetsAt(d.database, at, 0xFFFFFFFFu)) {
                    const ce::DatasetInfoRecord& r = set->record().info;
                    if (r.kind >= 0 && r.kind <= 2 && ce::isOfficialData(r) && IsInDatasetCoverage(set->record(), at)) return true;
                }
                return false;
            }))
            return true;
    }
    return false;
}

uint32_t MapView::GetLargestScaleAt(const GeoPoint* p, bool skip) const
{
    const GeoPoint at = positionOr(p);
    return answerOr("GetLargestScaleAt", 0u, [&] {
        bool haveBest = false;
        uint32_t bestScale = 0;
        uint32_t bestBand = 0;
        // Starting at a value other than 0 keeps the scale comparison below from rejecting the
        // first set.
        int32_t bestMarker = 1;
        for (const TMapViewDatabase& d : databases_) {
            if (skip && isWorldOrProfessional(d.name)) continue;
            for (const auto& set : dataSetsAt(d.database, at, 0xFFFFFFFFu)) {
                // The coverage test is geographic, so it holds off the view too: a cell whose
                // rectangle holds the position but whose coverage does not never gives the scale.
                if (!IsInDatasetCoverage(set->record(), at)) continue;
                const ce::DatasetInfoRecord& r = set->record().info;
                if (r.kind != kKindChart) continue;
                const uint32_t band = uint32_t(r.level);
                // A lower band cannot replace the best so far, and within the same band only a set
                // with marker 0 can.
                if (haveBest && (bestBand > band || (bestBand == band && r.marker != 0))) continue;
                // Between two sets with marker 0 the scale may not become coarser, even for a
                // higher band: band 4 at 50000 holds its place against band 5 at 60000, but gives
                // way to band 5 at 25000.
                if (bestMarker == 0 && r.marker == 0 && r.compilationScale != 0 && uint32_t(r.compilationScale) > bestScale) continue;
                bestScale = uint32_t(r.compilationScale);
                bestBand = band;
                bestMarker = r.marker;
                haveBest = true;
            }
        }
        return haveBest ? bestScale : 0u;
    });
}

// Centres the view on the data set's first area object that has bounds. The search is finished
// before BeginUpdate, so no early return can leave an update open. S_FALSE means the view is not
// ready, the database is not there or no such object was found; a missing id or data set gives
// E_INVALIDARG.
HRESULT MapView::ShowDataset(const std::string& name, const ce::GeoId* id)
{
    if (!ready()) return korvan::win::S_FALSE;
    if (!id || id->isZero()) return E_INVALIDARG;
    const auto d = std::find_if(databases_.begin(), databases_.end(), [&](const TMapViewDatabase& e) { return e.name == name; });
    if (d == databases_.end() || !d->database) return korvan::win::S_FALSE;
    std::shared_ptr<ce::DataSet> set;
    std::shared_ptr<ce::ObjectIterator> it;
    std::shared_ptr<ce::ChartObject> o;
    GeoRect b{};
    // The data set's first area object, as far as the engine reads without throwing.
    const HRESULT found = answerOr("ShowDataset", korvan::win::E_UNEXPECTED, [&]() -> HRESULT {
        // An engine failure is passed on as it is; a success code other than S_OK, or a null set,
        // becomes E_INVALIDARG.
        if (const HRESULT hr = d->database->dataSet(*id, set); hr != S_OK || !set) return hr < 0 ? hr : E_INVALIDARG;
        if (set->objects(it) != S_OK || !it) return E_INVALIDARG;
        while (it->next(o) == S_OK && o)
            if (o->primitive() == ce::kGeomArea && o->bounds(b) == S_OK) return S_OK;
        return korvan::win::S_FALSE;
    });
    if (found != S_OK) return found;
    BeginUpdate();
    // A data set that gives no compilation scale keeps the scale shown (a scale of 0 would leave
    // no chart to draw).
    int32_t compilationScale = 0;
    if (chartsupport::GetObjectDatasetInfo(set.get(), &compilationScale, nullptr, nullptr) == S_OK &&
        compilationScale > 0) {
        init_.scale = compilationScale;
        scaleValue = init_.scale;
    }
    init_.center = GeoPoint{int32_t(uint32_t(b.west) + (uint32_t(b.east) - uint32_t(b.west)) / 2), int32_t((int64_t(b.south) + b.north) / 2)};
    ApplyViewParameters();
    EndUpdate();
    return S_OK;
}

// Changes the scale only: the centre stays even when p lies elsewhere. The result is scaleValue as
// it stands after SetViewParameters, not the scale asked for, and 0 reports failure.
int32_t MapView::ZoomToCompilationScale(const GeoPoint* p)
{
    if (!ready()) return 0;
    const uint32_t s = GetCompilationScaleAt(p);
    if (s == 0 || SetViewParameters(s, init_.center.lon, init_.center.lat, rotation_, 0) < 0) return 0;
    return int32_t(scaleValue);
}

// GetLargestScaleAt has no fallback to the view's scale, so a position without a matching chart
// returns 0 here and leaves the view alone.
int32_t MapView::ZoomToLargestScaleAt(bool skip, const GeoPoint* p)
{
    if (!ready()) return 0;
    const uint32_t s = GetLargestScaleAt(p, skip);
    if (s == 0 || SetViewParameters(s, init_.center.lon, init_.center.lat, rotation_, 0) < 0) return 0;
    return int32_t(scaleValue);
}

// Appends to out without clearing it, and returns 1 only if this call found a level.
int32_t MapView::ComputeScaleLevels(std::vector<TMapViewScaleLevel>* out, bool skip, const GeoPoint* p) const
{
    if (!out || !ready()) return 0;
    const std::vector<TMapViewScaleLevel> levels = scaleLevelsAt(databases_, positionOr(p), skip);
    out->insert(out->end(), levels.begin(), levels.end());
    return levels.empty() ? 0 : 1;
}

// Gathers one entry for each chart data set that covers the position, marks those beaten within
// their own band, sorts, and drops the marked ones last.
std::vector<TMapViewScaleLevel> scaleLevelsAt(const std::vector<TMapViewDatabase>& databases, const GeoPoint& at, bool skip)
{
    std::vector<TMapViewScaleLevel> levels;
    // An engine exception ends the scan; the levels found before it stand.
    answerOr("ComputeScaleLevels", false, [&] {
        for (const TMapViewDatabase& d : databases) {
            if (d.name.empty() || (skip && isWorldOrProfessional(d.name))) continue;
            for (const auto& set : dataSetsAt(d.database, at, kCellScaleRange)) {
                if (!IsInDatasetCoverage(set->record(), at)) continue;
                const ce::DatasetInfoRecord& r = set->record().info;
                if (r.kind != kKindChart && r.kind != kKindChartOther) continue;
                levels.push_back({r.level, uint32_t(r.compilationScale), ce::isOfficialData(r), isWorldOrProfessional(d.name),
                                  isPremium(d.name), false});
            }
        }
        return true;
    });
    // Within a band an official level beats an unofficial one whatever their scales; otherwise the
    // smaller number wins. Of official 50000, unofficial 20000 and official 25000 in one band only
    // the last remains. Equal levels do not beat each other, so both stay.
    for (TMapViewScaleLevel& a : levels)
        for (const TMapViewScaleLevel& b : levels) {
            // A level already beaten can be skipped as a rival, since whatever beat it also beats
            // everything it would.
            if (b.band != a.band || b.superseded) continue;
            if ((b.official && !a.official) || ((b.official || !a.official) && b.compilationScale < a.compilationScale)) {
                a.superseded = true;
                break;
            }
        }
    // Levels that survive in one band share their scale and official state, so among them only the
    // premium flag sets the order, with premium databases last.
    std::sort(levels.begin(), levels.end(), [](const TMapViewScaleLevel& x, const TMapViewScaleLevel& y) {
        if (x.band != y.band) return x.band < y.band;
        if (x.compilationScale != y.compilationScale) return x.compilationScale < y.compilationScale;
        if (x.official != y.official) return !x.official;
        return !x.premiumDatabase && y.premiumDatabase;
    });
    std::erase_if(levels, [](const TMapViewScaleLevel& l) { return l.superseded; });
    return levels;
}

// ---- Colours -----------------------------------------------------------------------------------

namespace {
// Takes the scheme's colours from the library and, with calibration on, overwrites single entries.
// A calibrated token outside the list is ignored, so the length stays the library's. Failure gives
// an empty list, which both callers handle by checking the size.
std::vector<uint32_t> calibrated(const ce::PresentationLibrary& library, MapManagerForView* manager, int32_t scheme, int32_t nonS52)
{
    try {
        std::vector<uint32_t> colours;
        if (library.colours(scheme, colours) < 0) return {};
        if (manager && manager->CalibrationOn())
            for (const auto& [token, colour] : manager->CalibratedTable(scheme, nonS52))
                if (token >= 0 && size_t(token) < colours.size()) colours[size_t(token)] = colour;
        return colours;
    } catch (const std::exception& e) {
        korvan::win::Trace("MapView::GetColorTable", std::string("the colours could not be read: ") + e.what());
        return {};
    }
}
}  // namespace

// Writes three bytes for each token, the lowest byte of the colour first: 0x00332211 becomes 0x11,
// 0x22, 0x33. The output is cleared only once enough colours are there, so false leaves it
// untouched. A negative scheme means the view's current one.
bool MapView::GetColorTable(int32_t scheme, std::vector<uint8_t>& out) const
{
    if (!presentationLibrary_) return false;
    if (scheme < 0) scheme = colourScheme_;
    const std::vector<uint32_t> colours = calibrated(*presentationLibrary_, mapManager, scheme, 0);
    if (colours.size() < size_t(ce::kColourTokenCount)) return false;
    out.clear();
    for (int i = 0; i < ce::kColourTokenCount; ++i) {
        out.push_back(uint8_t(colours[size_t(i)] & 0xFF));
        out.push_back(uint8_t(colours[size_t(i)] >> 8 & 0xFF));
        out.push_back(uint8_t(colours[size_t(i)] >> 16 & 0xFF));
    }
    return true;
}

// Unlike GetColorTable, which always passes 0 for nonS52, this one passes 1 unless the
// presentation is named S52, so the two can differ when calibration is on. A refused call returns
// 0, which is also a possible colour value.
uint32_t MapView::GetColor(int32_t token, int32_t scheme) const
{
    if (!initialized_ || token < 0 || token >= ce::kColourTokenCount || !presentationLibrary_) return 0;
    if (scheme < 0) scheme = colourScheme_;
    const std::vector<uint32_t> colours =
        calibrated(*presentationLibrary_, mapManager, scheme, presentationName_ == "S52" ? 0 : 1);
    return size_t(token) < colours.size() ? colours[size_t(token)] : 0;
}

}  // namespace korvan::chartview
