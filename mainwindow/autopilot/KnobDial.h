#pragma once
// The autopilot panel's course knob: a dial whose indicator, a dot at the rim where the knob
// points, shows the active colour while the operator turns the knob and the inactive colour
// otherwise (the panel sets it: the display colour, green while an arrow steps the course, red
// once the course went out).

#include <QColor>
#include <QDial>
#include <QString>

namespace korvan::mainwindow::autopilot {

class KnobDial final : public QDial {
public:
    explicit KnobDial(QWidget* parent) : QDial(parent) {}

    void SetIndicatorColours(const QColor& active, const QColor& inactive);
    void SetInactiveIndicator(const QColor& colour);
    QColor ActiveIndicator() const { return active_; }
    QColor InactiveIndicator() const { return inactive_; }
    // The colour the indicator is drawn in now.
    QColor IndicatorShown() const { return isSliderDown() ? active_ : inactive_; }
    // What the knob shows in its middle: its position in whole degrees, "-20°".
    QString PositionText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor active_{Qt::green};
    QColor inactive_{Qt::darkGray};
};

}  // namespace korvan::mainwindow::autopilot
