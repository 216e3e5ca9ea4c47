#pragma once
// The conversion of the display maker's calibration profile into the main program's monitor
// configuration and S-52 palette files, with its result codes.

#include <filesystem>

namespace korvan::tintwerk {

// Results of ConvertDisplayProfile; the program ends with the result as its exit code.
enum ConversionResult : int {
    kConverted = 1,              // all four files written
    kNoProfile = 0,
    kNoGraphicsCard = -1,        // no card name found, or (match not waived) none fits
    kWrongPresentationLib = -2,
    kEmptyProfile = -3,
    kProfileFormatError = -4,
    kOutOfMemory = -98,
    kConversionException = -99,
};

// The operator's message of a result; nullptr for results that show none (1 and 0).
const char* ConversionMessage(int result);
// The caption of every message box of the converter.
inline constexpr const char* kConversionCaption = "Calibration Error";

// Converts `profile` (HattelandDisplayProfile.ini) into Auto_Monitor.cfg, Auto_S52-DAY.PAL,
// Auto_S52-DUSK.PAL and Auto_S52-NIGHT.PAL in the profile's folder. Outputs of an earlier run
// are deleted first, so after any result but 1 none is left; each file is written whole or
// not at all. With `waiveCardMatch` a profile made for any graphics card is accepted (the
// computer must still report at least one).
int ConvertDisplayProfile(const std::filesystem::path& profile, bool waiveCardMatch);

// The profile the program converts: Color/HattelandDisplayProfile.ini in the program folder.
std::filesystem::path DefaultProfilePath();

}  // namespace korvan::tintwerk
