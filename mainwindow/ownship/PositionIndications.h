#pragma once
// The position quality texts and the integrity hints of the own-ship panel: the satellite text,
// the position hint, and the integrity hints of COG/SOG, heading, speed through the water, depth
// and time from the INS's integrity letters. Rebuilt only when the GNSS status or the integrity
// letters changed since they were last shown.
//
// The conning status word's position bits (0x400 position from sensor 2, 0x800 position missing
// or in error) are not set here: the 100 ms output pass derives them each tick from the
// position sensor in use and its fix quality, the one place that also decides which sensor is
// in use (with position 2 chosen as the source and both receiving, the bit says sensor 2,
// where a rule from the satellite text alone would say sensor 1). The program keeps no
// separate "position 1 in use" flag for the same reason.

#include <array>
#include <cstdint>
#include <string>

namespace korvan::mainwindow::loop {

// What the satellite text and position hint are built from; compared as a whole.
struct GnssStatusSnapshot {
    int8_t satellites = 0;
    double hdop = 0.0;
    uint8_t quality = 0;
    bool dataReceived = false;
    bool position1Lost = true;
    bool position2Lost = true;
    char navStatus = ' ';
    bool continuous = true;
    // The GNSS interference monitor's interference letter and text while its status is current
    // (blank and empty otherwise).
    char monitorLetter = ' ';
    std::string monitorText;
    friend bool operator==(const GnssStatusSnapshot&, const GnssStatusSnapshot&) = default;
};

using IntegrityLetters = std::array<char, 13>;

// Ports (input channel + 1, 0 none) and validity of the sensors the hints depend on.
struct IntegritySources {
    int insPort = 0;
    int position1Port = 0, position2Port = 0, emergencyPort = 0;
    int cogSog1Port = 0, cogSog2Port = 0;
    int heading1Port = 0, heading2Port = 0;
    int logPort = 0, depthPort = 0;
    bool cogSog1Valid = false, cogSog2Valid = false;
    bool heading1Valid = false, heading2Valid = false;
    bool depthValid = false;
    int positionSource = 0;           // 0 position 1, 1 position 2, 2 dead reckoning, 3 emergency
    bool trackControlAvailable = false;  // tc_ap_type other than 3
};

// One group's hint and whether it shows in the warning colours.
struct IntegrityHint {
    std::string text;
    bool warn = false;
};

struct PositionIndicationTexts {
    std::string satsCaption;
    std::string satsHint;
    IntegrityHint position, cogSog, heading, waterSpeed, depth, time;
    bool waterSpeedShown = false, depthShown = false, timeShown = false;
};

PositionIndicationTexts BuildPositionIndications(const GnssStatusSnapshot& gnss, const IntegrityLetters& letters,
                                                 const IntegritySources& sources);

// Remembers what was shown last: true when the inputs changed (and are now remembered), and
// once after Forget (a new colour scheme: the indications are shown again in its colours, even
// when nothing they show changed).
struct ShownIntegrityInputs {
    GnssStatusSnapshot gnss;
    IntegrityLetters letters{};
    bool rebuildDue = true;
    bool Changed(const GnssStatusSnapshot& now, const IntegrityLetters& nowLetters);
    void Forget() { rebuildDue = true; }
};

}  // namespace korvan::mainwindow::loop
