/*
 * Writes the program folder's settings files to a zip archive on the drive that carries the
 * service marker, and puts such an archive back. WriteSettingsBackup looks for the drive, tests
 * that its marker is writable and zips what BackupFiles collects. RestoreSettingsBackup unpacks
 * into the Temp folder, checks every name before it moves the first file, drops what must not come
 * back, asks about programs and then moves the rest into place. Both directions rest on the same
 * name tables: a file that is zipped but that BackupHoldsName does not know would make the restore
 * refuse the whole archive.
 */
#include "apps/setup/backup/SettingsBackup.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

#include "platform/win/Paths.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/Zip.h"

namespace korvan::setup {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 4> kResFiles = {"Dta4.res", "Dta42.res", "nmea24.res", "conf.res"};
constexpr std::array<const char*, 3> kPrograms = {"Velmokv1.exe", "SrnConn.exe", "SrnConning.exe"};
// Holds one name more than kColourSet: the display type is written to the backup and accepted by
// the name check, but kNotRestored drops it during the restore.
constexpr std::array<const char*, 5> kColourFiles = {"s52-day.pal", "s52-dusk.pal", "s52-night.pal", "Monitor.cfg",
                                                     "HattelandDisplayType.txt"};
// The colour files that go back into "Color" together, when all four are there.
constexpr std::array<const char*, 4> kColourSet = {"s52-day.pal", "s52-dusk.pal", "s52-night.pal", "Monitor.cfg"};
// Never restored: the settings block and the connected display's type.
constexpr std::array<const char*, 2> kNotRestored = {"Dta4.res", "HattelandDisplayType.txt"};

std::string Lower(std::string_view s)
{
    std::string out(s);
    // Changes only the ASCII letters A to Z, whatever the locale; all other bytes, such as those
    // of UTF-8 letters, pass unchanged.
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

bool SameName(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

template <std::size_t N>
bool OneOf(std::string_view name, const std::array<const char*, N>& names)
{
    return std::any_of(names.begin(), names.end(), [name](const char* n) { return SameName(name, n); });
}

// The size test comes first because substr would throw on a name shorter than four characters. It
// also demands something before the extension: "a.ini" counts, ".ini" alone does not.
bool IsIni(std::string_view name) { return name.size() > 4 && SameName(name.substr(name.size() - 4), ".ini"); }

// Every name a backup holds.
bool BackupHoldsName(std::string_view name)
{
    return OneOf(name, kResFiles) || OneOf(name, kPrograms) || OneOf(name, kColourFiles) || IsIni(name);
}

// The place of `name` in `folder`: the existing file of that name in any case, else as named.
fs::path PlaceIn(const fs::path& folder, const std::string& name)
{
    // On a case-sensitive file system, restoring "Conf.res" beside an existing "conf.res" would
    // otherwise leave two files.
    if (auto found = win::FindNoCase(folder, name)) return *found;
    return folder / name;
}

// Removes files and symbolic links (the link, not its target) and leaves subfolders alone. Errors
// are ignored, and a folder that does not exist counts as empty.
void EmptyFolder(const fs::path& folder)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) || entry.is_symlink(ec)) fs::remove(entry.path(), ec);
}

bool MoveInto(const fs::path& from, const fs::path& target, std::string* error)
{
    std::error_code ec;
    fs::copy_file(from, target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        *error = "could not write " + target.string() + ": " + ec.message();
        return false;
    }
    // The target is already complete here, so a failed removal does not fail the move; the
    // leftover goes when the next restore empties Temp.
    fs::remove(from, ec);
    return true;
}

// The drives C to G searched for the service marker, with their folders.
std::string NoServiceDriveSentence(const win::PlatformSettings& platform)
{
    std::string searched;
    // Lists only mapped letters: with C and E mapped, the text becomes "C: /mnt/c, E: /mnt/e".
    for (char letter = 'C'; letter <= 'G'; ++letter)
        if (const auto it = platform.drives.find(letter); it != platform.drives.end())
            searched += std::string(searched.empty() ? "" : ", ") + letter + ": " + it->second.string();
    return std::string("no settings backup: no drive of C: to G: holds the service marker ") + kServiceMarker +
           " in its root (" + (searched.empty() ? "none is mapped" : searched) + ")";
}

}  // namespace

std::optional<fs::path> FindServiceDrive(const win::PlatformSettings& platform)
{
    // The lowest letter wins when several drives hold the marker.
    for (char letter = 'C'; letter <= 'G'; ++letter) {
        const auto it = platform.drives.find(letter);
        if (it == platform.drives.end()) continue;
        std::error_code ec;
        // The error code overload makes an unreachable root count as a drive without the marker,
        // so the search goes on instead of throwing.
        if (fs::is_regular_file(it->second / kServiceMarker, ec)) return it->second;
    }
    return std::nullopt;
}

fs::path BackupArchivePath(const fs::path& driveRoot, const std::string& backupId)
{
    return driveRoot / ("T-setup-" + backupId + kBackupExtension);
}

