#pragma once
// The font a form's designer gave it, at the designer's pixel size. Where the face is not
// installed its substitute is wider than the designed condensed display face, so the font is
// asked for condensed, which keeps captions inside the designed layouts.

#include <QFont>

namespace korvan::vcl {

inline QFont FormFont(const char* family, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStretch(62);
    return font;
}

}  // namespace korvan::vcl
