// Settings backup archives changed byte by byte, cut, stitched and made of random entries,
// restored as Setup restores a chosen archive (run under the sanitizers in CI;
// KORVAN_FUZZ_SCALE runs longer): nothing throws, nothing reads outside its buffers, a refusal
// says why, and nothing is written outside the program folder or under a name no backup holds.

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "apps/setup/backup/SettingsBackup.h"
#include "platform/win/PlatformIni.h"
#include "tests/FuzzInputs.h"
#include "tests/RawZip.h"
#include "tests/TestSupport.h"

namespace korvan::setup {
namespace {

namespace fs = std::filesystem;

// Every file below `folder`, by its path relative to it.
std::set<std::string> FilesBelow(const fs::path& folder)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory()) files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

TEST(SettingsArchiveFuzz, ChangedArchivesRestoreWholeOrNothingAndOnlyIntoTheProgramFolder)
{
    test::TempProgramFolder home;
    const fs::path program = home / "prog";
    fs::create_directories(program / "Color");
    home.write("d/sorna.xxx", "");
    for (const char* name : {"dta4.res", "Dta42.res", "nmea24.res", "conf.res", "SrnConn.exe", "Color/s52-day.pal",
                             "Color/Monitor.cfg"})
        home.write(fs::path("prog") / name, std::string("bytes of ") + name);
    home.write("prog/Brisline.ini", "[Setup]\nx=1\n[Transfer]\nuser=station\n");
    home.write("prog/Network.ini", "[RTZ]\nrtz_transfer_enabled=1\n");
    win::PlatformSettings platform;
    platform.drives['D'] = home / "d";
    const BackupResult backup = WriteSettingsBackup(program, "12345", platform);
    ASSERT_TRUE(backup.written) << backup.error;

    std::vector<std::string> seeds = {test::readFile(backup.archive)};
    const fs::path raw = home / "raw.tsz";
    ASSERT_TRUE(test::MakeRawZip(raw, {{"Brisline.ini", "[Setup]\nx=2\n", false, 0}, {"conf.res", "c", false, 0},
                                       {"s52-day.pal", std::string(3000, 'p'), false, 9}}));
    seeds.push_back(test::readFile(raw));

    const auto lower = [](std::string name) {
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        return name;
    };
    std::set<std::string> names;  // what a backup may hold, by name in any case: these, and any ini file
    for (const fs::path& file : BackupFiles(program)) names.insert(lower(file.filename().string()));
    const auto held = [&](const std::string& name) {
        return names.count(lower(name)) > 0 || (name.size() > 4 && lower(name).ends_with(".ini"));
    };
    const fs::path archive = home / "fuzzed.tsz";
    std::mt19937 rng(1229);
    for (int round = 0, rounds = test::fuzzRounds(400); round < rounds; ++round) {
        SCOPED_TRACE(round);
        const std::set<std::string> outside = FilesBelow(home / "d");
        home.write("fuzzed.tsz", test::MutatedBytes(seeds[rng() % seeds.size()], rng, seeds));
        RestoreResult r;
        EXPECT_NO_THROW(r = RestoreSettingsBackup(program, archive, [&](const auto&) { return rng() % 2 == 0; }));
        if (!r.restored) {
            EXPECT_FALSE(r.message.empty());
        }
        for (const std::string& file : r.files) {
            EXPECT_TRUE(held(fs::path(file).filename().string())) << file;
        }
        EXPECT_EQ(FilesBelow(home / "d"), outside);
        for (const std::string& file : FilesBelow(program)) {
            const std::string name = fs::path(file).filename().string();
            EXPECT_TRUE(held(name) || name == "HattelandDisplayType.txt" || file.starts_with("Temp")) << file;
        }
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace korvan::setup