std::vector<fs::path> BackupFiles(const fs::path& programFolder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    const auto add = [&files, &ec](const fs::path& folder, const char* name) {
        if (auto found = win::FindNoCase(folder, name); found && fs::is_regular_file(*found, ec)) files.push_back(*found);
    };
    for (const char* name : kResFiles) add(programFolder, name);
    std::vector<fs::path> inis;
    // Directory order is unspecified, so the ini files are collected apart and sorted; the archive
    // order then stays the same from run to run.
    for (const auto& entry : fs::directory_iterator(programFolder, ec))
        if (entry.is_regular_file(ec) && IsIni(entry.path().filename().string())) inis.push_back(entry.path());
    std::sort(inis.begin(), inis.end());
    files.insert(files.end(), inis.begin(), inis.end());
    for (const char* name : kPrograms) add(programFolder, name);
    if (auto colour = win::FindNoCase(programFolder, "Color"))
        for (const char* name : kColourFiles) add(*colour, name);
    return files;
}

BackupResult WriteSettingsBackup(const fs::path& programFolder, const std::string& backupId,
                                 const win::PlatformSettings& platform)
{
    BackupResult result;
    const auto drive = FindServiceDrive(platform);
    if (!drive) {
        result.notWritten = NoServiceDriveSentence(platform);
        return result;
    }
    // An unwritable marker is reported through notWritten like a missing drive, not through error,
    // which is kept for a zip that failed.
    if (::access((*drive / kServiceMarker).c_str(), W_OK) != 0) {
        result.notWritten = "no settings backup: the service marker " + (*drive / kServiceMarker).string() +
                            " may not be written to";
        return result;
    }
    // Set before zipping, so the caller also knows the intended path when the write fails.
    result.archive = BackupArchivePath(*drive, backupId);
    // The archive is made under a temporary name and renamed: the previous one stays whole
    // when anything fails.
    const win::ZipResult zip = win::ZipFiles(result.archive, BackupFiles(programFolder));
    result.written = zip.ok;
    result.error = zip.error;
    return result;
}

bool HasBackupExtension(const std::string& fileName) { return fileName.find(kBackupExtension) != std::string::npos; }

RestoreResult RestoreSettingsBackup(const fs::path& programFolder, const fs::path& archive,
                                    const ConfirmPrograms& confirmPrograms)
{
    RestoreResult result;
    std::error_code ec;
    const fs::path temp = PlaceIn(programFolder, "Temp");
    fs::create_directories(temp, ec);
    // Leftovers of an earlier run must go before unpacking, or they could be mixed up with the
    // archive's files.
    EmptyFolder(temp);
    // The working copy beside the Temp folder, as earlier versions of Setup left it.
    const fs::path copy = programFolder / (temp.filename().string() + "restorefiles.zip");
    // A read-only copy from an earlier restore could not be overwritten. The call fails when there
    // is no such copy yet, which does no harm: copy_file sets ec anew.
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    fs::copy_file(archive, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        result.message = "The backup could not be copied: " + ec.message();
        return result;
    }
    const win::ZipResult unzip = win::SafeUnzip(copy, temp, kMaxBackupBytes);
    if (!unzip.ok) {
        EmptyFolder(temp);
        result.message = "The backup does not unpack: " + unzip.error;
        return result;
    }
    // A pass of its own ahead of any move, so one unknown name stops the restore while the program
    // folder still has its old files.
    for (const std::string& name : unzip.files) {
        if (!BackupHoldsName(name)) {
            EmptyFolder(temp);
            result.message = "The backup holds a file that no settings backup holds: " + name;
            return result;
        }
    }
    std::vector<std::string> names;
    std::vector<std::string> programs;
    for (const std::string& name : unzip.files) {
        if (OneOf(name, kNotRestored)) {
            fs::remove(temp / name, ec);
        } else {
            names.push_back(name);
            if (OneOf(name, kPrograms)) programs.push_back(name);
        }
    }
    // An empty callback counts as a refusal. The question is asked only when the archive holds a
    // program, and a refusal drops the programs while the other files are still restored.
    if (!programs.empty() && !(confirmPrograms && confirmPrograms(programs))) {
        for (const std::string& p : programs) {
            fs::remove(temp / p, ec);
            // Each entry of programs was copied from names with the same spelling, so find cannot
            // return end(), which erase does not accept.
            names.erase(std::find(names.begin(), names.end(), p));
        }
    }
    // All or nothing: with three palettes but no Monitor.cfg, colourSet is false and those
    // palettes go to the program folder itself, not to "Color".
    const bool colourSet = std::all_of(kColourSet.begin(), kColourSet.end(), [&names](const char* c) {
        return std::any_of(names.begin(), names.end(), [c](const std::string& n) { return SameName(n, c); });
    });
    const fs::path colour = PlaceIn(programFolder, "Color");
    if (colourSet) fs::create_directories(colour, ec);
    for (const std::string& name : names) {
        const bool intoColour = colourSet && OneOf(name, kColourSet);
        std::string error;
        if (!MoveInto(temp / name, PlaceIn(intoColour ? colour : programFolder, name), &error)) {
            result.message = error;
            return result;
        }
        // Added only after the move succeeded, so the list holds just the names that are in place.
        result.files.push_back(name);
    }
    result.restored = true;
    return result;
}

}  // namespace korvan::setup
