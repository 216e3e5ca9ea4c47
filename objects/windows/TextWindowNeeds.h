#pragma once
// What the text window needs of the main window: the corner it is placed at, and for the
// route export the active route's stored texts, its LST file and the route print button.

#include <QPoint>

#include <cstdint>
#include <filesystem>

#include "objects/list/ObjectTexts.h"

namespace korvan::objects {

class MainWindowForTextWindow {
public:
    virtual ~MainWindowForTextWindow() = default;
    // The bottom right corner of the main chart area on the screen: the main window's bottom
    // and the chart area's right edge (right of a side tool bar when the tool bar stands there).
    virtual QPoint ChartAreaBottomRight() const = 0;
    // The tagged texts of the active route's first point in the store (empty when none) and
    // the route's stored time (seconds since 1970; 0 when it is not stored).
    struct StoredRoute {
        ObjectTexts texts;
        uint32_t time = 0;
    };
    virtual StoredRoute ActiveStoredRoute() = 0;
    // The active route as an LST route file; false when nothing was written.
    virtual bool WriteActiveRouteLst(const std::filesystem::path& file) = 0;
    // The window hid: the route print button is released.
    virtual void RoutePrintoutClosed() = 0;
};

}  // namespace korvan::objects
