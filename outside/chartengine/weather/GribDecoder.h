#pragma once
// Reads a forecast file of GRIB edition 1 or 2 messages through ecCodes (in the decoding process,
// GribDecoderProcess.h) into a Forecast: the messages of parameters the layer shows
// (GribParameters.h) on grids it knows (GribGrid.h), each class from its best source. Messages of
// other parameters or on other grids are passed over (and traced). The whole file is refused
// when it breaks off or a message cannot be decoded, when a message has more than
// kMaxMessagePoints points, or when nothing in it can be shown; the caller keeps what it had.
//
// A forecast folder (the newer engines store a download as one folder of one file per model)
// is one forecast: the messages of all its GRIB files together. Its GRIB files are the regular
// files named .grb, .grb2, .grib or .grib2 (any case) or beginning with "GRIB"; other files
// (the download's documents) are passed over. A folder without a GRIB file is not found; one
// file refused refuses the folder.

#include <filesystem>
#include <memory>
#include <string>

#include "outside/chartengine/weather/Forecast.h"

namespace ce::weather {

struct GribDecodeResult {
    HRESULT code = korvan::win::S_OK;  // S_OK, or E_WEATHER_FILE_NOT_FOUND, E_WEATHER_WRONG_FORMAT, E_WEATHER_NO_ACCESS
    std::shared_ptr<const Forecast> forecast;  // set with S_OK
    std::string detail;  // what was refused or passed over, for the trace
};

GribDecodeResult decodeGribFile(const std::filesystem::path& file);
GribDecodeResult decodeGribFolder(const std::filesystem::path& folder);
// A forecast file or folder, by what the path is.
GribDecodeResult decodeForecast(const std::filesystem::path& fileOrFolder);

}  // namespace ce::weather
