#pragma once
// The harbour mode panel's line `AlarmOffTxt`: "Safety contour %d m" with the harbour mode's
// safety contour in metres, set when the panel is made and at each language switch (the text
// is the same in every language).

#include <cstdint>

class QWidget;

namespace korvan::mainwindow {

void ShowHarbourContourLine(QWidget& panel, int32_t contourMetres);

}  // namespace korvan::mainwindow
