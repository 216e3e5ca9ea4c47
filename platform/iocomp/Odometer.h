#pragma once
// An odometer: a distance shown as counter digits, the decimals on inverted wheels. A left
// press is reported as Click.

#include <QLabel>
#include <QString>

namespace korvan::iocomp {

class IOdometer final : public QLabel {
    Q_OBJECT
public:
    static constexpr int kIntegerDigits = 6;

    explicit IOdometer(QWidget* parent = nullptr);

    // Values below 0 show as 0; the integer part keeps its lowest six digits, as a counter
    // wraps.
    void SetValue(double value);
    double Value() const { return value_; }
    void SetPrecision(int decimals);  // 0..3
    int Precision() const { return decimals_; }
    // The digits shown, with the decimal point: "000123.4".
    QString Digits() const;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    double value_ = 0.0;
    int decimals_ = 1;
};

}  // namespace korvan::iocomp
