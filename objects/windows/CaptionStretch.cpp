#include "objects/windows/CaptionStretch.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMargins>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/vcl/Panel.h"

namespace korvan::objects {

namespace {

// The geometry the control was built with, noted at its first stretching.
QRect Made(QWidget& control)
{
    const QVariant made = control.property("builtGeometry");
    if (made.isValid()) return made.toRect();
    control.setProperty("builtGeometry", control.geometry());
    return control.geometry();
}

// Containers whose children the window placed itself (not a box's or an edit's own parts).
bool PlacedContainer(const QWidget& w)
{
    return qobject_cast<const QGroupBox*>(&w) != nullptr || qobject_cast<const vcl::Panel*>(&w) != nullptr ||
           w.metaObject() == &QWidget::staticMetaObject;
}

void Collect(QWidget& parent, std::vector<QWidget*>& placed)
{
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) continue;
        placed.push_back(child);
        if (PlacedContainer(*child)) Collect(*child, placed);
    }
}

}  // namespace

int CaptionWidth(QWidget& control)
{
    if (auto* label = qobject_cast<QLabel*>(&control))
        return label->text().isEmpty() ? 0 : label->fontMetrics().horizontalAdvance(label->text()) + 2;
    if (qobject_cast<QCheckBox*>(&control) != nullptr || qobject_cast<QRadioButton*>(&control) != nullptr)
        return static_cast<QAbstractButton&>(control).text().isEmpty() ? 0 : control.sizeHint().width();
    // A list's rows (check mark, swatch and text) in its width inside the frame.
    if (auto* list = qobject_cast<QListWidget*>(&control))
        return list->count() == 0 ? 0 : list->sizeHintForColumn(0) + 2 * list->frameWidth();
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        if (button->text().isEmpty()) return 0;
        // The style's button margin on either side, the room the language check leaves a caption.
        return button->fontMetrics().horizontalAdvance(button->text()) +
               2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    }
    return 0;
}

void StretchForCaptions(QWidget& window)
{
    std::vector<QWidget*> placed;
    Collect(window, placed);
    const QRect built = Made(window);
    double factor = 1.0;
    for (QWidget* control : placed) {
        const int made = Made(*control).width();
        if (made > 0 && control->isVisibleTo(&window)) factor = std::max(factor, double(CaptionWidth(*control)) / made);
    }
    // The program's own frame, when the window paints one, keeps its width: the window's direct
    // children stretch from the client area's left edge.
    const QMargins frame = window.contentsMargins();
    for (QWidget* control : placed) {
        const QRect made = Made(*control);
        const int origin = control->parentWidget() == &window ? frame.left() : 0;
        const int left = origin + int(std::floor((made.x() - origin) * factor));
        const int right = origin + int(std::ceil((made.x() + made.width() - origin) * factor));
        const QRect stretched(left, made.y(), right - left, made.height());
        if (control->geometry() != stretched) control->setGeometry(stretched);
    }
    const int frameWidth = frame.left() + frame.right();
    const int width = frameWidth + int(std::ceil((built.width() - frameWidth) * factor));
    if (window.width() != width || window.minimumWidth() != width) window.setFixedWidth(width);
}

void StretchAboutItsCentre(QWidget& window)
{
    const int before = window.width();
    StretchForCaptions(window);
    if (window.width() == before) return;
    int left = window.x() - (window.width() - before) / 2;
    if (const QScreen* display = window.screen())
        left = std::clamp(left, display->geometry().left(),
                          std::max(display->geometry().left(), display->geometry().right() + 1 - window.frameGeometry().width()));
    window.move(left, window.y());
}

}  // namespace korvan::objects
