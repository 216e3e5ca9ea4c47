#pragma once
// Tests on Debian's harmonics file (package xtide-data): the file read once for all tests of a
// suite, and each test skipped where it is not installed.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "outside/tideserver/TcdFile.h"

namespace korvan::tideserver::test {

class XtideFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        if (std::filesystem::exists(kXtideDataFile)) database_ = LoadTcdFile(kXtideDataFile, error);
    }
    void SetUp() override
    {
        if (!database_) GTEST_SKIP() << kXtideDataFile << " is not installed (package xtide-data)";
    }
    static inline std::shared_ptr<const TideDatabase> database_;
};

}  // namespace korvan::tideserver::test
