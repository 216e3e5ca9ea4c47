/*
 * Builds a checkable button as a child of the route bar, so Qt deletes it with the bar, then lays
 * the bar out again and makes it taller.
 */
#include "mainwindow/routes/RouteBarButton.h"

#include "mainwindow/edit/EditBarControls.h"
#include "mainwindow/form/ToolBarStrip.h"

namespace korvan::mainwindow {

QToolButton* AddRouteBarButton(EditBarControls& form, const char* name, const char* caption, const char* hint)
{
    if (form.RouteBar == nullptr) return nullptr;
    auto* button = new QToolButton(form.RouteBar);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setCheckable(true);
    button->setAutoRaise(true);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    form.RouteBar->Arrange();
    form.RouteBar->resize(form.RouteBar->width(), form.RouteBar->height() + form.RouteBar->ButtonHeight());
    return button;
}

}  // namespace korvan::mainwindow
