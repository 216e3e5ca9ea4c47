#pragma once
// Forecast data as the stand-in data centre makes it: GRIB2 fields written with ecCodes from
// its regular latitude-longitude sample, on a grid over the requested area (1 degree, coarser
// for large areas), one message per parameter and forecast step. The values are smooth
// made-up weather, so that a test can recognise what it asked for.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/wxcentre/CentreRequest.h"

namespace korvan::wxcentre {

// The GRIB short names of a parameter of the subscription fixture (its object id); none for
// an id the centre does not offer.
std::vector<std::string> ShortNamesOf(int objectId);

// Writes the fields of `product` for a forecast starting at `analysis` (days since 1899-12-30)
// into `file`: for every step from 0 to the period in time steps, every parameter. False with
// `error` when ecCodes cannot make them or the file cannot be written.
bool WriteForecast(const CentreProduct& product, double analysis, const std::filesystem::path& file, std::string& error);

}  // namespace korvan::wxcentre
