#pragma once
// One graph of the tide window: the predicted height (tide) or rate (stream) over the shown
// days, on bands of daylight, both twilights and night, with the minimum safe tide, the safe
// bar, the now and selected-time lines and, for streams over fewer than three days, direction
// arrows every half hour or hour. Times are days from the graph's start.

#include <QFontMetrics>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/colours/ColourScheme.h"
#include "tides/TTAstro.h"
#include "tides/TTData.h"

namespace korvan::tides::windows {

struct TTGraphScene {
    bool tide = true;
    std::vector<TTGraphData> points;
    double minValue = 0.0, maxValue = 1.0;  // the left axis
    double days = 1.0;                      // the bottom axis runs 0 .. days
    double minSafeTide = 0.0;               // metres, 0: none
    std::vector<TTSafeData> safeChanges;
    std::vector<TTAstroEvent> light;        // days from the start
    std::optional<double> now, selected;    // days from the start
    core::TTWinColors colours;
    std::string title;                      // "m" or "kn"
    // The bottom axis: the base time (UTC) its days count from and the display time base; the
    // rate and direction at a time (arrows).
    double baseTime = 0.0;
    std::function<double(double utc)> toDisplay;
    std::function<bool(double days, double& rate, double& direction)> sample;
};

// The family the window's tables and texts are drawn in: the preferred one where installed.
QFont TideWindowFont(int pixelHeight = 20);

class TTGraphPlot final : public QWidget {
    Q_OBJECT
public:
    explicit TTGraphPlot(QWidget* parent = nullptr);

    void SetScene(TTGraphScene scene);
    const TTGraphScene& Scene() const { return scene_; }
    // The plot rectangle of the current size, and its conversions.
    QRect PlotRect() const;
    double DaysAtX(double x) const;
    double XOfDays(double days) const;
    double YOfValue(double value) const;
    // The arrow's three strokes (left barb to tip, right barb to tip, tip to tail) at (x, y).
    static std::vector<QLine> ArrowStrokes(int x, int y, double directionDegrees);
    // The number of arrows the last paint drew.
    int ArrowsDrawn() const { return arrowsDrawn_; }
    // The bottom-axis labels the last paint drew, in widget pixels.
    struct AxisLabel {
        QRectF box;
        QString text;
    };
    const std::vector<AxisLabel>& BottomLabels() const { return bottomLabels_; }
    // The least distance between two bottom labels' centres: a label of hour and date.
    static int BottomLabelGap(const QFontMetrics& metrics) { return metrics.horizontalAdvance("00.00") + 4; }

signals:
    void MouseMovedTo(double days);  // NaN when the mouse left the chart
    void Pressed(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent*) override;

private:
    void DrawBackground(QPainter& p, const QRect& r) const;
    void DrawAxes(QPainter& p, const QRect& r);
    void DrawCurve(QPainter& p) const;
    void DrawOverCurve(QPainter& p, const QRect& r);
    bool SafeLineShown() const;

    TTGraphScene scene_;
    int arrowsDrawn_ = 0;
    std::vector<AxisLabel> bottomLabels_;
    mutable QSize plotFor_;  // the size plot_ was laid out for
    mutable QRect plot_;
};

}  // namespace korvan::tides::windows
