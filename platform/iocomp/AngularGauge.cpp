/*
 * Keeps the gauge's values and paints them as a round dial. The setters store a value and request
 * a repaint with update(); paintEvent then draws everything from the stored state. Positions on
 * the dial are fractions of its radius, so the picture scales with the widget and its margins. The
 * painting order matters: dial and scale first, then pointer 1, pointer 2 and the centre display,
 * each covering what lies beneath it.
 */
#include "platform/iocomp/AngularGauge.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvan::iocomp {

namespace {

constexpr double kMajorTickFrom = 0.82, kMinorTickFrom = 0.88, kTickTo = 0.97;  // of the radius
constexpr double kLabelRadius = 0.68;
constexpr double kPointerFrom = 0.30, kPointerTo = 0.86;
constexpr double kCentreWidth = 0.95, kCentreHeight = 0.42, kCentreFont = 0.26;

// The point at `fraction` of the radius towards `degrees` (0 up, clockwise).
QPointF Towards(QPointF centre, double radius, double degrees, double fraction)
{
    const double a = degrees * std::numbers::pi / 180.0;
    // Screen y grows downwards, hence the negative cosine: 0 degrees gives (0, -1), which is up,
    // and 90 gives (1, 0), which is right.
    return centre + QPointF(std::sin(a), -std::cos(a)) * radius * fraction;
}

QString ScaleLabel(int degrees)
{
    switch (degrees) {
        case 0: return QStringLiteral("N");
        case 90: return QStringLiteral("E");
        case 180: return QStringLiteral("S");
        case 270: return QStringLiteral("W");
        // Tens of degrees, as on a compass card: 30 becomes "3" and 330 becomes "33".
        default: return QString::number(degrees / 10);
    }
}

}  // namespace

IAngularGauge::IAngularGauge(QWidget* parent) : QWidget(parent) {}

void IAngularGauge::SetPointerPosition(int pointer, double degrees)
{
    // An index out of range is ignored. The angle is stored as given, so 370 is read back as 370
    // and drawn at 10 through the sine and cosine.
    if (pointer < 0 || pointer >= kPointers || pointers_[size_t(pointer)] == degrees) return;
    pointers_[size_t(pointer)] = degrees;
    update();
}

double IAngularGauge::PointerPosition(int pointer) const
{
    return pointer >= 0 && pointer < kPointers ? pointers_[size_t(pointer)] : 0.0;
}

void IAngularGauge::SetCentreValue(double value)
{
    if (centreValue_ == value) return;
    centreValue_ = value;
    update();
}

void IAngularGauge::SetCentrePrecision(int decimals)
{
    centreDecimals_ = std::clamp(decimals, 0, 6);
    update();
}

void IAngularGauge::SetCentreUnits(const QString& units)
{
    centreUnits_ = units;
    update();
}

QString IAngularGauge::CentreText() const { return QString::number(centreValue_, 'f', centreDecimals_) + centreUnits_; }

void IAngularGauge::SetColours(const GaugeColours& colours)
{
    if (colours_ == colours) return;
    colours_ = colours;
    update();
}

void IAngularGauge::SetLabelMargins(int top, int bottom)
{
    marginTop_ = std::max(0, top);
    marginBottom_ = std::max(0, bottom);
    update();
}

int IAngularGauge::DialRadius() const
{
    // The smaller of the width and the height between the margins decides, less one pixel for the
    // outline. A 200 by 150 gauge with margins of 8 gives min(200, 134) / 2 - 1 = 66. Margins
    // larger than the height give 0, not a negative radius.
    return std::max(0, std::min(width(), height() - marginTop_ - marginBottom_) / 2 - 1);
}

void IAngularGauge::paintEvent(QPaintEvent*)
{
    const int radius = DialRadius();
    // Below 8 pixels nothing is painted.
    if (radius < 8) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The dial is centred between the margins, so unequal margins move it up or down.
    const QPointF centre(width() / 2.0, marginTop_ + (height() - marginTop_ - marginBottom_) / 2.0);
    const double r = radius;

    p.setPen(QPen(colours_.scale, 1));
    p.setBrush(colours_.inner);
    p.drawEllipse(centre, r, r);
    QFont font = p.font();
    font.setPixelSize(std::max(8, radius / 6));
    p.setFont(font);
    for (int deg = 0; deg < 360; deg += 10) {
        const bool major = deg % 30 == 0;
        p.setPen(QPen(colours_.scale, major ? 2 : 1));
        p.drawLine(Towards(centre, r, deg, major ? kMajorTickFrom : kMinorTickFrom), Towards(centre, r, deg, kTickTo));
        if (!major) continue;
        const QPointF at = Towards(centre, r, deg, kLabelRadius);
        const QRectF box(at - QPointF(r * 0.2, r * 0.12), QSizeF(r * 0.4, r * 0.24));
        p.drawText(box, Qt::AlignCenter, ScaleLabel(deg));
    }

    // Pointer 1: a needle in the scale colour; pointer 2: an arrow in the pointer colour.
    p.setPen(QPen(colours_.scale, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(Towards(centre, r, pointers_[0], kPointerFrom), Towards(centre, r, pointers_[0], kPointerTo));
    const double set = pointers_[1];
    QPolygonF arrow;
    // The tip lies on the set angle and the two base corners 9 degrees to either side: for 90 they
    // are at 81 and 99. Near north they pass below 0 or above 360, which the sine and cosine
    // accept.
    arrow << Towards(centre, r, set, kPointerTo) << Towards(centre, r, set - 9.0, kPointerFrom)
          << Towards(centre, r, set + 9.0, kPointerFrom);
    p.setPen(QPen(colours_.scale, 1));
    p.setBrush(colours_.pointer);
    p.drawPolygon(arrow);

    // Hides the inner part of a sideways pointer: the pointer starts at 0.30 of the radius, while
    // the display reaches 0.475 to each side.
    const QRectF display(centre - QPointF(r * kCentreWidth / 2, r * kCentreHeight / 2),
                         QSizeF(r * kCentreWidth, r * kCentreHeight));
    p.setBrush(colours_.centre);
    p.drawRoundedRect(display, 3, 3);
    font.setPixelSize(std::max(8, int(r * kCentreFont)));
    font.setBold(true);
    p.setFont(font);
    p.setPen(colours_.font);
    p.drawText(display, Qt::AlignCenter, CentreText());
}

}  // namespace korvan::iocomp
