/*
 * Captures standard error to check that the switch silences traces but not errors, and that the
 * lines have the exact form expected.
 */
#include "platform/win/Trace.h"

#include <gtest/gtest.h>

using namespace korvan::win;

TEST(Trace, WritesOnlyWhileOnButErrorsAlways) {
    // The flag is shared by the whole process, so it is put back for other tests.
    const bool was = TraceEnabled();
    SetTraceEnabled(false);
    testing::internal::CaptureStderr();
    Trace("MapManager::Init", "hidden");
    LogError("IniFile::Write", "cannot write x");
    SetTraceEnabled(true);
    Trace("MapManager::Init", "Starting");
    const std::string out = testing::internal::GetCapturedStderr();
    SetTraceEnabled(was);
    EXPECT_EQ(out, "<IniFile::Write> cannot write x\n<MapManager::Init> Starting\n");
}
