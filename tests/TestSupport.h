#pragma once
// Fixtures shared by every test executable.

#include <filesystem>
#include <string>
#include <vector>

namespace korvan::test {

// A fresh program folder under the system's temporary folder. While it lives, KORVAN_HOME
// names it, so every program-folder lookup of the code under test lands here, and the user's
// own data and cache folders (XDG_DATA_HOME, XDG_CACHE_HOME) are fresh ones beside it, so that
// what a program keeps for its user (the C: drive without a mapping) is the test's alone. Both
// are removed again when the object goes (unless KORVAN_KEEP_TEST_FOLDERS is set, for
// debugging).
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& rel) const { return path_ / rel; }

    // Writes a file (creating its folders) with the given bytes; returns its full path.
    std::filesystem::path write(const std::filesystem::path& rel, const std::string& bytes) const;

private:
    struct SavedVariable {
        const char* name;
        bool had = false;
        std::string value;
    };
    void Set(const char* name, const std::filesystem::path& value);

    std::filesystem::path path_;
    std::filesystem::path userFolders_;  // beside path_: data/ and cache/
    std::vector<SavedVariable> saved_;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);

// The folder of real outside data (KORVAN_SHARED_DATA), or empty when it is not set or missing.
std::filesystem::path sharedDataRoot();

// The rounds of a fuzz loop: `rounds` (what CI runs in seconds) times KORVAN_FUZZ_SCALE when
// that is set to a whole number above 1, for longer runs by hand.
int fuzzRounds(int rounds);

}  // namespace korvan::test

namespace korvan::test {
// The full path of a file or folder of the shared outside data, or empty when missing.
std::filesystem::path sharedDataFile(const std::filesystem::path& rel);
// The skip message for a missing shared data file.
std::string sharedDataMissing(const std::filesystem::path& rel);
}  // namespace korvan::test

// Declares `var` as the path of a shared outside data file, or skips the current test with a
// message when KORVAN_SHARED_DATA is not set or the file is missing:
//   KORVAN_SHARED_DATA_OR_SKIP(log, "nmea-ais/gpsd/sample.aivdm");
#define KORVAN_SHARED_DATA_OR_SKIP(var, rel)                                  \
    const std::filesystem::path var = ::korvan::test::sharedDataFile(rel);    \
    if (var.empty()) GTEST_SKIP() << ::korvan::test::sharedDataMissing(rel)
