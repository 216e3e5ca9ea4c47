#pragma once
// What the radar bearing line and the radar cursor mark read: the bearing and cursor the radar
// sends, and the antenna of the radar in use.

#include "overlay/navtools/RadarMarkLayers.h"

namespace korvan::mainwindow {

class MainWindowForOverlay;

class MainWindowForRadarMarks final : public overlay::ProgramForRadarMarks {
public:
    explicit MainWindowForRadarMarks(const MainWindowForOverlay& overlay) : overlay_(overlay) {}
    overlay::RadarMarksForOverlay RadarMarks() const override;

private:
    const MainWindowForOverlay& overlay_;
};

}  // namespace korvan::mainwindow
