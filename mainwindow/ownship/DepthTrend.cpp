#include "mainwindow/ownship/DepthTrend.h"

#include <QAreaSeries>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace korvan::mainwindow::loop {

void DepthTrend::AddPeriod(DepthSamples& samples, QAreaSeries* series)
{
    if (samples.count <= 0) return;
    std::shift_left(history_.begin(), history_.end(), 1);
    history_.back() = samples.sum / samples.count;
    samples = {};
    if (series == nullptr) return;
    QLineSeries* upper = series->upperSeries();
    if (upper == nullptr) {
        upper = new QLineSeries(series);
        series->setUpperSeries(upper);
    }
    QList<QPointF> points;
    points.reserve(kPeriods);
    for (int i = 0; i < kPeriods; ++i)
        points.append(QPointF(i * kMinutesPerPeriod, history_[static_cast<size_t>(kPeriods - 1 - i)]));
    upper->replace(points);
    for (QAbstractAxis* axis : series->attachedAxes())
        if (auto* depth = qobject_cast<QValueAxis*>(axis); depth != nullptr && axis->orientation() == Qt::Vertical)
            depth->setRange(0.0, DepthAxisMaximum(history_));
}

double DepthTrend::DepthAxisMaximum(const std::array<double, kPeriods>& history)
{
    constexpr double kStep = 5.0;
    const double deepest = *std::max_element(history.begin(), history.end());
    return std::max(kMinimumDepthRange, std::ceil(deepest * 1.1 / kStep) * kStep);
}

}  // namespace korvan::mainwindow::loop
