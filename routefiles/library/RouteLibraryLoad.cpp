// Settings, log, folder scan and loading of the route library.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "outside/chartengine/geo/GreatCircle.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Com.h"
#include "platform/win/IniFile.h"
#include "platform/win/LogStamp.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"
#include "routefiles/RtzManager.h"
#include "routefiles/library/MultiRouteLibrary.h"
#include "routefiles/lst/RouteLSTManager.h"
#include "routefiles/tags/TextTags.h"

namespace fs = std::filesystem;

namespace korvan::routefiles {
namespace {

// Builds the route library in two passes. ScanRouteFolder walks the folder tree and enters the
// route files, and the folders holding them, into the Files and Folders maps without reading a
// route; LoadRoutes then reads what Files lists and completes the records, so the scan has to come
// first. A changed root folder or alternatives keyword takes effect at the next scan. Exceptions
// in scan and load are caught here and become log lines, which are written only while LogFile is
// not empty.
constexpr int kTruncThreshold = 1000;  // lines at which the log is cut
constexpr int kTruncKeep = 500;

std::string Lower(std::string s)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Last write of a file as a local OLE date.
double LocalFileTime(const fs::directory_entry& entry)
{
    // The file clock has its own epoch, so the time is first converted to the system clock, the
    // one to_time_t understands.
    const auto sys = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(entry.last_write_time()));
    const std::time_t t = std::chrono::system_clock::to_time_t(sys);
    std::tm local{};
    // Fills the offset from UTC in force at the file's own time, so a file written in summer keeps
    // its summer offset in winter. At UTC+2 the offset is 7200 s, and 7200 / 86400 adds 0.083 day.
    localtime_r(&t, &local);
    return win::OleDateFromTime(sys) + static_cast<double>(local.tm_gmtoff) / 86400.0;
}

std::string ErrorText(const std::exception& e) { return e.what(); }

}  // namespace

double RouteLibraryDistanceNm(const ce::GeoPoint& a, const ce::GeoPoint& b)
{
    // Starts at 0 because the result is handed back through a pointer.
    double distance = 0;
    ce::geo::InvPosComputation(a, b, &distance, nullptr, 0);
    return distance;
}

// The closing "/" is required: RouteFolderScanner turns away a path without it, and child paths
// are formed by plain appending.
MultiRouteLibrary::MultiRouteLibrary() : RootFolder((win::ProgramFolder() / "Routes").string() + "/") {}

// ---- settings ----------------------------------------------------------------------------------

void MultiRouteLibrary::LoadSettings(win::IniFile* ini, std::string_view section)
{
    if (!ini || section.empty()) return;
    try {
        // Each read passes the present value as the default, so a key absent from the file changes
        // nothing.
        Enabled = ini->ReadBool(section, "route_lib_enabled", Enabled);
        AltEnabled = ini->ReadBool(section, "route_lib_alt_enabled", AltEnabled);
        WPAltEnabled = ini->ReadBool(section, "route_lib_wp_alt_enabled", WPAltEnabled);
        // Logging is switched on by the setting and stays on for the run.
        if (ini->ReadBool(section, "route_lib_logging", false))
            LogFile = (win::ProgramFolder() / "Log" / "route_library.log").string();
        KeypadRadarF2 = ini->ReadBool(section, "keypad_radar_f2", KeypadRadarF2);
        HideInvalidOptions = ini->ReadBool(section, "hide_invalid_options", HideInvalidOptions);
        RootFolder = ini->ReadString(section, "route_lib_route_folder", RootFolder);
        // Kept in lower case because the scanner compares it with the lower-cased folder name; a
        // capital letter here would never match.
        AltKeyword = Lower(ini->ReadString(section, "route_lib_alt_keyword", AltKeyword));
        WPMatchDistance = ini->ReadFloat(section, "wp_match_distance", WPMatchDistance);
        WPAltDistance = ini->ReadFloat(section, "wp_alt_distance", WPAltDistance);
        WPAltSeconds = ini->ReadInteger(section, "wp_alt_seconds", WPAltSeconds);
        F1F2Type = ini->ReadInteger(section, "route_lib_f1f2_type", F1F2Type);
    } catch (...) {
        // the remaining keys keep their values
    }
}

void MultiRouteLibrary::SaveSettings(win::IniFile* ini, std::string_view section) const
{
    if (!ini || section.empty()) return;
    try {
        // Lives to the end of the try block, so all the writes below fall within the batch.
        win::IniFile::BatchScope batch(*ini);
        ini->WriteBool(section, "route_lib_enabled", Enabled);
        ini->WriteBool(section, "route_lib_alt_enabled", AltEnabled);
        ini->WriteBool(section, "route_lib_wp_alt_enabled", WPAltEnabled);
        // There is no separate logging flag: a non-empty LogFile is the "on" state.
        ini->WriteBool(section, "route_lib_logging", !LogFile.empty());
        ini->WriteBool(section, "keypad_radar_f2", KeypadRadarF2);
        ini->WriteBool(section, "hide_invalid_options", HideInvalidOptions);
        ini->WriteString(section, "route_lib_route_folder", RootFolder);
        ini->WriteString(section, "route_lib_alt_keyword", AltKeyword);
        ini->WriteFloat(section, "wp_match_distance", WPMatchDistance);
        ini->WriteFloat(section, "wp_alt_distance", WPAltDistance);
        ini->WriteInteger(section, "wp_alt_seconds", WPAltSeconds);
        ini->WriteInteger(section, "route_lib_f1f2_type", F1F2Type);
    } catch (...) {
        // the remaining keys are not written
    }
}

