#pragma once
// The part of a forecast file's decoding that runs ecCodes (in the decoding process): every
// message's header, and the values of the messages the layer uses.

#include <cstdio>
#include <functional>
#include <string>

#include "outside/chartengine/weather/GribMessage.h"
#include "outside/chartengine/weather/WeatherVocabulary.h"

namespace ce::weather {

struct GribReadResult {
    HRESULT code = korvan::win::S_OK;  // S_OK, E_WEATHER_WRONG_FORMAT, E_WEATHER_NO_ACCESS
    std::string detail;                // why a file was refused
};

// Hands each message to `each` in file order. Stops at the first message that breaks off, cannot
// be decoded, or has more than kMaxMessagePoints points.
GribReadResult readGribMessages(FILE* file, const std::function<void(RawMessage&&)>& each);

}  // namespace ce::weather
