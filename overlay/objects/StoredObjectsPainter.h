#pragma once
// The stored mariner objects drawn into the chart image after each chart redraw: circles,
// rectangles, kind-8 objects, route index lines, lines and areas, past tracks while the track
// tool is down, and last the marks, each kind walked in the store's (kind, id) order and drawn
// by the mariner object painter with its label, when the mariner-object display selection lets
// it through. Tracks and lines whose stored point count or length is unset or stale get both
// written back as drawn; one of a single point, or too short to see (a track of 0.1 NM, a line
// of 0.01 NM or less), is deleted. Marks outside the chart area are skipped by their stored position; a header
// without its first position takes it from its first point; objects whose stored geometry is
// still empty or degenerate draw nothing. The routes and the chart layer's route painter follow.
// Main thread only.

#include <QPainter>

#include <set>

#include "objects/TDbObj.h"
#include "objects/list/ObjectFilter.h"
#include "overlay/chartlayer/ChartLayerPainter.h"
#include "overlay/objects/MarinerObjectPainter.h"

namespace korvan::overlay {

class StoredObjectsPainter final : public RoutesForChartLayer, public SelectedObjectForChartLayer {
public:
    StoredObjectsPainter(objects::TDbObj& store, MarinerObjectPainter& painter, ProgramForMarinerObjects& program,
                         RoutesForChartLayer& routes)
        : store_(store), painter_(painter), program_(program), routes_(routes)
    {
    }

    // The stored objects, then the routes with their waypoint labels and critical points.
    void PaintRoutes(QPainter& chartImage) override;
    void PaintStoredObjects(QPainter& chartImage);
    // The selected line (TDbObj::SelectedObjectId above 0) once more, as the stored objects draw
    // it; nothing when no line of that id is shown.
    void PaintSelectedObject(QPainter& chartImage) override;

    // The stored objects of one kind (tracks, routes or lines) drawn once more over the overlay's
    // moving graphics, as the chart image shows them; the store is only read (no header is
    // measured, rewritten or deleted, no track totals are counted).
    void PaintKindOver(QPainter& overlay, int16_t kind);

    // Objects drawn by the last pass, for the log and the tests.
    int DrawnCount() const { return drawn_; }
    int LabelsDrawn() const { return labels_; }  // of the last painting

private:
    template <class Draw>
    void Walk(int16_t kind, Draw&& draw);
    // A header stored without its first position takes that of its first point, written back;
    // false when it has no point to take it from.
    bool TakeFirstPosition(objects::IdRecord& header);
    void DrawLine(QPainter& canvas, const objects::IdRecord& header);
    // The stored tracks: every one while the track tools are up, else those of the time window,
    // counted into the store's DrawnTracks.
    void DrawTracks(QPainter& canvas, const MarinerObjectChoices& choices);
    // One track; false when it was deleted. `header` takes a rewritten count and length.
    bool DrawTrack(QPainter& canvas, objects::IdRecord& header, const MarinerObjectChoices& choices, bool timeWindow);
    // While the past tracks window is open: a stored length more than 1 NM off the points' length
    // is stale; a track of fewer than 10 points over more than 10 NM is reported once and kept.
    void CheckTrackLength(objects::IdRecord& header, int counted, double lengthNm, bool& staleLength);
    // The header's point count and length (0.1 NM) kept up to date from what was read (and
    // rewritten when `staleLength`); false when the object was deleted. `header` takes what
    // was written.
    bool KeepHeader(objects::IdRecord& header, int points, double lengthNm, double leastNm, bool staleLength);
    // The stored routes not in a route record, in the secondary route colour with a square at
    // each waypoint and a chevron at each leg's middle; long legs as rhumb-line steps.
    void DrawStoredRoutes(QPainter& canvas, const MarinerObjectChoices& choices);
    // A mark, shape or line is drawn: every one while the mariner objects button is down.
    bool Shown(const objects::IdRecord& h, const MarinerObjectChoices& choices) const;
    // One stored route: measured (its count and length kept), drawn while the choices show the
    // stored routes.
    void DrawStoredRoute(QPainter& canvas, const objects::IdRecord& header, const MarinerObjectChoices& choices);
    // A route's count and length written once measured: whole NM with type 30 above 6500 NM,
    // else tenths; with `replicate` a route in tenths is marked for the partner station (type
    // 27) and the replication countdown starts.
    void KeepRouteHeader(const objects::IdRecord& header, int points, double lengthNm, bool replicate);
    // The object's label (its name, " (!)" with a text of its own), its text at `at` less 5 up.
    void DrawObjectLabel(QPainter& canvas, const objects::IdRecord& header, QPoint at);

    objects::TDbObj& store_;
    MarinerObjectPainter& painter_;
    ProgramForMarinerObjects& program_;
    RoutesForChartLayer& routes_;
    int drawn_ = 0;
    int labels_ = 0;
    bool readOnly_ = false;  // PaintKindOver: the store is not written
    std::set<int32_t> reportedSparse_;  // sparse tracks already reported
    objects::ObjectFilter filter_;  // the display selection of the pass
};

}  // namespace korvan::overlay
