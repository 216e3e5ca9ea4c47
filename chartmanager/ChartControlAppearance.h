#pragma once
// The chart engine controls' appearance face: the chart manager hands every engine control
// (the object inspector, the update panel) its three display fonts, so that their texts match
// the program's windows.

#include <QFont>

namespace korvan::chartmanager {

class ChartControlAppearance {
public:
    virtual ~ChartControlAppearance() = default;
    // The manager passes its third, second and first font, in this order: the control's title,
    // caption and text fonts.
    virtual void SetAppearanceFonts(const QFont& title, const QFont& caption, const QFont& text) = 0;
};

}  // namespace korvan::chartmanager
