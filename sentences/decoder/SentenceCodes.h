#pragma once
// The decoder's identification tables: talker codes, sentence codes of the main sentence table
// and the codes of the proprietary input sentences.

#include <string_view>

namespace korvan::sentences {

// Talker codes: the 1-based position in the main talker table; kUnknownTalker otherwise.
constexpr int kTalkerCount = 20;
constexpr int kUnknownTalker = 99;
constexpr int kTalkerGP = 1;
constexpr int kTalkerHE = 12;

// Sentence codes: the 1-based position in the main sentence table, then the proprietary ones.
enum SentenceCode : int {
    kNoSentence = 0,
    kGGA = 1, kGLL, kVTG, kRMC, kTTM, kHDT, kGNS, kDPT, kDBT, kMTW,
    kRSD, kOSD, kVHW, kZDA, kMWV, kROT, kWPL, kRTE, kVBW, kALR,
    kABK, kVDM, kVDO, kDTM, kRSA, kBRG, kTHS, kNRX, kACK, kVDR,
    kALF, kACN, kHBT, kALC, kARC, kTTD, kTLB, kNSR, kNRM, kVLW,
    kPBRV = 83,
    kPGIST = 84,
    kPESSA = 86,
    kPRHO = 87,
    kPESSD = 88,
    kPZRVRoute = 90,  // $PZRVP, $PZRVS
    kPZRVC = 91,
    kPOLOP = 92,
    kPOBLN = 93,
    kPRTNS = 94,
    kDNxx = 95,       // $DNCN, $DNPS, $DNPE
    kPANZR = 96,
    kIICTS = 97,
    kPADRT = 98,
    kPANZS = 99,
};
constexpr int kSentenceCodeCount = 100;  // codes 0..99
constexpr int kMainSentenceCount = 40;

// The talker code of the line's first three characters (start character and talker).
int MainTalkerCodeOf(std::string_view firstThree);

// The sentence code of a six-character address in the main sentence table (the talker letters
// do not matter), or kNoSentence.
int MainSentenceCodeOf(std::string_view address);

// The table entry of a main sentence code, e.g. "$??GGA", or "" outside 1..40.
std::string_view MainSentenceEntry(int code);

}  // namespace korvan::sentences
