#pragma once
// What the main window's window procedure needs of the TimeZero link: whether the link is on
// and the outside navigation program's view is in front. The composition root connects it.

namespace korvan::mainwindow {

class TimeZeroLinkForWindow {
public:
    virtual ~TimeZeroLinkForWindow() = default;
    virtual bool Enabled() const = 0;
    virtual bool ViewInFront() const = 0;
};

// The TimeZero program does not run on this system: its view is never in front, whatever the
// switch ([Options] timezero_enabled) says.
class NoTimeZeroProgram final : public TimeZeroLinkForWindow {
public:
    explicit NoTimeZeroProgram(const bool& enabled) : enabled_(enabled) {}
    bool Enabled() const override { return enabled_; }
    bool ViewInFront() const override { return false; }

private:
    const bool& enabled_;
};

}  // namespace korvan::mainwindow
