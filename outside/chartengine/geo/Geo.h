#pragma once
// The chart engine's geodesy library in one include: positions and rectangles, unit
// conversions, geodesics and rhumb lines, covers and overlap tests, device geometry,
// datums and coordinate texts.

#include "outside/chartengine/geo/CoordText.h"
#include "outside/chartengine/geo/Datum.h"
#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/geo/GeoCross.h"
#include "outside/chartengine/geo/GeoPolygon.h"
#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/MapMetrics.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
