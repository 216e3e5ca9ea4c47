#pragma once
// What the chart database status export needs of the program: where the report goes and the
// main window's height, by which its progress window stands.

#include <filesystem>

namespace korvan::navtools {

class ProgramForDbExport {
public:
    virtual ~ProgramForDbExport() = default;
    // The program folder's Data\DBstatus.dix.
    virtual std::filesystem::path StatusFile() const = 0;
    // Pixels, frame included.
    virtual int MainWindowHeight() const = 0;
};

}  // namespace korvan::navtools
