#pragma once
// The last steps of painting one target: the graphic bow-crossing and CPA situations (where own
// ship and the target will be at the bow-crossing time and at the time of the closest point of
// approach), the name label with its CPA line, and the camera target's data. Main thread only.

#include <QPoint>
#include <QString>

#include <string>

#include "overlay/targets/TargetPainter.h"

namespace korvan::overlay {

// The presentation of the target as its symbol was drawn.
struct TargetPresentation {
    bool hover = false;
    bool highlighted = false;
    bool forced = false;
    Colour colour = 0;  // the symbol colour
};

void PaintTargetSituation(OverlayCanvas& on, const TargetPassValues& pass, ProgramForTargetPainting& program, int slot,
                          const TargetPresentation& look, QPoint pan);

// The label text of a target: its name, else its number ("%09d" MMSI for kinds above 3, "%d"
// for radar kinds).
std::string TargetLabelText(const sentences::Arpa_typ& t);
// The label text of slot 0..1999 as a kept text, formatted again only when the slot's name,
// number or kind changed since the last call: labels are written for every target on every pass.
const QString& KeptLabelText(int slot, const sentences::Arpa_typ& t);
// The camera title: the name, else "MMSI %09d", "%.8s ARPA %02d" for radar targets (with the
// radar's description and its own target number) or "TARGET ID %d".
std::string CameraTitle(const sentences::Arpa_typ& t, const ProgramForTargetPainting& program);

}  // namespace korvan::overlay
