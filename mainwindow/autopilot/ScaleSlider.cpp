/*
 * Draws a value scale under a standard slider and gives it a wheel step of its own.
 * initStyleOption confines the style's slider to the upper strip; MarkX asks the style for the
 * handle in that same strip, so the marks line up with the pointer. Both mark lists are worked out
 * afresh from the current range, so a new range needs no stored positions updated.
 */
#include "mainwindow/autopilot/ScaleSlider.h"

#include <QFont>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace korvan::mainwindow::autopilot {

namespace {

constexpr int kMajorLength = 4, kMinorLength = 2;  // pixels below the track
constexpr int kLabelPixels = 9;

}  // namespace

void ScaleSlider::SetScale(int majorMarks, int minorMarks)
{
    // At least two major marks are kept because MajorValues divides by their number less one.
    major_ = std::max(majorMarks, 2);
    minor_ = std::max(minorMarks, 0);
    update();
}

void ScaleSlider::wheelEvent(QWheelEvent* event)
{
    // One step a notch (a plain slider scrolls by the desktop's wheel lines).
    const int notches = wheel_.Take(event->angleDelta().y());
    event->accept();
    if (notches == 0) return;
    const int before = value();
    setValue(std::clamp(before + notches * singleStep(), minimum(), maximum()));
    // setValue has already emitted valueChanged when the callback runs, so the listener sees the
    // change before its end. A notch against the end of the range changes nothing and reports
    // nothing.
    if (value() != before && OnWheelStepFinished) OnWheelStepFinished();
}

void ScaleSlider::SetLabelColour(const QColor& colour)
{
    labelColour_ = colour;
    update();
}

// A range of 0 to 100 with 5 marks gives 0, 25, 50, 75 and 100.
std::vector<double> ScaleSlider::MajorValues() const
{
    std::vector<double> values;
    const double step = double(maximum() - minimum()) / (major_ - 1);
    for (int k = 0; k < major_; ++k) values.push_back(minimum() + k * step);
    return values;
}

std::vector<double> ScaleSlider::MinorValues() const
{
    std::vector<double> values;
    const std::vector<double> majors = MajorValues();
    // Four minor marks between 0 and 25 give 5, 10, 15 and 20; the major values themselves are
    // left out.
    for (size_t k = 0; k + 1 < majors.size(); ++k)
        for (int m = 1; m <= minor_; ++m)
            values.push_back(majors[k] + (majors[k + 1] - majors[k]) * m / (minor_ + 1));
    return values;
}

void ScaleSlider::initStyleOption(QStyleOptionSlider* option) const
{
    QSlider::initStyleOption(option);
    // Without this limit the style would place the track over the full height, into the scale.
    option->rect = QRect(0, 0, width(), std::min(height(), kTrackHeight));
    option->tickPosition = QSlider::NoTicks;
}

int ScaleSlider::MarkX(double value) const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    // The handle's centre cannot reach the widget's edges, so the usable span is the width less
    // one handle. With a width of 117 and a handle of 11, value 50 of 0 to 100 lands at 5 + 53 =
    // 58.
    const int span = std::max(1, width() - handle.width());
    const double range = std::max(1, maximum() - minimum());
    return handle.width() / 2 + int(std::lround((value - minimum()) * span / range));
}

void ScaleSlider::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    QPainter p(this);
    p.setPen(labelColour_);
    // In a slider 30 pixels high the marks start at row 16 and the labels at row 20, which leaves
    // 10 rows for the 9-pixel font.
    const int top = std::min(height(), kTrackHeight);
    for (double v : MinorValues()) p.drawLine(MarkX(v), top, MarkX(v), top + kMinorLength - 1);
    QFont font = p.font();
    font.setPixelSize(kLabelPixels);
    p.setFont(font);
    const std::vector<double> majors = MajorValues();
    for (size_t k = 0; k < majors.size(); ++k) {
        const int x = MarkX(majors[k]);
        p.drawLine(x, top, x, top + kMajorLength - 1);
        // The end labels stay inside the slider.
        const QString text = QString::number(std::lround(majors[k]));
        const int w = p.fontMetrics().horizontalAdvance(text);
        const int left = std::clamp(x - w / 2, 0, std::max(0, width() - w));
        p.drawText(QRect(left, top + kMajorLength, w + 1, height() - top - kMajorLength), Qt::AlignLeft | Qt::AlignTop, text);
    }
}

}  // namespace korvan::mainwindow::autopilot