// ---- log ----------------------------------------------------------------------------------------

void MultiRouteLibrary::Log(std::string_view text) const
{
    if (LogFile.empty()) return;
    try {
        std::error_code ec;
        // The error code overload does not throw for a folder that cannot be made; opening the
        // file then fails and the line is dropped.
        fs::create_directories(fs::path(LogFile).parent_path(), ec);
        // Opened and closed for each line, so no handle is held between calls and TruncLog can
        // replace the file. Binary mode keeps the line end a single "\n".
        std::ofstream out(LogFile, std::ios::binary | std::ios::app);
        if (!out) return;
        out << win::LogStampNow() << ' ' << text << '\n';
    } catch (...) {
        // a lost log line is not reported
    }
}

// Returns true also when there is nothing to cut: logging off, no file yet, or a file below the
// threshold.
bool MultiRouteLibrary::TruncLog()
{
    if (LogFile.empty()) return true;
    try {
        std::error_code ec;
        if (!fs::exists(LogFile, ec)) return true;
        std::vector<std::string> lines;
        {
            // The inner block closes the reader before the same file is rewritten below.
            std::ifstream in(LogFile, std::ios::binary);
            if (!in) {
                Log("Mrl TruncLog load log error:  cannot open " + LogFile);
                return false;
            }
            for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
        }
        if (lines.size() < static_cast<std::size_t>(kTruncThreshold)) return true;
        std::string kept;
        for (std::size_t i = lines.size() - kTruncKeep; i < lines.size(); ++i) kept += lines[i] + "\n";
        if (const win::WriteResult result = win::AtomicWriteFile(LogFile, kept); !result) {
            Log("Mrl TruncLog save log error: " + result.error);
            return false;
        }
        // Appended after the rewrite, so the file then holds 501 lines.
        Log("Log file shortened to " + std::to_string(kTruncKeep) + " lines");
        return true;
    } catch (const std::exception& e) {
        Log("Mrl TruncLog exception: " + ErrorText(e));
        return false;
    }
}

// ---- scan ---------------------------------------------------------------------------------------

void MultiRouteLibrary::RouteFolderScanner(const std::string& folderPath)
{
    // Makes is_directory report a missing or unreadable path as false instead of throwing.
    std::error_code ec;
    if (folderPath.empty() || folderPath.back() != '/' || !fs::is_directory(folderPath, ec)) return;
    try {
        RouteFolder folder;
        folder.Path = folderPath;
        // The root keeps an empty Name. For "/r/North Sea/" the slash is cut off first, since
        // rfind would otherwise find the closing one and leave an empty name.
        if (folderPath != RootFolder) {
            const std::string trimmed = folderPath.substr(0, folderPath.size() - 1);
            folder.Name = trimmed.substr(trimmed.rfind('/') + 1);
        }
        // rfind with position 0 tests only for a prefix. Below the root, "North Sea/alt/" remains,
        // and the loop turns each "/" into ", ".
        std::string relative = folderPath.rfind(RootFolder, 0) == 0 ? folderPath.substr(RootFolder.size()) : "";
        std::string tagText;
        for (char c : relative) tagText += c == '/' ? std::string(", ") : std::string(1, c);
        folder.TagText = TextTags(tagText).Text;
        folder.IsAltFolder = Lower(folder.Name) == AltKeyword;

        // Entries in name order (the order the original file system lists them in).
        std::vector<fs::directory_entry> entries;
        for (const auto& entry : fs::directory_iterator(folderPath)) entries.push_back(entry);
        // Directory iteration has no defined order. The byte order set here ("B.rtz" before
        // "a.rtz") becomes the order of RouteFolder::Files, and with it the order in which
        // UpdateAlternatives lists alternatives.
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.path().filename().string() < b.path().filename().string(); });

        for (const auto& entry : entries) {
            const std::string name = entry.path().filename().string();
            const std::string full = folderPath + name;
            // A linked folder is not followed: a link back up the tree would never end the scan.
            if (entry.is_directory() && !entry.is_symlink()) {
                // Sub-folders are entered before this folder is stored, so a parent is not yet in
                // Folders while its children are scanned.
                RouteFolderScanner(full + "/");
                continue;
            }
            if (!entry.is_regular_file()) continue;
            // Lower-cased so that ".RTZ" is accepted as well.
            const std::string ext = Lower(entry.path().extension().string());
            if (ext != ".rtz" && ext != ".rtzp" && ext != ".lst") continue;
            RouteFile& file = Files[full];
            // Only the scan data is set below; Route stays empty and Loaded false until
            // LoadRoutes.
            file = RouteFile{};
            file.FileName = name;
            file.FolderPath = folderPath;
            file.FileTime = LocalFileTime(entry);
            file.IsAlternative = folder.IsAltFolder;
            folder.Files.push_back(full);
        }
        // A folder without route files of its own gets no entry, even if its sub-folders have
        // some. The key is read before the move assignment empties the record.
        if (!folder.Files.empty()) Folders[folder.Path] = std::move(folder);
    } catch (const std::exception& e) {
        Log("RouteFolderScanner exception: " + ErrorText(e));
    } catch (...) {
        Log("RouteFolderScanner unknown exception");
    }
}

