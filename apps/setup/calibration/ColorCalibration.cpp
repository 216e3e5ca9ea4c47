/*
 * Works out the calibration status text and colour from the files of the colour folder, and
 * installs a new calibration archive there. The status compares the monitor type named in the
 * calibration file with the type of the connected display. The installation unpacks into a staging
 * folder beside the colour folder and checks the contents there before it copies anything across.
 * Failures in both are written to the trace, apart from a missing input and a failed copy of the
 * archive, which give only false.
 */
#include "apps/setup/calibration/ColorCalibration.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "platform/win/Zip.h"

namespace korvan::setup {

namespace fs = std::filesystem;

namespace {

// Must stay equal to the defaults in CalibrationStatus: ReadCalibrationStatus recognises a value
// that was not read by this text.
constexpr const char* kUnknown = "Unknown";
constexpr std::uint64_t kMaxCalibrationBytes = 16ull * 1024 * 1024;
constexpr std::array<const char*, 4> kCalibrationFiles = {"s52-day.pal", "s52-dusk.pal", "s52-night.pal",
                                                          "Monitor.cfg"};
constexpr std::array<const char*, 8> kProgramExtensions = {".exe", ".dll", ".com", ".bat", ".cmd", ".scr", ".sh", ".so"};

std::string Upper(std::string s)
{
    for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return s;
}

bool ContainsNoCase(const std::string& text, const std::string& part)
{
    return Upper(text).find(Upper(part)) != std::string::npos;
}

std::string MonitorType(const fs::path& file)
{
    win::IniFile ini(file);
    const std::string type = ini.ReadString("Monitor", "Type", kUnknown);
    // A key that is present but empty counts as unknown, just like a missing one.
    return type.empty() ? kUnknown : type;
}

bool IsProgram(const std::string& name)
{
    const std::string upper = Upper(name);
    return std::any_of(kProgramExtensions.begin(), kProgramExtensions.end(), [&upper](const char* ext) {
        const std::string e = Upper(ext);
        // Compares the end of the name without regard to case, so "Tool.EXE" is a program and
        // "exe.txt" is not. The size test keeps the subtraction from wrapping below zero.
        return upper.size() >= e.size() && upper.compare(upper.size() - e.size(), e.size(), e) == 0;
    });
}

}  // namespace

CalibrationStatus ReadCalibrationStatus(const fs::path& colourFolder, int monitorPort)
{
    CalibrationStatus s;
    try {
        if (auto typeFile = win::FindNoCase(colourFolder, "HattelandDisplayType.txt")) {
            std::ifstream in(*typeFile);
            std::string line;
            if (std::getline(in, line)) {
                // A file with Windows line ends leaves a carriage return after getline, which
                // would otherwise become part of the type.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (!line.empty()) s.displayType = line;
            }
            if (ContainsNoCase(s.displayType, "JHxxT1xXXD")) s.displayType = kUnknown;
        }
        if (auto monitor = win::FindNoCase(colourFolder, "Monitor.cfg")) {
            s.name = MonitorType(*monitor);
            // Looked for only when Monitor.cfg exists. The automatic file then replaces the name
            // already read, even when it names no type itself.
            if (auto automatic = win::FindNoCase(colourFolder, "Auto_Monitor.cfg")) {
                s.name = MonitorType(*automatic);
                s.automatic = true;
            }
        }
    } catch (const std::exception& e) {
        win::Trace("ShowMonitorCalibrationStatus", e.what());
    }
    const char* kind = s.automatic ? "Automatic" : "Manual";
    // The order of the tests matters: no serial port outranks whatever the files say, and an
    // unknown name outranks an unknown display. Branches that set no colour keep the default red
    // with yellow text.
    if (monitorPort == 0) {
        s.text = "No serial line to monitor!";
    } else if (s.name == kUnknown) {
        s.text = "Calibration not performed!";
    } else if (s.displayType == kUnknown) {
        s.colour = StatusColour::Yellow;
        s.yellowText = false;
        s.text = std::string(kind) + " calibration loaded but not verified";
    } else if (ContainsNoCase(s.name, s.displayType.substr(0, 10))) {
        s.colour = StatusColour::Lime;
        s.yellowText = false;
        s.text = std::string(kind) + " calibration loaded and verified";
    } else {
        s.text = s.automatic ? "Monitor contains wrong automatic calibration!" : "Wrong manual calibration file loaded!";
    }
    return s;
}

bool InstallColorCalibration(const fs::path& programFolder, const fs::path& czpFile)
{
    std::error_code ec;
    const auto colour = win::FindNoCase(programFolder, "Color");
    if (!fs::is_regular_file(czpFile, ec) || !colour || !fs::is_directory(*colour, ec)) return false;
    // Unpacked apart first, so that a refused archive leaves the folder as it was.
    const fs::path staging = programFolder / (".newcolor-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same process id may have left behind.
    fs::remove_all(staging, ec);
    // Every return after this point goes through done, so the staging folder is removed on success
    // and on refusal alike.
    const auto done = [&staging, &ec](bool result) {
        fs::remove_all(staging, ec);
        return result;
    };
    const win::ZipResult unzip = win::SafeUnzip(czpFile, staging, kMaxCalibrationBytes);
    if (!unzip.ok) {
        win::Trace("InstallColorCalibration", unzip.error);
        return done(false);
    }
    if (std::any_of(unzip.files.begin(), unzip.files.end(), IsProgram)) {
        win::Trace("InstallColorCalibration", "refused: the archive holds a program");
        return done(false);
    }
    for (const char* needed : kCalibrationFiles) {
        if (!win::FindNoCase(staging, needed)) {
            win::Trace("InstallColorCalibration", std::string("refused: the archive lacks ") + needed);
            return done(false);
        }
    }
    const fs::path kept = *colour / "newcolor.zip";
    // Makes an earlier read-only copy writable so that it can be replaced. Its error is not looked
    // at, because copy_file sets ec again.
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    fs::copy_file(czpFile, kept, fs::copy_options::overwrite_existing, ec);
    if (ec) return done(false);
    for (const std::string& name : unzip.files) {
        // Writes over a file whose name differs only in case: "S52-DAY.PAL" from the archive
        // replaces "s52-day.pal" instead of landing beside it.
        const auto existing = win::FindNoCase(*colour, name);
        fs::copy_file(staging / name, existing ? *existing : *colour / name, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            win::Trace("InstallColorCalibration", "could not write " + name + ": " + ec.message());
            return done(false);
        }
    }
    return done(true);
}

}  // namespace korvan::setup
