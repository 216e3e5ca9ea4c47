#pragma once
// Legend data of the chart cells a view shows: one record per drawn cell, the cell under the
// asked position first.

#include <string>

#include "chartview/MapViewTypes.h"
#include "outside/chartengine/store/GeoId.h"

namespace korvan::chartview {

struct TMapLegendData {
    std::string databaseName;
    std::string cellName;
    std::string legendText24;
    std::string quality;            // only for the record at the position
    std::string positionAccuracy;   // "± %.1fm"; only at the position
    bool usable = true;
    int32_t compilationScale = 0;
    int32_t displayedScale = 0;
    std::string depthUnits, heightUnits;
    std::string soundingDatum;
    std::string magneticVariation;  // only at the position
    std::string legendText22;
    std::string verticalDatum, horizontalDatum;
    double issueDate = 0;
    int32_t edition = 0;
    double updateDate = 0;
    int32_t updateNumber = 0;
    double safetyDepth = -1.0;
    double safetyContour = -1.0;
    double displayedSafetyContour = -1.0;
    int32_t band = 0;
    int32_t infoValue572 = 0;
    bool atPosition = false;
    int32_t dataType = 0;
    bool attribute261Set = false;
    bool attribute257Bit1 = false;
    std::string positionText;       // "at centre", "at own ship" or empty
    int32_t unfilled1 = -1, unfilled2 = -1;
    ce::GeoId coverageGuid{};        // the data set's coverage object; zero when not looked up
    GeoRect coverageRect{};          // its bounding rectangle; zero when not looked up
};

// "12.50°E 2019 (8'W)": variation in degrees (east positive), reference year, annual change in
// minutes; a part at or beyond its limit (1e8, year 100000000) is left empty, all three beyond
// give an empty text.
std::string MagneticVariationText(double variation, int32_t year, double change);
// "± 5.0m" for an accuracy above 0 and below 1e8, else empty.
std::string PositionAccuracyText(double metres);

}  // namespace korvan::chartview
