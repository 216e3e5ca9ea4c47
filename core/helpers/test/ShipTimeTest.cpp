/*
 * Checks the conversions between OLE dates, Unix seconds and ship time, and the setting of the
 * process's time zone. The fixture starts each test in UTC, so expected values do not depend on
 * the machine.
 */
#include "core/helpers/ShipTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/settings/SettingsBlock.h"
#include "platform/win/Com.h"
#include "tests/programstate/ProgramState.h"

namespace korvan::core {
namespace {

// Runs a test in a fixed zone and puts the process's zone and time_zone setting back.
class ShipTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text is copied before setenv can invalidate the pointer; no value means that TZ was
        // not set and must be removed again.
        if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    void TearDown() override {
        if (oldTz_) setenv("TZ", oldTz_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
        korvan::test::ResetProgramState();
    }

private:
    std::optional<std::string> oldTz_;
};

TEST_F(ShipTimeTest, DateToTimeT) {
    double date = -1;
    DateToTimeT(date);
    EXPECT_EQ(date, 0);  // written back
    // A date beyond the accepted range is set to 0, just like a negative one.
    date = 100001;
    DateToTimeT(date);
    EXPECT_EQ(date, 0);
    date = *win::EncodeOleDate({2024, 3, 5, 17, 30, 0, 0});
    // The time of day is dropped: 17:30 becomes one second past midnight.
    EXPECT_EQ(DateToTimeT(date), std::time_t(1709596801));  // 2024-03-05 00:00:01 UTC
}

TEST_F(ShipTimeTest, DateTimeToUnixSeconds) {
    // 25569 is the OLE day number of 1970-01-01, and .5 adds 43200 seconds.
    EXPECT_EQ(DateTimeToUnixSeconds(25569.5, true), 43200);
    SettingsBlock.time_zone = 3;  // 30 minutes
    EXPECT_EQ(DateTimeToUnixSeconds(25569.5, true), 43200);
    // The setting counts steps of 10 minutes and applies only when the flag is false.
    EXPECT_EQ(DateTimeToUnixSeconds(25569.5, false), 43200 + 1800);
    // Wrapping 32-bit arithmetic: dates after 2038 wrap round, as the stored values always did.
    const double after2038 = *win::EncodeOleDate({2040, 1, 1, 0, 0, 0, 0});
    // 2208988800 - 4294967296 = -2085978496.
    EXPECT_EQ(DateTimeToUnixSeconds(after2038, true), int32_t(uint32_t(2208988800u)));
}

TEST_F(ShipTimeTest, ShipTimeFollowsTheSetting) {
    SettingsBlock.time_zone = 0;
    const double plain = NowWithOffset();
    SettingsBlock.time_zone = 6;
    const double ahead = NowWithOffset();
    // Six steps are one hour; the tolerance of one second covers the time between the two calls.
    EXPECT_NEAR(ahead - plain, 1.0 / 24, 1.0 / 86400);
    const int32_t ms = SystemTimeMilliseconds();
    EXPECT_GE(ms, 0);
    EXPECT_LE(ms, 999);
}

TEST_F(ShipTimeTest, TimeZoneBias) {
    EXPECT_EQ(CurrentTimeZoneBias(), 0);
    EXPECT_TRUE(SetTimeZoneBias(0));
    // The bias is UTC minus local time in minutes, so zones ahead of UTC are negative.
    ASSERT_TRUE(SetTimeZoneBias(-90));  // UTC+01:30
    EXPECT_EQ(CurrentTimeZoneBias(), -90);
    std::tm local{};
    const std::time_t noon = 1709640000;  // 2024-03-05 12:00:00 UTC
    localtime_r(&noon, &local);
    EXPECT_EQ(local.tm_hour, 13);
    EXPECT_EQ(local.tm_min, 30);
    ASSERT_TRUE(SetTimeZoneBias(300));  // UTC-05:00
    localtime_r(&noon, &local);
    EXPECT_EQ(local.tm_hour, 7);
}

}  // namespace
}  // namespace korvan::core
