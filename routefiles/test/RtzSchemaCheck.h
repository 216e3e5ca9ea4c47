#pragma once
// Test support: xmllint's verdict on an RTZ file against the RTZ 1.0 schema in the shared data.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/win/Process.h"

namespace korvan::test {

// The path of the RTZ 1.0 schema below the shared data folder.
inline constexpr const char* kRtz10Schema = "rtz/schemas/RTZ Schema version 1_0.xsd";

// Expects `file` to validate against `schema` (xmllint exits 0).
inline void ExpectSchemaValid(const std::filesystem::path& schema, const std::filesystem::path& file)
{
    std::string error;
    auto process = win::Process::Start("xmllint", {"--noout", "--schema", schema.string(), file.string()}, {}, &error);
    ASSERT_TRUE(process) << "xmllint: " << error;
    ASSERT_TRUE(process->Wait(std::chrono::seconds(60)));
    EXPECT_EQ(process->ExitCode(), 0) << file;
}

}  // namespace korvan::test
