#pragma once
// A control given the name its form knows it by.

#include <QWidget>

namespace korvan::weather {

template <class W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

}  // namespace korvan::weather
