#pragma once
// The names of this computer's graphics controllers, as the calibration profiles name the
// graphics card they were made for.
//
// The machine's setting [Outside] VideoControllers of Platform.ini chooses where the names
// come from: "on" (default) the display controllers on the PCI bus (sysfs), named from the
// PCI id list when it is installed, else "PCI display controller vvvv:dddd"; "off" none; any
// other text a file of names, one a line (for machines whose card the bus does not show, and
// for tests).

#include <string>
#include <vector>

namespace korvan::tintwerk {

// Appends the names (untrimmed, duplicates kept; a "Matrox MP-PCIe-2364" is listed as "Matrox
// Parhelia LX"). True when the query ran to its end and the list holds at least one name;
// false when no list is given or the source cannot be read.
bool QueryVideoProcessors(std::vector<std::string>* names);

}  // namespace korvan::tintwerk
