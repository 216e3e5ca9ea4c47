#pragma once
// A full-circle angular gauge read like a compass: 0 degrees at the top, clockwise, a scale of
// ticks every 10 degrees labelled every 30, two pointers on the scale and a centre display with
// a value. The drift compass shows the drift in the centre, the heading on pointer 1 and the
// set on pointer 2.

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>

namespace korvan::iocomp {

struct GaugeColours {
    QColor inner = QColor(0xEB, 0xF5, 0xFF);  // the dial inside the scale
    QColor pointer = Qt::red;                   // pointer 2 (pointer 1 is drawn in the scale colour)
    QColor scale = Qt::black;                   // ticks, labels and pointer 1
    QColor centre = Qt::lightGray;              // the centre display's face
    QColor font = Qt::black;                    // the centre display's text
    friend bool operator==(const GaugeColours&, const GaugeColours&) = default;
};

class IAngularGauge final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPointers = 2;

    explicit IAngularGauge(QWidget* parent = nullptr);

    // Pointer 0 or 1 at `degrees` (any value; shown modulo 360).
    void SetPointerPosition(int pointer, double degrees);
    double PointerPosition(int pointer) const;

    // The centre display: the value with `decimals` decimals, then the units text.
    void SetCentreValue(double value);
    double CentreValue() const { return centreValue_; }
    void SetCentrePrecision(int decimals);
    void SetCentreUnits(const QString& units);
    QString CentreText() const;

    void SetColours(const GaugeColours& colours);
    const GaugeColours& Colours() const { return colours_; }

    // Pixels kept free above and below the dial for the labels.
    void SetLabelMargins(int top, int bottom);
    int LabelMarginTop() const { return marginTop_; }
    int LabelMarginBottom() const { return marginBottom_; }
    // The dial's radius in pixels at the gauge's size and margins.
    int DialRadius() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<double, kPointers> pointers_{};
    double centreValue_ = 0.0;
    int centreDecimals_ = 1;
    QString centreUnits_;
    GaugeColours colours_;
    int marginTop_ = 8;
    int marginBottom_ = 8;
};

}  // namespace korvan::iocomp
