#pragma once
// The autopilot panel's rate-of-turn slider: a horizontal slider with its own scale below the
// track: major marks evenly across the range, each labelled with its value, and minor marks
// between each pair of major ones. The track and pointer take the slider's upper part, the scale
// the lower. A wheel notch steps it by one and counts as a finished change.

#include <QColor>
#include <QSlider>
#include <functional>
#include <vector>

#include "mainwindow/autopilot/WheelNotches.h"

class QStyleOptionSlider;
class QWheelEvent;

namespace korvan::mainwindow::autopilot {

class ScaleSlider final : public QSlider {
public:
    static constexpr int kTrackHeight = 16;  // pixels from the top, for the track and pointer

    explicit ScaleSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

    // `majorMarks` marks from the minimum to the maximum (at least 2), `minorMarks` between each
    // pair of them.
    void SetScale(int majorMarks, int minorMarks);
    void SetLabelColour(const QColor& colour);
    int MajorMarks() const { return major_; }
    int MinorMarks() const { return minor_; }
    QColor LabelColour() const { return labelColour_; }
    // The values the marks stand for, in order; major marks are also labelled.
    std::vector<double> MajorValues() const;
    std::vector<double> MinorValues() const;

    // Runs after a wheel notch moved the pointer: the change is finished at once.
    std::function<void()> OnWheelStepFinished;

protected:
    void initStyleOption(QStyleOptionSlider* option) const override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int MarkX(double value) const;  // the pointer's centre for a value, in pixels

    int major_ = 2, minor_ = 0;
    WheelNotches wheel_;
    QColor labelColour_{Qt::black};
};

}  // namespace korvan::mainwindow::autopilot
