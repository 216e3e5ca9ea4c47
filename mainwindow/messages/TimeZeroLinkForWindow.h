#pragma once
// What the main window needs of the TimeZero link: whether the link is on, whether the outside
// navigation program was found, whether its view is in front, and bringing either view to the
// front. The composition root connects it (TimeZeroOfWindow.h).

namespace korvan::mainwindow {

class TimeZeroLinkForWindow {
public:
    virtual ~TimeZeroLinkForWindow() = default;
    virtual bool Enabled() const = 0;
    virtual bool ViewInFront() const = 0;
    virtual bool Found() const = 0;  // the TimeZero program's window is known
    // TimeZero takes the front; the main window is no longer activated by a click.
    virtual void ShowTimeZeroView() = 0;
    // The chart program's view again; the main window may be activated.
    virtual void ShowChartView() = 0;
};

}  // namespace korvan::mainwindow
