#pragma once
// What the AIS target list needs of the main window: the target displays and the chart's
// display filters that decide which targets it lists, the operator activity of its presses,
// the main window's height it stands on, the main chart view a row press centres, and the
// target window a row press opens. The program connects one implementation from its
// composition root.

#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::navtools {

class MainWindowForAisList {
public:
    virtual ~MainWindowForAisList() = default;
    // AIS targets shown (AisBtn down).
    virtual bool AisTargetsShown() const = 0;
    // The targets of radar 1 or radar 2 shown (Arpa1Btn, Arpa2Btn down).
    virtual bool RadarTargetsShown(int radar) const = 0;
    // The chart shows the target of the slot (its data, the AIS filters and the view).
    virtual bool TargetShownOnChart(int32_t slot) const = 0;
    // Operator activity at station 0.
    virtual void RegisterOperatorActivity() = 0;
    // The main window's height, pixels, frame included.
    virtual int MainWindowHeight() const = 0;
    // The main chart view exists and shows the point.
    virtual bool MainViewExists() const = 0;
    virtual bool MainViewShows(const ce::GeoPoint& point) const = 0;
    // Releases the chart's automatic movement with own ship (AutoBtn, AutoBtn2, without their
    // actions) and centres the main view on the point, scale and rotation kept.
    virtual void CentreMainViewAndStopAutoMovement(const ce::GeoPoint& point) = 0;
    // The target of the slot becomes the selected one and the target window shows it.
    virtual void SelectAndShowTarget(int32_t slot) = 0;
};

}  // namespace korvan::navtools
