#pragma once
// Own ship's position as the chart and the overview draw it: the position sensor in use, else,
// while own ship is dead-reckoned (the fixing system D.R.), the dead-reckoned position of the
// own-ship update with the course and speed it runs on. None while neither is known.

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::mainwindow {

class TForm1;

struct DrawnOwnShip {
    bool known = false;
    ce::GeoPoint position{};
    float courseOverGroundDeg = 0.0f;
    float speedOverGroundKnots = 0.0f;
};

DrawnOwnShip OwnShipToDrawOf(TForm1& form);

}  // namespace korvan::mainwindow
