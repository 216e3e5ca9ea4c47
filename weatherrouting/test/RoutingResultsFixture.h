#pragma once
// A program folder whose Routing folder holds the fixture results "REQ-FULL" (an optimised
// route of four waypoints) and "REQ-EVAL" (an evaluated route of three), and a manager.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "routingformats/test/SWRoutingFixtures.h"
#include "tests/TestSupport.h"
#include "weatherrouting/SWRoutingManager.h"

namespace korvan::weatherrouting::test {

using namespace routingformats::SWRouting::test;

// 2024-03-05T00:00:00 as a date-time.
inline constexpr double kMarch5 = 45356.0;
inline constexpr double kHour = 1.0 / 24;

class RoutingResultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        full = home.write("Routing/REQ-FULL.rsp", FullResponse());
        home.write("Routing/REQ-FULL.prc", FullRequest());
        evaluated = home.write("Routing/REQ-EVAL.rsp", EvaluatedResponse());
        home.write("Routing/REQ-EVAL.prc", EvaluatedRequest());
    }
    void LoadBoth()
    {
        ASSERT_TRUE(manager.LoadResponseFile(full, 1)) << manager.GetLastError();
        ASSERT_TRUE(manager.LoadResponseFile(evaluated, 2)) << manager.GetLastError();
    }

    korvan::test::TempProgramFolder home;
    std::filesystem::path full, evaluated;
    SWRoutingManager manager;
};

}  // namespace korvan::weatherrouting::test
