/*
 * Turns the GNSS status, the INS's integrity letters and the sensors' ports into short captions
 * and hint texts, each hint with one warning flag. ShownIntegrityInputs::Changed compares new
 * inputs with the remembered ones, and its true result is the cue to call
 * BuildPositionIndications. That function starts from empty texts and keeps no state between
 * calls. Hints grow line by line through AddLine, mostly from tables that give a letter its text
 * and warning flag, and letters count only for a sensor whose port equals insPort.
 */
#include "mainwindow/ownship/PositionIndications.h"

#include "core/helpers/StatusCompare.h"

#include <cstdio>
#include <string_view>

namespace korvan::mainwindow::loop {

namespace {

constexpr std::string_view kNoIntegrityInfo = "No integrity info";

// One row of a lookup table; warn marks a text that turns the whole hint to the warning colours.
// Letters are unique within a table, because AddLetter adds a line for each matching row.
struct LetterText {
    char letter;
    std::string_view text;
    bool warn;
};

constexpr LetterText kIntegrityTexts[] = {
    {'D', "Integrity doubtful", true},
    {'F', "Integrity check failed", true},
    {'P', "Integrity check passed", false},
};
constexpr LetterText kPlausibilityTexts[] = {
    {'A', "Plausible", false},
    {'V', "Not plausible", true},
};
constexpr LetterText kNavStatusTexts[] = {
    {'C', "Nav.status: Caution", true},
    {'S', "Nav.status: Safe", false},
    {'U', "Nav.status: Unsafe", true},
    {'V', "Nav.status not valid", true},
};
constexpr LetterText kWaterSpeedKinds[] = {
    {'E', "Estimated", true},
    {'M', "Manual input", true},
    {'W', "Measured", false},
};

void AddLine(IntegrityHint& hint, std::string_view line, bool warn)
{
    // The break goes in front of a line and only after earlier text, so the first line starts
    // without one.
    if (!hint.text.empty()) hint.text += '\n';
    hint.text += line;
    // One warning line marks the whole hint, and a later harmless line does not clear the mark.
    hint.warn = hint.warn || warn;
}

template <size_t N>
void AddLetter(IntegrityHint& hint, char letter, const LetterText (&table)[N])
{
    // A letter without a row, such as the blank default of navStatus, adds nothing, so the hint
    // may still be empty afterwards.
    for (const LetterText& row : table)
        if (row.letter == letter) AddLine(hint, row.text, row.warn);
}

// Integrity and plausibility lines of a letter pair ("N": no line).
void AddPair(IntegrityHint& hint, const IntegrityLetters& letters, int integrity, int plausibility)
{
    if (letters[static_cast<size_t>(integrity)] != 'N') AddLetter(hint, letters[static_cast<size_t>(integrity)], kIntegrityTexts);
    if (letters[static_cast<size_t>(plausibility)] != 'N')
        AddLetter(hint, letters[static_cast<size_t>(plausibility)], kPlausibilityTexts);
}

void NoInfoWhenEmpty(IntegrityHint& hint)
{
    // The warn flag is left as it is: missing information alone does not raise the warning
    // colours.
    if (hint.text.empty()) hint.text = kNoIntegrityInfo;
}

// A pair of sensors: the first when it is preferred and valid on the INS port, else the second
// when it is preferred or the first is not valid; with neither valid, the first of them on the
// INS port with its header.
void SensorPairHint(IntegrityHint& hint, const IntegrityLetters& letters, int integrity, bool firstPreferred,
                    bool secondPreferred, bool valid1, bool valid2, int port1, int port2, int ins, bool trackControl,
                    const char* header1, const char* header2)
{
    // The plausibility letter sits directly after the integrity letter, hence integrity + 1. With
    // dead reckoning as the source neither COG/SOG sensor is preferred: sensor 2 is taken only
    // when sensor 1 is not valid, and with both valid no branch applies and the hint reads "No
    // integrity info".
    if (firstPreferred && valid1 && port1 == ins) {
        AddPair(hint, letters, integrity, integrity + 1);
    } else if ((secondPreferred || !valid1) && valid2 && port2 == ins) {
        AddPair(hint, letters, integrity, integrity + 1);
    } else if (!valid1 && !valid2 && trackControl && (port1 == ins || port2 == ins)) {
        AddLine(hint, port1 == ins ? header1 : header2, false);
        AddPair(hint, letters, integrity, integrity + 1);
    }
    NoInfoWhenEmpty(hint);
}

}  // namespace

PositionIndicationTexts BuildPositionIndications(const GnssStatusSnapshot& gnss, const IntegrityLetters& letters,
                                                 const IntegritySources& s)
{
    PositionIndicationTexts out;
    char text[48];
    // Quality 0 counts as no fix even while data arrives.
    if (!gnss.dataReceived || gnss.quality == 0) {
        out.satsCaption = gnss.dataReceived ? "error" : "missing";
    } else if (!gnss.position1Lost) {
        // A count of 0 or less gives a plain "OK", while 8 gives "8 sats".
        if (gnss.satellites < 1) {
            out.satsCaption = "OK";
        } else {
            std::snprintf(text, sizeof text, "%d sats", gnss.satellites);
            out.satsCaption = text;
        }
    } else {
        out.satsCaption = "sens 2";
    }
    if (gnss.hdop > 0.0) {
        std::snprintf(text, sizeof text, "hdop: %.1f", gnss.hdop);
        out.satsHint = text;
    }

    // Position hint.
    IntegrityHint& position = out.position;
    AddLetter(position, gnss.navStatus, kNavStatusTexts);
    // These are the letters whose rows in kNavStatusTexts carry the warning flag; the two have to
    // be changed together.
    const bool navWarn = gnss.navStatus == 'C' || gnss.navStatus == 'U' || gnss.navStatus == 'V';
    if (!gnss.continuous) AddLine(position, "Non-continuous source", true);
    const int ins = s.insPort;
    // Under dead reckoning either position sensor on the INS port will do, but only with track
    // control available; a header line then names the sensor.
    const bool fromIns = (s.positionSource == 0 && s.position1Port == ins) ||
                         (s.positionSource == 1 && s.position2Port == ins) ||
                         (s.positionSource == 3 && s.emergencyPort == ins) ||
                         (s.positionSource == 2 && s.trackControlAvailable && (s.position1Port == ins || s.position2Port == ins));
    if (fromIns) {
        if (s.positionSource == 2) AddLine(position, s.position1Port == ins ? "Position 1:" : "Position 2:", false);
        AddPair(position, letters, 0, 1);
    }
    // This runs before the monitor's text is added, so that text follows "No integrity info"
    // instead of suppressing it.
    NoInfoWhenEmpty(position);
    if (!gnss.monitorText.empty()) AddLine(position, gnss.monitorText, gnss.monitorLetter != 'N');
    // Only the plain "OK" gives way to a navigation status warning; a caption such as "8 sats"
    // stays.
    if (navWarn && out.satsCaption == "OK") out.satsCaption.clear();

    SensorPairHint(out.cogSog, letters, 2, s.positionSource == 0, s.positionSource == 1, s.cogSog1Valid, s.cogSog2Valid, s.cogSog1Port,
                   s.cogSog2Port, ins, s.trackControlAvailable, "COG/SOG 1:", "COG/SOG 2:");
    SensorPairHint(out.heading, letters, 4, true, false, s.heading1Valid, s.heading2Valid, s.heading1Port, s.heading2Port,
                   ins, s.trackControlAvailable, "Heading 1:", "Heading 2:");

    if (s.logPort == ins) {
        out.waterSpeedShown = true;
        // The kind of measurement comes first, so an estimated or manual speed sets the warning
        // even when the integrity lines are good.
        AddLetter(out.waterSpeed, letters[10], kWaterSpeedKinds);
        AddPair(out.waterSpeed, letters, 8, 9);
        NoInfoWhenEmpty(out.waterSpeed);
    }
    if (s.depthValid && s.depthPort == ins) {
        out.depthShown = true;
        AddPair(out.depth, letters, 6, 7);
        NoInfoWhenEmpty(out.depth);
    }
    // Dead reckoning and the emergency position show no time hint, even with a sensor on the INS
    // port.
    if ((s.positionSource == 0 && s.position1Port == ins) || (s.positionSource == 1 && s.position2Port == ins)) {
        out.timeShown = true;
        AddPair(out.time, letters, 11, 12);
        NoInfoWhenEmpty(out.time);
    }
    return out;
}

namespace {

// The status record of the 100 ms pass: the satellites as its mode byte, the HDOP as its value
// and the seven flags and letters.
core::StatusSnapshot StatusOf(const GnssStatusSnapshot& s)
{
    core::StatusSnapshot status;
    // A count of -1 becomes 255 here, but different counts stay different, which is what the
    // comparison needs.
    status.mode = uint8_t(s.satellites);
    status.value = s.hdop;
    status.values = {s.quality,       uint8_t(s.dataReceived), uint8_t(s.position1Lost), uint8_t(s.position2Lost),
                     uint8_t(s.navStatus), uint8_t(s.continuous), uint8_t(s.monitorLetter)};
    return status;
}

}  // namespace

bool ShownIntegrityInputs::Changed(const GnssStatusSnapshot& now, const IntegrityLetters& nowLetters)
{
    // The monitor's text goes with its letter, and is compared with it.
    if (!rebuildDue && core::StatusSnapshotEqual(StatusOf(now), StatusOf(gnss)) && now.monitorText == gnss.monitorText &&
        core::IntegrityFlagsEqual(nowLetters, letters))
        return false;
    // The inputs are remembered only on the way to a true result, so the caller has to rebuild
    // then: the same inputs give false next time.
    rebuildDue = false;
    gnss = now;
    letters = nowLetters;
    return true;
}

}  // namespace korvan::mainwindow::loop
