#pragma once
// Target trails in the chart image: after each chart redraw, every shown radar or AIS vessel
// whose trail the operator requested gets dots at its newest past positions (as many as the
// trail settings allow) and, in the paper chart presentation with the AIS track line option, a
// line through them to the target. A target with a trail is activated, so the target painter
// highlights it; a trail never deactivates a target that the activation range or the operator
// activated. Main thread only.

#include <QPainter>

#include "overlay/OverlayFrame.h"

namespace korvan::chartview {
class MapView;
}
namespace korvan::sentences {
struct Arpa_typ;
struct TrailSettings_typ;
}  // namespace korvan::sentences

namespace korvan::overlay {

struct TrailChoices {
    bool paperChartPresentation = false;  // INT 1
    bool replay = false;
    bool radar1TargetsShown = false;      // Arpa1Btn down: radar 1 targets (numbers below 3000)
    bool radar2TargetsShown = false;      // Arpa2Btn down: radar 2 targets (3000 and above)
};

// Whether target `t` has its trail drawn: a radar target (kinds 0..3) of a shown radar, or an
// AIS vessel (kind 4) while AIS trails are allowed, with its trail request set.
bool TrailWanted(const sentences::Arpa_typ& t, const TrailChoices& choices, const sentences::TrailSettings_typ& settings);

// The trail step over slots 0..1999 of the target table, drawn with `chartImage` (pixels of the
// main view `view`). Refreshes the screen points of the targets' past positions and of the
// targets themselves, sets the activated flag of each target with a trail and the drawn-trail
// count of each shown target (0 without a trail).
void PaintTargetTrails(QPainter& chartImage, const chartview::MapView& view, const OverlayFrame& frame,
                       const TrailChoices& choices);

}  // namespace korvan::overlay
