#pragma once
// The position and time family of the decoder: GGA, GNS, GLL and RMC feed the two position
// sensors through AcceptPositionFix, ZDA sets the UTC time, DTM watches the datum. A field that
// is present counts whatever its value: a fix on a whole minute, on the equator or on the prime
// meridian is as valid as any other.

#include <array>
#include <string>

#include "sentences/decoder/SentenceFields.h"

namespace korvan::sentences {

struct DecodeContext;

// The last fix of the position sensor in use, "ddmm.mmm,N,dddmm.mmm,E" ("%02d%06.3f,%1s,%03d%06.3f,%1s").
extern std::string primaryPositionText;
// Per position sensor: its last DTM named WGS 84 (true at start).
extern std::array<bool, 2> datumIsWgs84;
// -1: the PC clock is set from the next fix; 0 after a check.
extern int8_t clockState;
// The UTC date has been given to the PC clock once.
extern bool dateApplied;

// A parsed position: latitude and longitude with their hemisphere letters.
struct ParsedPosition {
    ParsedCoordinate lat;
    ParsedCoordinate lon;
    int hour = 0, minute = 0, wholeSeconds = 0;  // the fix time, clamped
};

// True when the parsed position is a position: minutes from 0 to below 60, at most 180
// degrees of longitude and 85 of latitude; writes decimal degrees, west and south negative.
bool ConvertParsedPosition(const ParsedPosition& parsed, double& lon, double& lat);

// Stores a fix for the position sensor whose slot matches the channel, kind and queue (quality
// above 0), or as the GNSS interference monitor's emergency position. Returns -2 when the
// position is not valid, 0 when it was not taken as the fix of the sensor in use, 1 when it
// was; then it also keeps the PC clock in step.
int AcceptPositionFix(int channel, int kind, double timeOfDay, int8_t quality, int queue,
                      const ParsedPosition& parsed);

// The handlers (registered by RegisterOwnShipSentenceHandlers).
void HandleGGA(DecodeContext& ctx, const SentenceFields& f);
void HandleGNS(DecodeContext& ctx, const SentenceFields& f);
void HandleGLL(DecodeContext& ctx, const SentenceFields& f);
void HandleRMC(DecodeContext& ctx, const SentenceFields& f);
void HandleZDA(DecodeContext& ctx, const SentenceFields& f);
void HandleDTM(DecodeContext& ctx, const SentenceFields& f);

// Start values of the family's own state.
void ResetPositionSentenceState();

}  // namespace korvan::sentences
