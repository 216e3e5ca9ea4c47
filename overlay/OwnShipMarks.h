#pragma once
// Own ship on the overlay: the vector end point, the own-ship symbol (two circles, or the hull
// outline to scale when it is large enough), the conning and radar antenna marks, the second
// position's symbol, the zone of the own-ship danger check, and the heading and beam lines. Each function is one layer of the pass.

#include "overlay/OverlayCanvas.h"
#include "overlay/OverlayNeeds.h"

namespace korvan::overlay {

// The own-ship vector end point (chart position and screen point); on tick passes its
// surroundings are marked.
void ComputeVectorEndPoint(OverlayCanvas& on, const OwnShipForOverlay& own, bool tick);

// The hull outline is drawn to scale when heading data are current (or replay is on), the
// outline option is on, the zoom step is below 17 and the beam is at least 3 mm on the screen.
bool OutlineForm(const OverlayFrame& frame, const OwnShipForOverlay& own, bool replay);

// The zone of the last own-ship danger check, dotted, while own ship is known and that check
// found a danger.
void DrawOwnShipDangerArea(OverlayCanvas& on, const OwnShipForOverlay& own);

void DrawSecondPositionSymbol(OverlayCanvas& on, const OwnShipForOverlay& own);
void DrawOwnShipSymbol(OverlayCanvas& on, const OwnShipForOverlay& own, bool replay);

// Heading data are current (counter above 0), or replay is on with a heading other than 0.
bool HeadingLinesShown(const OwnShipForOverlay& own, bool replay);
// The heading line end and the two beam points.
void ComputeHeadingLines(OverlayCanvas& on, const OwnShipForOverlay& own);
// The own-ship vector, then the beam line and the heading line when shown.
void DrawOwnShipVectorAndLines(OverlayCanvas& on, const OwnShipForOverlay& own, bool replay);

}  // namespace korvan::overlay
