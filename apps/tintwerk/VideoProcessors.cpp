/*
 * Gathers graphics controller names from the PCI bus or from a text file, as a platform setting
 * chooses. The bus path walks the sysfs device folders, keeps the display controllers and looks
 * their ids up in the installed id lists, with a name made of the ids as fallback. Both paths fill
 * a local list first, so the renaming and the dropping of empty names apply to either source
 * before anything reaches the caller's list.
 */
#include "apps/tintwerk/VideoProcessors.h"

#include "apps/tintwerk/ProfileText.h"
#include "platform/win/Paths.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/Trace.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace korvan::tintwerk {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPciDevices = "/sys/bus/pci/devices";
constexpr const char* kPciDisplayClassPrefix = "0x03";  // base class 03: display controller
constexpr const char* kPciIdLists[] = {"/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids"};

std::string ReadFirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    // A file that cannot be read leaves the line empty; for "class" that means the device is
    // skipped.
    std::getline(in, line);
    return Trim(line);
}

// "0x10de" -> "10de".
std::string HexId(const std::string& sysfsValue) {
    // The id lists write their ids without the prefix, so it must go before the lookup.
    return sysfsValue.rfind("0x", 0) == 0 ? sysfsValue.substr(2) : sysfsValue;
}

// "<vendor> <device>" from the PCI id list, when it is installed and knows the device.
std::optional<std::string> PciName(const std::string& vendor, const std::string& device) {
    for (const char* list : kPciIdLists) {
        std::ifstream in(list);
        if (!in) continue;
        std::string line;
        std::string vendorName;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            // Vendors start at the margin, their devices after one tab, subsystems after two; the
            // last are passed over.
            if (line[0] != '\t') {
                if (!vendorName.empty()) break;  // the vendor's devices are over
                if (line.rfind(vendor + "  ", 0) == 0) vendorName = line.substr(vendor.size() + 2);
            } else if (!vendorName.empty() && line.size() > 1 && line[1] != '\t' &&
                       line.rfind("\t" + device + "  ", 0) == 0) {
                // Cuts the tab, the id and two blanks: 7 characters for a four-digit id.
                return vendorName + " " + line.substr(device.size() + 3);
            }
        }
    }
    return std::nullopt;
}

bool ReadPciControllers(std::vector<std::string>& out) {
    std::error_code ec;
    if (!fs::is_directory(kPciDevices, ec)) return true;  // no PCI bus shown: no controllers
    for (const auto& entry : fs::directory_iterator(kPciDevices, ec)) {
        if (ReadFirstLine(entry.path() / "class").rfind(kPciDisplayClassPrefix, 0) != 0) continue;
        const std::string vendor = HexId(ReadFirstLine(entry.path() / "vendor"));
        const std::string device = HexId(ReadFirstLine(entry.path() / "device"));
        out.push_back(PciName(vendor, device).value_or("PCI display controller " + vendor + ":" + device));
    }
    // If the folder cannot be opened, the loop runs zero times and ec turns the result to false.
    return !ec;
}

bool ReadNameFile(const fs::path& file, std::vector<std::string>& out) {
    std::ifstream in(file);
    if (!in) {
        win::LogError("QueryVideoProcessors", "cannot read " + file.string());
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return true;
}

}  // namespace

bool QueryVideoProcessors(std::vector<std::string>* names) {
    if (names == nullptr) return false;
    const win::PlatformSettings platform = win::LoadPlatformSettings();
    const std::string source = platform.Outside("VideoControllers", "on");
    std::vector<std::string> found;
    bool ran = true;
    if (source == "on") {
        ran = ReadPciControllers(found);
    } else if (source != "off") {
        const fs::path file = fs::path(source).is_absolute() ? fs::path(source) : win::ProgramPath(source);
        ran = ReadNameFile(file, found);
    }
    for (std::string& name : found) {
        // The whole name is replaced, with any text around the match.
        if (ContainsNoCase(name, "Matrox MP-PCIe-2364")) name = "Matrox Parhelia LX";
        if (!name.empty()) names->push_back(name);
    }
    // Names the caller had in the list before the call count here too.
    return ran && !names->empty();
}

}  // namespace korvan::tintwerk
