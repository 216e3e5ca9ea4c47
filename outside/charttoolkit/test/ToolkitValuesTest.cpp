/*
 * Checks the toolkit's plain values: texts from the configuration file, the root folders named
 * there, the split of a time into its fields, and the root catalogue of a database folder. The
 * tests that touch files first make a temporary program folder, since the functions under test
 * look there, and that folder must live until the last check. Results are compared with fixed
 * values, and missing or unfit input must give the fallback, an empty optional or an error code.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "outside/charttoolkit/RootCatalogFile.h"
#include "outside/charttoolkit/SdkTime.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "outside/charttoolkit/ToolkitFolders.h"
#include "platform/win/Paths.h"
#include "tests/TestSupport.h"

using namespace sdk;

TEST(ToolkitConfig, ReadsTextsFromTheConfigurationStore)
{
    korvan::test::TempProgramFolder folder;
    // No file exists yet, so the fallback is given; the file written next is seen without any
    // reload.
    EXPECT_EQ(GetConfigString(std::nullopt, "global/version/sdk_version", "none"), "none");
    folder.write("charttoolkit/default.ini", "[global/version]\nsdk_version=1.5.3\nempty=\n");
    EXPECT_EQ(GetConfigString(std::nullopt, "global/version/sdk_version", "none"), "1.5.3");
    // A key that is present but empty gives its empty text; the fallback is for a missing key,
    // section or other store.
    EXPECT_EQ(GetConfigString(std::nullopt, "global/version/empty", "none"), "");
    EXPECT_EQ(GetConfigString(std::nullopt, "global/version/missing", "none"), "none");
    EXPECT_EQ(GetConfigString(std::string("other"), "global/version/sdk_version", "none"), "none");

    EXPECT_EQ(GetAnyValue<std::string>({SDKAny::kNull, std::nullopt}), "");
    EXPECT_EQ(GetAnyValue<std::string>({SDKAny::kString, std::nullopt}), "");
    // Each UTF-16 unit keeps its low byte only: U+0142 becomes 0x42, U+00E9 becomes 0xE9.
    EXPECT_EQ(GetAnyValue<std::string>({SDKAny::kString, std::u16string{u'\u0142', u'\u00e9'}}), "\x42\xe9");
    // Null and a string without text both read as "", but another type throws.
    EXPECT_THROW(GetAnyValue<std::string>({SDKAny::kInt32, std::nullopt}), std::runtime_error);
}

TEST(ToolkitConfig, WrittenConfigurationNamesAbsoluteRootsInTheProgramFolder)
{
    korvan::test::TempProgramFolder folder;
    // Before the configuration is written there is no root at all, not a default one.
    EXPECT_FALSE(GeodatabaseRoot());
    WriteToolkitConfiguration(korvan::win::ProgramFolder());
    EXPECT_EQ(GetConfigString(std::nullopt, kVersionKey, ""), "1.5.4");
    EXPECT_FALSE(GetConfigString(std::nullopt, kConverterKey, "").empty());
    EXPECT_EQ(GeodatabaseRoot(), korvan::win::ProgramFolder() / "geodatabase");
    EXPECT_EQ(EncStorageRoot(), korvan::win::ProgramFolder() / "enc_storage");

    // Empty and relative roots are no roots.
    folder.write("charttoolkit/default.ini", "[geodatabase]\nroot_path=\n[enc_storage]\nroot_path=enc\n");
    EXPECT_FALSE(GeodatabaseRoot());
    EXPECT_FALSE(EncStorageRoot());
}

TEST(SdkTime, ConvertsMillisecondsSince1970IntoTheTimeRecord)
{
    using namespace std::chrono;
    // Subtracting sys_days{}, which is 1970-01-01, leaves a plain count of milliseconds.
    const SDKTime time = duration_cast<milliseconds>(sys_days{2024y / March / 1} + 13h + 5min + 9s + 250ms - sys_days{})
                             .count();
    SDKTimeStruct record;
    ASSERT_EQ(SDKTimeToSDKTimeStruct(time, &record), SDK_OK);
    EXPECT_EQ(record.year, 2024);
    EXPECT_EQ(record.month, 3);
    EXPECT_EQ(record.day, 1);
    EXPECT_EQ(record.dayOfWeek, 5);  // a Friday
    EXPECT_EQ(record.hour, 13);
    EXPECT_EQ(record.minute, 5);
    EXPECT_EQ(record.second, 9);
    EXPECT_EQ(record.millisecond, 250);
    // Times before 1970 and times beyond what the record can hold are refused; a null record gives
    // its own code.
    EXPECT_EQ(SDKTimeToSDKTimeStruct(-1, &record), SDK_E_ARGUMENT);
    EXPECT_EQ(SDKTimeToSDKTimeStruct(INT64_MAX, &record), SDK_E_ARGUMENT);
    EXPECT_EQ(SDKTimeToSDKTimeStruct(0, nullptr), SDK_E_POINTER);
}

TEST(RootCatalog, ReadsWhatWasWrittenAndRefusesOtherFiles)
{
    korvan::test::TempProgramFolder folder;
    const auto db = korvan::win::ProgramFolder() / "db";
    std::filesystem::create_directories(db);
    // The folder has to exist before the catalogue is written into it.
    ASSERT_TRUE(gdb::WriteRootCatalog(db, {"S63-PRIMAR", 1709298309250, true, {"GB5X01NE", "GB5X02SE"}}));
    const auto read = gdb::ReadRootCatalog(db);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, "S63-PRIMAR");
    EXPECT_EQ(read->compiled, 1709298309250);
    EXPECT_TRUE(read->navStick);
    EXPECT_EQ(read->cells, (std::vector<std::string>{"GB5X01NE", "GB5X02SE"}));

    folder.write("db/root.cat", std::string("\x00\xff garbage\n[RootCatalog]\nname=X\n", 30));
    // Neither a file with foreign bytes in front nor a folder that does not exist gives a
    // catalogue; both return empty.
    EXPECT_FALSE(gdb::ReadRootCatalog(db));
    EXPECT_FALSE(gdb::ReadRootCatalog(korvan::win::ProgramFolder() / "none"));
}
