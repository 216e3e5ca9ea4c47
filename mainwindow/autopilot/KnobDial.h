#pragma once
// The autopilot panel's course knob. It turns through 1800 degrees over its range (five turns for
// -60..60 degrees of course change, 15 degrees of knob a degree of course), starting at 270
// degrees (counter-clockwise from the right: the bottom) at the minimum and turning clockwise,
// so the middle of the range stands at the top. Dragging turns it by the angle the pointer
// sweeps round its centre; a wheel notch steps it by one. Its indicator, a dot at the rim where
// the knob points, shows the active colour while the operator turns the knob and the inactive
// colour otherwise (the panel sets it: the display colour, green while an arrow steps the course,
// red once the course went out).

#include <QColor>
#include <QDial>
#include <QString>

#include "mainwindow/autopilot/WheelNotches.h"

class QMouseEvent;
class QWheelEvent;

namespace korvan::mainwindow::autopilot {

// Day face: raised, in the window's button colours. Dusk and night face: flat and dark.
enum class KnobStyle { Flat = 0, Raised = 1 };

class KnobDial final : public QDial {
public:
    static constexpr double kRotationDegrees = 1800.0;
    static constexpr double kRotationStartDegrees = 270.0;

    explicit KnobDial(QWidget* parent) : QDial(parent) {}

    void SetIndicatorColours(const QColor& active, const QColor& inactive);
    void SetInactiveIndicator(const QColor& colour);
    void SetKnobStyle(KnobStyle style);
    KnobStyle Style() const { return style_; }
    QColor ActiveIndicator() const { return active_; }
    QColor InactiveIndicator() const { return inactive_; }
    // The colour the indicator is drawn in now.
    QColor IndicatorShown() const { return isSliderDown() ? active_ : inactive_; }
    // What the knob shows in its middle: its position in whole degrees, "-20°".
    QString PositionText() const;
    // Where the indicator points for a position: degrees counter-clockwise from the right, 0..360.
    double IndicatorAngle(int position) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double PointerAngle(QPointF at) const;  // degrees counter-clockwise from the right

    QColor active_{Qt::green};
    QColor inactive_{Qt::darkGray};
    KnobStyle style_ = KnobStyle::Raised;
    bool turning_ = false;
    double lastAngle_ = 0.0;    // the pointer's angle at the last move
    double sweptDegrees_ = 0.0; // clockwise, since the press, not yet taken as steps
    WheelNotches wheel_;        // wheel turn not yet taken as a step
};

}  // namespace korvan::mainwindow::autopilot
