/*
 * Turns a volume's unit mask into drive text and moves a path to another drive.
 */
#include "mainwindow/messages/VolumeArrival.h"

#include <cctype>

namespace korvan::mainwindow {

namespace {
constexpr int kDriveLetters = 26;
}

std::string VolumeDriveText(uint32_t unitMask)
{
    // The lowest bit wins: mask 0x90 has bits 4 and 7 set and gives "E:".
    for (int bit = 0; bit < kDriveLetters; ++bit)
        if (unitMask & (1u << bit)) return std::string{char('A' + bit), ':'};
    return {};
}

std::string RetargetToDrive(const std::string& path, const std::string& drive)
{
    const bool hasDrive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    if (!hasDrive || drive.empty()) return path;
    const std::string old = path.substr(0, 2);
    std::string out;
    // With "H:", the list "E:\a;E:\b" becomes "H:\a;H:\b"; the match is case-sensitive, and
    // replaced text is not scanned again.
    for (size_t at = 0; at < path.size();) {
        if (path.compare(at, old.size(), old) == 0) {
            out += drive;
            at += old.size();
        } else {
            out += path[at++];
        }
    }
    return out;
}

}  // namespace korvan::mainwindow
