/*
 * Keeps one transparent child widget over the chart box and draws the preview rectangle on it.
 * Show finds that child by its object name or creates it, and Clear only hides it, so later
 * previews reuse the same widget.
 */
#include "mainwindow/chartarea/ZoomPreviewFrame.h"

#include <QPainter>

#include "chartmanager/WindowColours.h"
#include "core/colours/ColourArithmetic.h"

namespace korvan::mainwindow {

namespace {
constexpr int kPenWidth = 2;
const char* const kName = "ZoomPreviewFrame";
}  // namespace

ZoomPreviewFrame::ZoomPreviewFrame(QWidget& chartBox) : QWidget(&chartBox)
{
    setObjectName(kName);
    // Clicks and moves pass through to the chart box beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // No background is filled, so the chart stays visible around the lines.
    setAttribute(Qt::WA_NoSystemBackground);
}

void ZoomPreviewFrame::Show(QWidget& chartBox, const chartmanager::ZoomPreviewFrame& frame)
{
    auto* shown = chartBox.findChild<ZoomPreviewFrame*>(kName, Qt::FindDirectChildrenOnly);
    if (shown == nullptr) shown = new ZoomPreviewFrame(chartBox);
    shown->frame_ = frame;
    // Set at each call, because the chart box may have been resized since the last preview.
    shown->setGeometry(chartBox.rect());
    shown->show();
    shown->raise();
    shown->update();
}

void ZoomPreviewFrame::Clear(QWidget& chartBox)
{
    if (auto* shown = chartBox.findChild<ZoomPreviewFrame*>(kName, Qt::FindDirectChildrenOnly)) shown->hide();
}

void ZoomPreviewFrame::paintEvent(QPaintEvent*)
{
    const chartmanager::WindowColours& colours = chartmanager::WindowColourSettings;
    QPainter canvas(this);
    canvas.setPen(QPen(core::ToQColor(frame_.zoomingIn ? colours.ZoomInFrameColour : colours.ZoomOutFrameColour), kPenWidth));
    canvas.setBrush(Qt::NoBrush);
    const QRect& r = frame_.frame;
    canvas.drawRect(r);
    if (!frame_.cornerLines) return;
    const int w = width(), h = height();
    // Each box corner is joined to the matching corner of the rectangle.
    canvas.drawLine(QPoint(0, 0), r.topLeft());
    canvas.drawLine(QPoint(w, 0), r.topRight());
    canvas.drawLine(QPoint(0, h), r.bottomLeft());
    canvas.drawLine(QPoint(w, h), r.bottomRight());
}

}  // namespace korvan::mainwindow
