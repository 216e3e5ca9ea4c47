#pragma once
// The chart engine's tide diagram and stream diagram: the height of tide, or the stream along
// its flood axis, over one day at a tide or stream object, drawn from the engine's calculator
// with the marked current time, and the value under the mouse.
//
// The day and its hours are in the diagram's output time base; the calculator is asked in its
// input time base. The diagram samples the day when it is redrawn and puts the calculator back to
// the current date and time afterwards.

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "outside/chartengine/tide/StreamCalculator.h"
#include "outside/chartengine/tide/TidalCalculator.h"

namespace korvan::tides::windows {

using ce::tide::HRESULT;

// Entries of the colour table that the diagrams use.
enum DiagramColourEntry : int {
    kDiagramBack = 0,      // outside the plot
    kDiagramEbb = 4,       // the stream diagram's ebb curve
    kDiagramCurve = 7,     // the curve (flood for streams)
    kDiagramGrid = 9,
    kDiagramText = 10,
    kDiagramNowLine = 15,
    kDiagramPlot = 17,     // the plot area
};
using DiagramColourTable = std::array<int32_t, 20>;  // 0x00BBGGRR

class EngineTideDiagram final : public QWidget {
public:
    enum class Kind { Tide, Stream };
    // What is under the mouse: the value (height in metres; for streams the rate in knots with
    // its direction and type: 0 ebb, 1 flood, -1 none) and the hour of the day.
    struct MouseValue {
        double value = 0, directionDeg = 0, hourOfDay = 0;
        int type = -1;
    };

    explicit EngineTideDiagram(Kind kind, QWidget* parent = nullptr);

    HRESULT InitTide(ce::tide::TidalCalculator* calculator);
    HRESULT InitStream(ce::tide::StreamCalculator* calculator);
    HRESULT InitCurrentDateTime(int32_t year, int32_t month, int32_t day, double hourOfDay);
    HRESULT SetInputTimeGMTStatus(uint8_t gmt);
    HRESULT SetOutputTimeGMTStatus(uint8_t gmt);
    HRESULT SetGeoObject(std::shared_ptr<ce::ChartObject> object);
    // Stream diagram: 1 flood above and ebb below the axis, 0 the rate alone.
    HRESULT SetGraphRepresentationMode(uint8_t mode);
    HRESULT RedrawDiagram();
    HRESULT ResetDiagram();
    void SetColorTable(const DiagramColourTable& colours);

    std::function<void(const MouseValue&)> OnMouseAction;

    // For tests and the read-outs: the samples of the drawn day (empty when nothing is drawn).
    struct Sample {
        double hourOfDay, value, directionDeg;
        int type;
    };
    const std::vector<Sample>& Samples() const { return samples_; }
    // The value at an x position of the widget; false outside the plot or without samples.
    bool ValueAtX(int x, MouseValue& out) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRect PlotRect() const;
    bool Ready() const;
    HRESULT SetCalculatorTime(double hourOfDay);
    bool SampleAt(double hourOfDay, Sample& out);

    Kind kind_;
    ce::tide::TidalCalculator* tide_ = nullptr;
    ce::tide::StreamCalculator* stream_ = nullptr;
    std::shared_ptr<ce::ChartObject> object_;
    int32_t year_ = 0, month_ = 0, day_ = 0;
    double hourOfDay_ = -1;
    bool gmtIn_ = true, gmtOut_ = true;
    uint8_t mode_ = 1;
    DiagramColourTable colours_{};
    std::vector<Sample> samples_;
};

}  // namespace korvan::tides::windows
