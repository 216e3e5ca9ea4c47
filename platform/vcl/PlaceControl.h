#pragma once
// Places a control at its form's client coordinates (pixels) and gives it the form's name for
// it, as a form's designed layout did.

namespace korvan::vcl {

template <class W>
W* Place(W* w, const char* name, int x, int y, int width, int height)
{
    w->setObjectName(name);
    w->setGeometry(x, y, width, height);
    return w;
}

}  // namespace korvan::vcl
