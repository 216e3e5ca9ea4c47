#include "outside/recordengine/test/EngineFixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvan::rec::test {
namespace {

// A child process writes and reports each committed record on a pipe; it is killed in the
// middle of its work. Reopened, the files hold every reported record and agree with each
// other, whatever moment the kill hit.
struct Writer {
    pid_t pid = -1;
    int readEnd = -1;
};

Writer StartWriter(const std::filesystem::path& folder, bool batched) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        RecordEngine engine;
        engine.InitISAM(18, 20, 8);
        if (engine.OpenFileSet(PtDef(folder)) != kNoError) _exit(2);
        for (int32_t n = 1;; ++n) {
            if (batched) engine.Begin();
            for (int i = 0; i < (batched ? 50 : 1); ++i) {
                Pt p{0, n, uint16_t(i), n * 3};
                if (engine.InsertRecord(kPtFile, Bytes(p)) != kNoError) _exit(3);
            }
            if (batched && engine.Commit() != kNoError) _exit(4);
            if (write(fds[1], &n, sizeof n) != sizeof n) _exit(5);
        }
    }
    close(fds[1]);
    return {pid, fds[0]};
}

class CrashSafety : public EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CrashSafety, EveryCommittedRecordSurvivesAKilledWriter) {
    const bool batched = GetParam();
    ASSERT_EQ(engine.CreateFileSet(PtDef(home.path())), kNoError);
    ASSERT_EQ(engine.CloseISAM(), kNoError);

    const Writer w = StartWriter(home.path(), batched);
    ASSERT_GT(w.pid, 0);
    int32_t committed = 0, n = 0;
    while (committed < (batched ? 20 : 60) && read(w.readEnd, &n, sizeof n) == sizeof n) committed = n;
    kill(w.pid, SIGKILL);
    int status = 0;
    waitpid(w.pid, &status, 0);
    while (read(w.readEnd, &n, sizeof n) == sizeof n) committed = n;  // reports still in the pipe
    close(w.readEnd);
    ASSERT_GE(committed, batched ? 20 : 60);

    ASSERT_EQ(engine.InitISAM(18, 20, 8), kNoError);
    ASSERT_EQ(engine.OpenFileSet(PtDef(home.path())), kNoError) << engine.LastErrorText();
    const long perCommit = batched ? 50 : 1;
    const long count = engine.ActiveRecordCount(kPtFile);
    EXPECT_GE(count, committed * perCommit);
    EXPECT_LE(count, (committed + 1) * perCommit);  // at most the commit under way when killed
    EXPECT_EQ(count % perCommit, 0) << "a transaction survived in part";
    for (int32_t id = 1; id <= committed; ++id) {
        Pt p;
        ASSERT_EQ(engine.ReadEqual(kPtIndex, KeyBytes(engine, kPtIndex, id, uint16_t(0)), Bytes(p)), kNoError) << id;
        EXPECT_EQ(+p.value, id * 3);
    }
    // The index holds exactly the records of the data file.
    long walked = 0;
    Pt p;
    for (Status s = engine.FirstRecord(kPtIndex, Bytes(p)); s == kNoError; s = engine.ReadNext(kPtIndex, Bytes(p)))
        ++walked;
    EXPECT_EQ(walked, count);
}

INSTANTIATE_TEST_SUITE_P(SingleAndBatched, CrashSafety, ::testing::Values(false, true));

}  // namespace
}  // namespace korvan::rec::test
