/*
 * Ties own-ship sentence codes to their handlers in one constant table, whose rows
 * RegisterOwnShipSentenceHandlers passes one by one to RegisterSentenceHandler.
 */
#include "sentences/decoder/CourseSpeedSentences.h"
#include "sentences/decoder/EnvironmentSentences.h"
#include "sentences/decoder/PositionSentences.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"

namespace korvan::sentences {

namespace {

struct Entry {
    int code;
    SentenceHandler handler;
};

// A handler without a row here is not registered by this function, so a new own-ship sentence
// needs its code and handler added as a pair.
constexpr Entry kOwnShipHandlers[] = {
    {kGGA, HandleGGA}, {kGNS, HandleGNS}, {kGLL, HandleGLL}, {kRMC, HandleRMC},
    {kZDA, HandleZDA}, {kDTM, HandleDTM},
    {kHDT, HandleHDT}, {kTHS, HandleTHS}, {kVHW, HandleVHW}, {kVTG, HandleVTG},
    {kOSD, HandleOwnShipOSD}, {kROT, HandleROT}, {kVBW, HandleVBW}, {kVLW, HandleVLW},
    {kDPT, HandleDPT}, {kDBT, HandleDBT}, {kMTW, HandleMTW}, {kMWV, HandleMWV},
    {kVDR, HandleVDR}, {kRSA, HandleRSA}, {kBRG, HandleBRG},
};

}  // namespace

void RegisterOwnShipSentenceHandlers() {
    for (const Entry& e : kOwnShipHandlers) RegisterSentenceHandler(e.code, e.handler);
}

}  // namespace korvan::sentences
