#pragma once
// Making the controls of Setup's forms: a control with its name and place, and a caption.

#include <QLabel>
#include <QRect>
#include <QString>

namespace korvan::setup {

template <class W>
W* Named(W* w, const char* name, const QRect& geometry)
{
    w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}

inline QLabel* Caption(QWidget* parent, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    return label;
}

}  // namespace korvan::setup
