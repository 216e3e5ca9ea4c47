#pragma once
// The stand-in report generator under both generators' names in a folder of its own beside the
// test's program folder, and the file that tells it what to do (see peers/StubReportGenerator.cpp).

#include <filesystem>
#include <string>

#include "reports/jobs/ReportJobManager.h"
#include "tests/TestSupport.h"

namespace korvan::reports::test {

struct StubGenerators {
    StubGenerators()
    {
        std::filesystem::create_directories(programs);
        for (const char* name : {"Repolin", "SrnReportRoute"})
            std::filesystem::create_symlink(REPORT_STUB_GENERATOR, programs / name);
    }
    ~StubGenerators()
    {
        std::error_code ec;
        std::filesystem::remove_all(programs, ec);
    }
    StubGenerators(const StubGenerators&) = delete;
    StubGenerators& operator=(const StubGenerators&) = delete;

    void Mode(const std::string& text) const { home.write("stub_mode.txt", text); }

    korvan::test::TempProgramFolder home;
    std::filesystem::path programs = home.path().parent_path() / (home.path().filename().string() + "-programs");
    ReportPlaces places{programs, home.path()};
};

}  // namespace korvan::reports::test
