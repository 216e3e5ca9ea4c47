#pragma once
// One radar, AIS, simulated or streamer target of the target table on the overlay bitmap: the
// display decision, the presentation (normal, highlighted, alarm), the past positions, the
// course and speed vector, the symbol of its kind with its decorations, then the situation
// graphics, labels and camera data (TargetSituation.h). Main thread only, inside the overlay
// pass; it allocates nothing but the label texts.

#include <QPoint>

#include <cstdint>

#include "overlay/OverlayCanvas.h"
#include "overlay/targets/ProgramForTargetPainting.h"

namespace korvan::sentences {
struct Arpa_typ;
}

namespace korvan::overlay {

// What the target pass reads of the program once per pass.
struct TargetPassValues {
    TargetWindowForPainting window;
    OwnShipForTargets own;
    bool replay = false;
    bool blink = false;
    Colour windowColour = 0x00FFFFFF;
    int32_t cameraSlot = -1;
};
TargetPassValues ReadTargetPassValues(const ProgramForTargetPainting& program);

// Target kinds and AIS subtypes the painters tell apart.
inline constexpr int8_t kKindRadar = 0;
inline constexpr int8_t kKindSimulated = 3;
inline constexpr int8_t kKindAisMobile = 4;
inline constexpr int8_t kKindAisStation = 7;
inline constexpr int8_t kKindStreamer = 8;
inline constexpr uint8_t kSubtypeClassB = 2;
inline constexpr uint8_t kSubtypeSarAircraft = 22;
inline constexpr uint8_t kSubtypeBaseStation = 23;
inline constexpr uint8_t kNavStatusSartTest = 15;
bool IsSartFamily(const sentences::Arpa_typ& t);
bool IsSarAircraft(const sentences::Arpa_typ& t);

// The mariner colour of a track colour index 0..7 (others: the target colour).
Colour MarinerColour(const OverlayFrame& frame, int index);

// Draws slot 0..1999. `force` draws the alarm presentation and skips the display filter; a
// target the filter hides sets *filteredOut (when given) and draws nothing. `pan` is added to
// every screen point.
void PaintTarget(OverlayCanvas& on, const TargetPassValues& pass, ProgramForTargetPainting& program, int slot,
                 bool force, bool* filteredOut, QPoint pan);

}  // namespace korvan::overlay
