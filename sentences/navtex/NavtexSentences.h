#pragma once
// The NAVTEX receiver's sentences: NRX carries a received message split over several
// sentences, NRM reports the receiver's message masks. NRX parts are collected until the
// message is complete; the message is then decoded, scanned for positions and stored in the
// NAVTEX ring (core/navtex/NavtexStore.h). A repeated copy replaces the stored one, keeping the
// text with fewer bad characters and carrying the operator's notes over. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::sentences {

// One message mask of the receiver.
struct navtexmask {
    int32_t functionCode = 0;   // 1 storage, 2 printer, 3 INS, ...
    int32_t frequencyIndex = 0; // 1 490 kHz, 2 518 kHz, 3 4209.5 kHz, ...
    std::string areaMask;       // 8 hexadecimal characters
    std::string typeMask;       // 8 hexadecimal characters
};
// Keyed by the function code digit followed by the frequency index digit; only grows.
extern std::map<std::string, navtexmask> NavtexMaskMap;

// The collection of the message being received.
struct NavtexAssembly {
    int32_t nrxTotal = -1;       // sentences of the message, -1 when idle
    int32_t nrxSequenceId = -1;  // its sequential identifier, -1 when idle
    std::vector<bool> nrxPartReceived;
    std::vector<std::string> nrxParts;
    std::string navtexText;      // the text of the message being completed
    int32_t navtexChannel = -1;  // input channel of the last NRX sentence 1 or NRM
    bool navtexChanged = false;  // a new or replaced message or mask; the main window clears it
    int32_t nrmRequestCountdown = 10;  // seconds to the mask request: 10 after start, 3600 after each NRM
};
extern NavtexAssembly NavtexInput;

// Field checks of the two sentences (text up to, not including, the checksum's '*').
// ParseNrm also updates NavtexMaskMap for a valid reply ('R') with a function code above 0.
bool ParseNrm(std::string_view text);
bool ParseNrx(std::string_view text);

// Resolves a sentence text field in place: '_' becomes a blank, '*' ends the text, "^0D" is
// removed, "^0A" becomes a line feed and any other "^hh" the character of that code ('*' when
// the two characters are not hexadecimal digits; "^00" ends the text).
void DecodeSentenceTextEscapes(std::string& text);

// The earlier copy of the record under assembly among the ring records: not kept, the same
// channel and code, received less than 2.75 days before `now` (a day number); the latest, of
// equal times the higher index; -1 when none.
int FindRecentNavtexMessage(double now);

// One NRX sentence as received on `channel` (validated by ParseNrx by the caller); `now` is the
// ship time as a day number. True when a message was stored.
bool TakeNrxSentence(int channel, std::string_view raw, double now);

// Registers the NRX and NRM handlers (slot 26's channel and queue; NRX only while [Setup]
// show_navtex is set).
void RegisterNavtexSentenceHandlers();

}  // namespace korvan::sentences
