/*
 * Draws the alert icons with a painter and packs them into an image list for one colour scheme.
 * MakeAlertIcons walks kIcons in order, has DrawIcon paint each entry on a transparent image, and
 * lays that over a magenta ground which the list receives as its key colour. The position in
 * kIcons is the image index, so moving an entry changes which icon an index shows.
 */
#include "alerts/windows/AlertIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace korvan::alerts {

namespace {

enum class Shape { Alarm, Warning, Caution };
enum class Mark { None, Silenced, Responsibility, Acknowledged, Other };

// One icon: the shape of its priority, filled (first blink phase and the states that do not
// blink) or hollow (second phase), with the mark of its state.
struct IconDrawing {
    Shape shape;
    bool hollow;
    Mark mark;
    bool dayVariant;
};

// Entry 13, for example, is the hollow phase of a silenced warning. A table shorter than
// kAlertIconCount would still compile, and the missing entries would become plain filled alarms.
constexpr IconDrawing kIcons[kAlertIconCount] = {
    {Shape::Alarm, false, Mark::None, false},           {Shape::Alarm, true, Mark::None, false},
    {Shape::Alarm, false, Mark::Silenced, false},       {Shape::Alarm, true, Mark::Silenced, false},
    {Shape::Alarm, false, Mark::Responsibility, false}, {Shape::Alarm, true, Mark::Responsibility, false},
    {Shape::Alarm, false, Mark::Acknowledged, false},   {Shape::Alarm, false, Mark::Acknowledged, true},
    {Shape::Alarm, false, Mark::Other, false},          {Shape::Alarm, false, Mark::Other, true},
    {Shape::Warning, false, Mark::None, false},           {Shape::Warning, true, Mark::None, false},
    {Shape::Warning, false, Mark::Silenced, false},       {Shape::Warning, true, Mark::Silenced, false},
    {Shape::Warning, false, Mark::Responsibility, false}, {Shape::Warning, true, Mark::Responsibility, false},
    {Shape::Warning, false, Mark::Acknowledged, false},   {Shape::Warning, false, Mark::Acknowledged, true},
    {Shape::Warning, false, Mark::Other, false},          {Shape::Warning, false, Mark::Other, true},
    {Shape::Caution, false, Mark::None, false},           {Shape::Caution, false, Mark::None, true},
};

// Fill colours per scheme (day, dusk, night): dimmer at night so the icons do not dazzle.
QColor ShapeColour(Shape shape, int scheme)
{
    // Rows are schemes and columns follow the order of Shape, so a change to that enum has to be
    // made here too.
    static const QColor kColours[3][3] = {
        {QColor(230, 0, 0), QColor(255, 140, 0), QColor(240, 220, 0)},
        {QColor(190, 0, 0), QColor(210, 115, 0), QColor(200, 185, 0)},
        {QColor(120, 0, 0), QColor(130, 72, 0), QColor(120, 110, 0)},
    };
    // A scheme out of range takes the nearest row: -1 gives day, 5 gives night.
    return kColours[std::clamp(scheme, 0, 2)][static_cast<int>(shape)];
}

QPainterPath Outline(Shape shape, const QRectF& r)
{
    QPainterPath path;
    switch (shape) {
    case Shape::Alarm:  // triangle pointing up in a circle's place: the IEC alarm sign
        path.moveTo(r.center().x(), r.top());
        path.lineTo(r.right(), r.bottom());
        path.lineTo(r.left(), r.bottom());
        path.closeSubpath();
        break;
    case Shape::Warning:  // circle
        path.addEllipse(r);
        break;
    case Shape::Caution:  // square
        path.addRect(r);
        break;
    }
    return path;
}

QImage DrawIcon(const IconDrawing& icon, int scheme)
{
    QImage image(kAlertIconSize, kAlertIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin of 3 leaves a square of 22 from 3 to 25, with room for the outline, which reaches
    // half its pen width beyond the path.
    const QRectF r(3, 3, kAlertIconSize - 6, kAlertIconSize - 6);
    // A day variant ignores the scheme for both fill and ink, so it looks the same in all three.
    const QColor fill = ShapeColour(icon.shape, icon.dayVariant ? 0 : scheme);
    const QColor ink = scheme == 2 && !icon.dayVariant ? QColor(90, 90, 90) : QColor(0, 0, 0);
    // A hollow icon has no fill to show its priority, so its outline takes the fill colour instead
    // of the ink.
    p.setPen(QPen(icon.hollow ? fill : ink, 2));
    p.setBrush(icon.hollow ? QBrush(Qt::NoBrush) : QBrush(fill));
    p.drawPath(Outline(icon.shape, r));
    p.setPen(QPen(ink, 2.5));
    // The centre is (14, 14). In a triangle the mark moves down to (14, 17), where the shape is
    // wider.
    const QPointF c = r.center() + QPointF(0, icon.shape == Shape::Alarm ? 3 : 0);
    switch (icon.mark) {
    case Mark::None:
        // An unmarked alarm or warning gets a short upright stroke, while a caution stays empty.
        if (icon.shape != Shape::Caution) p.drawLine(c + QPointF(0, -5), c + QPointF(0, 2));
        break;
    case Mark::Silenced:  // struck through
        p.drawLine(QPointF(r.left() + 2, r.bottom() - 2), QPointF(r.right() - 2, r.top() + 4));
        break;
    case Mark::Responsibility:  // arrow: responsibility transferred
        p.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
        p.drawLine(c + QPointF(5, 0), c + QPointF(1, -4));
        p.drawLine(c + QPointF(5, 0), c + QPointF(1, 4));
        break;
    case Mark::Acknowledged:  // tick
        p.drawLine(c + QPointF(-5, 0), c + QPointF(-1, 4));
        p.drawLine(c + QPointF(-1, 4), c + QPointF(6, -5));
        break;
    case Mark::Other:
        p.drawEllipse(c, 2, 2);
        break;
    }
    return image;
}

}  // namespace

vcl::ImageList MakeAlertIcons(int scheme)
{
    vcl::ImageList list(kAlertIconSize, kAlertIconSize);
    for (const IconDrawing& icon : kIcons) {
        // This image has no alpha channel, so the transparent surroundings of the icon must turn
        // into exactly the key colour passed to Add.
        QImage keyed(kAlertIconSize, kAlertIconSize, QImage::Format_RGB32);
        keyed.fill(QColor(255, 0, 255));
        QPainter p(&keyed);
        p.drawImage(0, 0, DrawIcon(icon, scheme));
        // Painting ends before the image is handed on, so that no painter is still active on it.
        p.end();
        list.Add(keyed, qRgb(255, 0, 255));
    }
    return list;
}

}  // namespace korvan::alerts
