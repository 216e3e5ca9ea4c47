#pragma once
// What the tide layer needs of the program above it. The composition root connects one
// implementation; no method has a default body.

namespace korvan::tides {

class MainWindowForTides {
public:
    virtual ~MainWindowForTides() = default;
    // Posts WM_TIDE_MAPDATA_READY (2076) to the main window, whose handler then takes the chart
    // tide data's predictions on the main thread. Called on the chart tide data's worker thread.
    virtual void PostTideMapDataReady() = 0;
};

}  // namespace korvan::tides
