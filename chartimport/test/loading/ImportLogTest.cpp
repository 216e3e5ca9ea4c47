// The import log of a job: its folder made at the first line, the lines stamped, indented or
// plain, appended after what the file held and after lines another writer appended meanwhile, and
// lines from two threads each whole.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "chartimport/loading/ImportLog.h"
#include "platform/win/LogStamp.h"
#include "tests/TestSupport.h"

namespace korvan::chartimport {
namespace {

TEST(ImportLog, AJobsLinesFollowWhatTheLogHeldAndWhatOthersAppend)
{
    korvan::test::TempProgramFolder home;
    const std::string path = (home / "Log" / "S63Import 261220.log").string();
    AppendImportLogLine(path, "an earlier job", false, false);
    ImportLogFile log(path);
    log.Append("first", true, false);
    AppendImportLogLine(path, "another writer", false, false);
    log.Append("continued", false, true);
    log.Append("", false, false);
    const std::string blanks(win::LogStampNow().size(), ' ');
    const std::string text = korvan::test::readFile(path);
    ASSERT_EQ(text.substr(0, 16), "an earlier job\r\n");
    const size_t first = text.find(" first\r\n");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.substr(first), " first\r\nanother writer\r\n" + blanks + " continued\r\n\r\n");

    ImportLogFile nowhere("");
    nowhere.Append("dropped", true, false);  // an empty path writes nothing
}

TEST(ImportLog, LinesFromTwoThreadsAreEachWhole)
{
    korvan::test::TempProgramFolder home;
    const std::string path = (home / "Log" / "job.log").string();
    ImportLogFile log(path);
    const std::string a(200, 'a'), b(200, 'b');
    constexpr int kLines = 500;
    std::thread other([&] {
        for (int i = 0; i < kLines; ++i) log.Append(b, false, false);
    });
    for (int i = 0; i < kLines; ++i) log.Append(a, false, false);
    other.join();
    const std::string text = korvan::test::readFile(path);
    int as = 0, bs = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(at, end - at);
        as += line == a;
        bs += line == b;
        ASSERT_TRUE(line == a || line == b) << "a torn line at " << at;
        at = end + 2;
    }
    EXPECT_EQ(as, kLines);
    EXPECT_EQ(bs, kLines);
}

}  // namespace
}  // namespace korvan::chartimport
