#pragma once
// What the "Mariner Objects" window needs of the main window: the refresh of the stored
// objects, the symbol and line tool bars it opens or hides, the object list of lines, the
// important line and its position list, and the data copy options.

#include <cstdint>

namespace korvan::objects {

class MainWindowForObjectsWindow {
public:
    virtual ~MainWindowForObjectsWindow() = default;
    // The stored objects are drawn again in `seconds` (ObjectRefreshCountdown).
    virtual void SetObjectRefreshCountdown(int seconds) = 0;
    virtual void SetOverlayDirty() = 0;
    virtual void UpdateDataCopyOptions() = 0;
    // The important line chosen through the object list; 0 when none.
    virtual int32_t SelectedLineId() const = 0;
    // "Edit Symbol": a route or line being edited is finished, and the symbol tool bar shown.
    virtual void OpenSymbolBar() = 0;
    // "Edit Line/Area": a route edit or symbol placing is finished, and the line tool bar shown.
    virtual void OpenLineBar() = 0;
    // "Hide": the symbol, symbol selection and line tool bars hidden, "Own symbols" released.
    virtual void HideObjectBars() = 0;
    // "Select": the object list of lines, its Retour button disabled, to choose the important line.
    virtual void ShowLineList() = 0;
    // The important line's position list written to the log folder's line.txt and shown for
    // editing and printing.
    virtual void ShowLinePointList() = 0;
};

}  // namespace korvan::objects
