/*
 * Finds volumes that came or went by comparing two readings of the mount table. Poll reads the
 * table, MountPointsOf reduces it to a set of paths, and the differences in both directions are
 * matched with the drive roots and service folders. The last reading is the state kept between
 * polls, so one VolumeWatch has to live on from poll to poll.
 */
#include "mainwindow/messages/VolumeWatch.h"

#include <fstream>
#include <sstream>

#include "platform/win/PlatformIni.h"

namespace korvan::mainwindow {

namespace {

constexpr int kMountPointField = 5;  // 1-based, in /proc/<pid>/mountinfo
constexpr int kDriveLetters = 26;

// A mount table field with its octal escapes ("\040" blank, "\011" tab, "\134" backslash).
std::string Unescaped(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](size_t at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
        // An escape needs three octal digits: "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank. A
        // backslash without them is kept as it stands.
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            out += char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// `path` is `root` or lies under it.
bool AtOrUnder(const std::filesystem::path& path, const std::filesystem::path& root)
{
    // The comparison goes by whole path parts, so "/media/stick2" is not under "/media/stick". It
    // works on the text alone and so also for a mount that has already gone.
    const std::filesystem::path p = path.lexically_normal(), r = root.lexically_normal();
    auto pi = p.begin();
    for (auto ri = r.begin(); ri != r.end(); ++ri, ++pi) {
        if (ri->empty()) continue;  // the trailing separator of "/media/stick/"
        if (pi == p.end() || *pi != *ri) return false;
    }
    return true;
}

}  // namespace

std::set<std::filesystem::path> MountPointsOf(const std::string& mountTable)
{
    std::set<std::filesystem::path> points;
    std::istringstream lines(mountTable);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string field;
        // A line with fewer than five fields adds nothing.
        for (int i = 0; i < kMountPointField && fields >> field; ++i)
            if (i == kMountPointField - 1) points.insert(Unescaped(field));
    }
    return points;
}

VolumeWatch::VolumeWatch(std::filesystem::path mountTable, std::map<char, std::filesystem::path> drives,
                         std::vector<std::filesystem::path> serviceRoots)
    : mountTable_(std::move(mountTable)), drives_(std::move(drives)), serviceRoots_(std::move(serviceRoots))
{
}

bool VolumeWatch::serviceRootUnder(const std::set<std::filesystem::path>& mountPoints) const
{
    for (const std::filesystem::path& root : serviceRoots_)
        for (const std::filesystem::path& point : mountPoints)
            if (!root.empty() && AtOrUnder(root, point)) return true;
    return false;
}

uint32_t VolumeWatch::unitsUnder(const std::set<std::filesystem::path>& mountPoints) const
{
    uint32_t units = 0;
    for (const auto& [letter, root] : drives_) {
        const int bit = letter - 'A';
        // Drive 'E' gives bit 4; a key outside 'A' to 'Z', such as 'e' with 36, is skipped, since
        // its shift would not name a drive in the mask.
        if (bit < 0 || bit >= kDriveLetters || root.empty()) continue;
        for (const std::filesystem::path& point : mountPoints)
            if (AtOrUnder(root, point)) units |= 1u << bit;
    }
    return units;
}

VolumeChanges VolumeWatch::Poll()
{
    std::ifstream in(mountTable_);
    // The last reading stays, so the next readable table is compared with it and no change is
    // lost.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    std::set<std::filesystem::path> now = MountPointsOf(text.str());
    VolumeChanges changes;
    // Without an earlier reading, every volume mounted before the start would count as arrived.
    if (last_) {
        std::set<std::filesystem::path> came, went;
        for (const auto& p : now)
            if (!last_->contains(p)) came.insert(p);
        for (const auto& p : *last_)
            if (!now.contains(p)) went.insert(p);
        // A volume that leaves and returns to the same mount point between two polls shows no
        // difference here.
        changes.arrivedUnits = unitsUnder(came);
        changes.arrived = changes.arrivedUnits != 0 || serviceRootUnder(came);
        changes.removedUnits = unitsUnder(went);
        changes.removed = changes.removedUnits != 0 || serviceRootUnder(went);
    }
    last_ = std::move(now);
    return changes;
}

VolumeWatch SystemVolumeWatch()
{
    win::PlatformSettings settings = win::LoadPlatformSettings();
    return VolumeWatch(kSystemMountTable, std::move(settings.drives), std::move(settings.serviceDriveRoots));
}

}  // namespace korvan::mainwindow
