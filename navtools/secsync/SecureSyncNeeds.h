#pragma once
// What the GNSS interference monitor needs of the main window: its monitor panel (shown, hidden,
// filled), the panels' re-stacking, the log window and the program's UTC clock. Main thread only.

#include <string>

namespace korvan::navtools {

// The monitor panel as the manager fills it.
struct SecSyncPanelView {
    int heightPx = 89;           // 145 with the emergency-position row, else 89
    bool interference = false;   // the highlight colours
    bool usePositionChecked = false;
    bool usePositionEnabled = false;
    bool logEnabled = false;     // "Show log"
    std::string line1;           // the interference text
    std::string line2;           // the position status text
};

class WindowForSecureSync {
public:
    virtual ~WindowForSecureSync() = default;
    virtual bool PanelExists() const = 0;
    virtual bool PanelVisible() const = 0;
    virtual void SetPanelVisible(bool visible) = 0;
    virtual void SetUsePositionBox(bool checked) = 0;
    virtual void FillPanel(const SecSyncPanelView& view) = 0;
    virtual void LayoutPanels() = 0;
    // A new event: the log window lists the events again while it is visible, and the panel's
    // "Show log" is enabled (the panel may have been filled just before the event was written).
    virtual void EventsChanged() = 0;
    virtual double ProgramUtcNow() const = 0;  // day number
};

}  // namespace korvan::navtools
