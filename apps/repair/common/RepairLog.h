#pragma once
// data_repair.log in the program folder: the log of both repair programs, one line a line
// ended by CR LF, on disk after every added line: the first line a log object adds (and the
// first after Reload) rewrites the file whole, the others are appended. A timed line starts with the local
// date and time in the system's short formats, then the writer's mark (": " for the wizard,
// " <HELPER>: " for the rebuild program), then the text.

#include <filesystem>
#include <string>
#include <vector>

namespace korvan::repair {

inline constexpr const char* kRepairLogName = "data_repair.log";
inline constexpr const char* kWizardMark = ": ";
inline constexpr const char* kHelperMark = " <HELPER>: ";

class RepairLog {
public:
    RepairLog(std::filesystem::path programFolder, std::string timedMark);

    // Adds a line and writes the file; a file that cannot be written is reported to the
    // caller by an exception (it is the operator's record of what was repaired).
    void AddLine(const std::string& text, bool timed);
    // The lines as the file holds them now (another program may have added some).
    void Reload();
    const std::vector<std::string>& Lines() const { return lines_; }
    std::vector<std::string>& Lines() { return lines_; }
    void Write() const;
    std::filesystem::path File() const;

private:
    std::filesystem::path folder_;
    std::string mark_;
    std::vector<std::string> lines_;
    bool rewritten_ = false;  // the file holds exactly lines_
};

// "<short date> <short time>" of now, in the system's formats.
std::string TimeStamp();

}  // namespace korvan::repair