// Drops all loaded routes as well, so LoadRoutes has to run again afterwards.
void MultiRouteLibrary::ScanRouteFolder()
{
    try {
        Files.clear();
        Folders.clear();
        // A folder named without its closing separator lists nothing; the officer is told in
        // the program's log, since the library then stays empty.
        if (!RootFolder.empty() && RootFolder.back() != '/')
            win::LogError("MultiRouteLibrary::ScanRouteFolder",
                          "the route library folder '" + RootFolder + "' does not end with a separator: no routes are listed");
        RouteFolderScanner(RootFolder);
        // Links alternatives folders to their parents only now, when both are sure to be in the
        // map. "/r/North/alt/" is trimmed to "/r/North/alt" and cut after the last "/" to give the
        // key "/r/North/". If "ALT" and "alt" both exist there, "alt" comes later in byte order
        // and wins.
        for (const auto& [path, folder] : Folders) {
            if (!folder.IsAltFolder) continue;
            const std::string trimmed = path.substr(0, path.size() - 1);
            const std::string parent = trimmed.substr(0, trimmed.rfind('/') + 1);
            if (auto it = Folders.find(parent); it != Folders.end()) it->second.AltFolderPath = path;
        }
    } catch (const std::exception& e) {
        Log("ScanRouteFolder exception: " + ErrorText(e));
    } catch (...) {
        Log("ScanRouteFolder unknown exception");
    }
}

// ---- load ---------------------------------------------------------------------------------------

void MultiRouteLibrary::LoadRoutes()
{
    // Current is a copy of a library record, so it is reset before those records are filled anew.
    ResetCurrent();  // the cycle members stay
    if (Files.empty()) return;

    try {
        RTZManager& rtz = TheRTZManager();
        RouteLSTManager& lst = TheRouteLSTManager();
        for (auto& [key, file] : Files) {
            const std::string ext = Lower(fs::path(file.FileName).extension().string());
            // Empties the route because a reader may have filled part of it before failing. It
            // does not set Loaded, so a freshly scanned file is skipped after the branches and
            // keeps only its error text.
            auto fail = [&](std::string_view reader, const std::string& error) {
                file.Route = core::R_typ{};
                file.LoadError = error;
                Log("Loading '" + file.FileName + "' failed. " + std::string(reader) + " error:" + error);
            };
            if (ext == ".rtz" || ext == ".rtzp") {
                // A new document for each file, so nothing carries over from the one before.
                RtzDocument holder;
                if (!rtz.LoadRTZ(key, &holder)) fail("LoadRTZ", rtz.LastError);
                else if (!rtz.RTZtoRTYP(&file.Route, &holder)) fail("RTZtoRTYP", rtz.LastError);
                else file.Loaded = true;
            } else if (ext == ".lst") {
                if (!lst.LoadLST(key, &file.Route)) fail("LoadLST", lst.LastError);
                else file.Loaded = true;
            }
            if (!file.Loaded) continue;
            file.Route.alternatives = key;  // the library link
            file.Route.routeId = core::kRouteIdSkipsBearingTest;

            if (auto folder = Folders.find(file.FolderPath); folder != Folders.end()) {
                // Adds the folder names below the root to the route's own tags: a route in "North
                // Sea/alt/" also gets "North Sea" and "alt".
                const TextTags folderTags(folder->second.TagText);
                TextTags routeTags(file.Route.routeTags);
                for (const std::string& tag : folderTags.Tags) routeTags.AddTag(tag);
                file.Route.routeTags = routeTags.Text;
            }
            double length = 0;
            // Keeps the loop inside the waypoint array whatever count the file gave. Four
            // waypoints give three legs; with 0 or 1 the loop does not run and the length is 0.
            const int count = std::clamp(file.Route.count, 0, core::kRouteMaxWaypoints);
            for (int i = 1; i < count; ++i) {
                // The positions are passed longitude first, as GeoPoint is filled elsewhere in the
                // library.
                const core::WP_typ& a = file.Route.waypoints[i - 1];
                const core::WP_typ& b = file.Route.waypoints[i];
                length += RouteLibraryDistanceNm({a.lon, a.lat}, {b.lon, b.lat});
            }
            // Summed in double and narrowed once, so rounding does not build up over many legs.
            file.LengthNm = static_cast<float>(length);
        }
    } catch (const std::exception& e) {
        Log("LoadRoutes exception: " + ErrorText(e));
    } catch (...) {
        Log("LoadRoutes unknown exception");
    }
}

}  // namespace korvan::routefiles
