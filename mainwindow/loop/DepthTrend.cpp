/*
 * Averages the samples of a period into a fixed-length history and draws it as the series' upper
 * line, newest value at x = 0. A period without samples changes neither history nor chart.
 */
#include "mainwindow/loop/DepthTrend.h"

#include <QAreaSeries>
#include <QLineSeries>
#include <QList>
#include <QPointF>

#include <algorithm>

namespace korvan::mainwindow::loop {

void DepthTrend::AddPeriod(DepthSamples& samples, QAreaSeries* series)
{
    if (samples.count <= 0) return;
    std::shift_left(history_.begin(), history_.end(), 1);
    history_.back() = samples.sum / samples.count;
    // Cleared before the series check, so the next average starts afresh even without a chart.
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
}

}  // namespace korvan::mainwindow::loop
