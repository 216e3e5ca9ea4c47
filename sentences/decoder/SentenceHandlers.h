#pragma once
// The decoder's handler table: one plain function per sentence code, called at the end of a
// sentence that passed its checksum. The own-ship families and the radar and AIS families
// (sentences/targets/TargetSentences.h) are in the table from the start; the subsystems built
// above this one (alerts: ACK, ACN, HBT, ALF, ARC, ALC, NSR; routes: WPL, RTE, $PZRVP/S;
// NAVTEX: NRX, NRM; equipment: the proprietary sentences) register theirs when they start.

#include <string_view>

#include "sentences/decoder/SentenceFields.h"

namespace korvan::sentences {

// What a handler learns about its sentence.
struct DecodeContext {
    int channel = -1;           // input channel 0..18
    int queue = -1;             // the 450 queue index on channel 18, else -1
    std::string_view line;      // the converted line: commas as blanks, empty fields as "0",
                                // blanks as '_' (not for ROT), without its checksum field
    std::string_view raw;       // the sentence as received, start character to the last data
                                // character (no "*hh", no CR)
    int talkerCode = 0;         // 1..20, or 99 when not in the main talker table
    char talkerSecondLetter = 0;
    int sentenceCode = 0;
    int resultFlags = 0;        // the handler adds the decoder result flags here
};

// Decoder result flags.
enum DecoderResult : int {
    kResultPrimaryPosition = 1,
    kResultTargetsChanged = 2,
    kResultHeading = 4,
    kResultForwarding = 0x10,
};

using SentenceHandler = void (*)(DecodeContext&, const SentenceFields&);

// Sets the handler of a sentence code (0..99); nullptr removes it. Returns the previous one.
SentenceHandler RegisterSentenceHandler(int code, SentenceHandler handler);
SentenceHandler SentenceHandlerOf(int code);

// Registers the position, heading, course, speed, depth, wind and environment handlers.
void RegisterOwnShipSentenceHandlers();

}  // namespace korvan::sentences
