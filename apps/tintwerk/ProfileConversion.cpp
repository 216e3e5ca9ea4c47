/*
 * Converts one calibration profile into four files beside it: the monitor configuration and a
 * palette per colour scheme. ConvertDisplayProfile deletes the previous outputs, then Convert
 * reads, checks, builds and saves. Rule failures come back as result codes, while file errors
 * travel as exceptions that are logged and turned into codes at the outer level. ConversionMessage
 * gives the text for a code.
 */
#include "apps/tintwerk/ProfileConversion.h"

#include "apps/tintwerk/DisplayProfile.h"
#include "apps/tintwerk/MonitorConfig.h"
#include "apps/tintwerk/PaletteTable.h"
#include "apps/tintwerk/ProfileText.h"
#include "apps/tintwerk/VideoProcessors.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

#include <array>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvan::tintwerk {

namespace fs = std::filesystem;

namespace {

struct ResultText {
    int result;
    const char* message;
};

// Results without an entry, such as kConverted and kNoProfile, have no message, and
// ConversionMessage returns nullptr for them; callers must allow for that.
constexpr std::array<ResultText, 6> kMessages = {{
    {kNoGraphicsCard, "Monitor does not contain calibration for the graphics card used in this computer."},
    {kWrongPresentationLib, "Monitor does not contain calibration for the correct presentation library."},
    {kEmptyProfile, "Monitor contains an empty calibration profile!"},
    {kProfileFormatError, "Format error reading monitor calibration."},
    {kOutOfMemory, "Memory allocation error."},
    {kConversionException, "Exception occurred while parsing monitor calibration."},
}};

// The order is fixed: entry 0 takes the monitor configuration, and entry scheme + 1 the palette of
// that scheme, matching the files array in Convert.
constexpr std::array<const char*, 4> kOutputNames = {"Auto_Monitor.cfg", "Auto_S52-DAY.PAL", "Auto_S52-DUSK.PAL",
                                                     "Auto_S52-NIGHT.PAL"};
constexpr std::array<const char*, 2> kAcceptedLibraries = {"Pslb03_4.dai", "Pslb04_0.dai"};

std::string ReadWholeFile(const fs::path& file) {
    // Binary mode keeps CR and LF as they are in the file; SplitProfileLines deals with them.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    return bytes;
}

// 8-bit text, every line ended by CR LF.
void SaveLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    // A failed write is thrown, so the files after it in the loop of Convert are not written.
    if (const win::WriteResult written = win::AtomicWriteFile(file, bytes); !written) {
        throw std::runtime_error(written.error);
    }
}

bool AcceptedLibrary(const std::string& name) {
    for (const char* accepted : kAcceptedLibraries) {
        if (ContainsNoCase(name, accepted)) return true;
    }
    return false;
}

bool CardFits(const std::vector<std::string>& cards, const std::string& graphicsInterface) {
    for (const std::string& card : cards) {
        // The profile's text is sought inside the card's name, so a short name in the profile fits
        // a longer one reported by the system.
        if (ContainsNoCase(card, graphicsInterface)) return true;
    }
    return false;
}

// The checks run in a fixed order, and the first that fails decides the result: a profile with
// both the wrong library and the wrong card reports the library.
int Convert(const fs::path& profilePath, bool waiveCardMatch, const std::array<fs::path, 4>& outputs) {
    if (!fs::exists(profilePath)) return kNoProfile;

    DisplayProfile profile;
    switch (ReadDisplayProfile(SplitProfileLines(ReadWholeFile(profilePath)), profile)) {
        case ProfileRead::TooShort: return kEmptyProfile;
        case ProfileRead::FormatError: return kProfileFormatError;
        case ProfileRead::Ok: break;
    }
    if (!AcceptedLibrary(profile.presentationLibrary)) return kWrongPresentationLib;

    std::vector<std::string> cards;
    // The query runs even when the card match is waived, and its failure still ends the
    // conversion.
    if (!QueryVideoProcessors(&cards)) return kNoGraphicsCard;
    if (!waiveCardMatch && !CardFits(cards, profile.graphicsInterface)) return kNoGraphicsCard;

    // All four files are built in memory before the first is saved, so a failure while building
    // writes none of them.
    std::array<std::vector<std::string>, 4> files;
    files[0] = BuildMonitorConfig(profile);
    const std::array<const std::vector<std::string>*, kSchemeCount> colours = {
        &profile.dayColours, &profile.duskColours, &profile.nightColours};
    for (int scheme = 0; scheme < kSchemeCount; ++scheme) {
        if (!BuildPaletteTable(scheme, colours[static_cast<std::size_t>(scheme)], &files[static_cast<std::size_t>(scheme) + 1])) {
            return kNoGraphicsCard;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) SaveLines(outputs[i], files[i]);
    return kConverted;
}

}  // namespace

const char* ConversionMessage(int result) {
    for (const ResultText& r : kMessages) {
        if (r.result == result) return r.message;
    }
    return nullptr;
}

int ConvertDisplayProfile(const fs::path& profile, bool waiveCardMatch) {
    const fs::path folder = profile.parent_path();
    std::array<fs::path, 4> outputs;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        outputs[i] = folder / kOutputNames[i];
        std::error_code ignored;  // a failed delete leaves the old file; nothing else to do
        // Old outputs go before the profile is even looked at, so a failed conversion does not
        // normally leave results of an earlier one behind. The error_code form reports failure
        // without throwing, which matters because this loop is outside the try block.
        fs::remove(outputs[i], ignored);
    }
    try {
        return Convert(profile, waiveCardMatch, outputs);
    } catch (const std::bad_alloc&) {
        win::LogError("ConvertDisplayProfile", "out of memory");
        return kOutOfMemory;
    } catch (const std::exception& e) {
        win::LogError("ConvertDisplayProfile", e.what());
        return kConversionException;
    }
}

fs::path DefaultProfilePath() { return win::ResolveNoCase(win::ProgramFolder(), "Color/HattelandDisplayProfile.ini"); }

}  // namespace korvan::tintwerk
