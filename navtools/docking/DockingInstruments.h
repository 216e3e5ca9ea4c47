#pragma once
// The instrument displays of the docking display: a value display with precision and units
// text, a clickable label, an arrow lamp, the rate-of-turn gauge and the rotating wind arrow.
// What they show (value, text, colours, visibility) is what counts; the look is plain.

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QWidget>

namespace korvan::navtools {

// A label that reports a left press as Click.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A value display: the value with `Precision` decimals followed by the units text.
class ValueDisplay final : public ClickLabel {
    Q_OBJECT
public:
    explicit ValueDisplay(QWidget* parent, int precision = 1, QString units = {});
    void SetValue(double value);
    double Value() const { return value_; }
    void SetPrecision(int decimals);
    int Precision() const { return precision_; }
    void SetUnits(const QString& units);
    QString Units() const { return units_; }
    void SetFontColour(const QColor& colour);

private:
    void Show();
    double value_ = 0.0;
    int precision_ = 1;
    QString units_;
};

// An arrow lamp pointing up, down, left or right, in its active colour while active.
class LedArrow final : public QWidget {
    Q_OBJECT
public:
    LedArrow(QWidget* parent, Qt::ArrowType direction);
    void SetActive(bool on);
    bool Active() const { return active_; }
    void SetColours(const QColor& active, const QColor& inactive);
    QColor ActiveColour() const { return activeColour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::ArrowType direction_;
    bool active_ = false;
    QColor activeColour_ = Qt::green;
    QColor inactiveColour_ = Qt::gray;
};

// The rate-of-turn gauge: a half-circle scale from Minimum to Maximum with major ticks, and a
// coloured section from 0 to the rate.
class RotGauge final : public QWidget {
    Q_OBJECT
public:
    explicit RotGauge(QWidget* parent);
    void SetRange(int minimum, int maximum, int majorTicks);
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    int MajorTicks() const { return majorTicks_; }
    // Section 1 ends at `sectionStart`, section 2 (the coloured one) at `sectionEnd`.
    void SetSection(double sectionStart, double sectionEnd, const QColor& colour);
    double SectionStart() const { return sectionStart_; }
    double SectionEnd() const { return sectionEnd_; }
    void SetLabelColours(const QColor& labels, const QColor& ticks);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double AngleOf(double value) const;  // degrees, Qt's counter-clockwise from 3 o'clock
    int minimum_ = -60, maximum_ = 60, majorTicks_ = 5;
    double sectionStart_ = 0.0, sectionEnd_ = 0.0;
    QColor sectionColour_ = Qt::green;
    QColor labelColour_ = Qt::black;
    QColor tickColour_ = Qt::black;
};

// The wind arrow: a picture turned by an angle (degrees clockwise).
class RotatingImage final : public QWidget {
    Q_OBJECT
public:
    explicit RotatingImage(QWidget* parent);
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
    void SetAngle(double degrees);
    double Angle() const { return angle_; }
signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    double angle_ = 0.0;
};

}  // namespace korvan::navtools
