// SENC builds of processes killed at every stage and at random moments: the database of the
// name stays as it was or becomes the new one, and the next build, or the next start of the
// builder, removes what the killed builds left, never the work of a build that still runs.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "chartimport/senc/test/SencFixture.h"
#include "outside/charttoolkit/RootCatalogFile.h"
#include "outside/charttoolkit/SdkResult.h"

namespace sorna::test {

namespace {

// Sends `signal` to its own process at its n-th stage report (never with n 0).
class SignalAt final : public util::SDKComponentImpl<sdk::gdb::senc::ISENCBuilderCallback> {
public:
    SignalAt(int n, int signal) : n_(n), signal_(signal) {}
    sdk::SDKResult OnStage(const int32_t*, const int32_t*, const int32_t*, const int32_t*, bool* cancel) override
    {
        *cancel = false;
        if (++seen_ == n_) ::raise(signal_);
        return sdk::SDK_OK;
    }
    sdk::SDKResult OnBuilderMessage(const sdk::SDKResult*, const sdk::SDKString*) override { return sdk::SDK_OK; }
    sdk::SDKResult OnConverterMessage(const bool*, const sdk::SDKString*) override { return sdk::SDK_OK; }
    sdk::SDKResult OnMakeSencMessage(const bool*, const sdk::SDKString*) override { return sdk::SDK_OK; }

private:
    int n_, seen_ = 0, signal_;
};

std::vector<std::string> HiddenIn(const fs::path& folder)
{
    std::vector<std::string> hidden;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(".")) hidden.push_back(it->path().filename().string());
    return hidden;
}

class SencKilledBuilds : public SencFixture {
protected:
    // The builds run in forked copies of this process, which carry on with threads of their
    // own: the sanitizers' runtime is not made for that, and a copy can hang on a lock another
    // thread held at the fork. These tests run in the optimised build.
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        GTEST_SKIP() << "builds in forked processes are not run under the sanitizers";
#endif
        SencFixture::SetUp();
    }
    fs::path Database(const std::string& name = "S63-PRIMAR") const { return Geodatabase() / name; }
    fs::path EncStorage() const { return Home() / "enc_storage"; }

    // A process of its own that builds the exchange set into the database `name` as the
    // program's SENC worker does; with `signalAt` above 0 it sends itself `signal` at that
    // stage report. Its process number.
    pid_t StartBuild(const std::string& name, int signalAt = 0, int signal = SIGKILL)
    {
        const fs::path set = ExchangeSet(), target = Database(name), storage = EncStorage();
        const pid_t child = ::fork();
        if (child != 0) return child;
        sdk::SDKRefPtr<sdk::gdb::senc::ISENCBuilder> builder;
        if (CreateToolkitComponent("SENCBuilderCID", builder) != sdk::SDK_OK) ::_exit(10);
        sdk::SDKRefPtr<sdk::IConnectionPointContainer> container;
        sdk::SDKRefPtr<sdk::IConnectionPoint> point;
        if (sdk::QueryAs(builder.get(), container) != sdk::SDK_OK ||
            container->FindConnectionPoint(sdk::MakeInterfaceId("ISENCBuilderCallback"), point.put()) != sdk::SDK_OK)
            ::_exit(11);
        sdk::SDKRefPtr<SignalAt> sink(new SignalAt(signalAt, signal));
        uint32_t cookie = 0;
        point->Advise(sink.get(), &cookie);
        const sdk::SDKResult result = builder->BuildFromEnc(NarrowToWide(name), NarrowToWide(set.string()),
                                                            NarrowToWide(target.string()), NarrowToWide(storage.string()), {});
        ::_exit(result == sdk::SDK_OK ? 0 : 12);
    }
    static int Wait(pid_t child)
    {
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }
    // The database is whole: its root catalogue names it and its cells.
    void ExpectWhole(const std::string& name = "S63-PRIMAR")
    {
        const auto content = sdk::gdb::ReadRootCatalog(Database(name));
        ASSERT_TRUE(content) << name;
        EXPECT_EQ(content->name, name);
        EXPECT_EQ(content->cells, (std::vector<std::string>{"KV500001", "KV500002"}));
        EXPECT_TRUE(facade_->IsSENCDatabase(Database(name).string())) << name;
    }
};

}  // namespace

TEST_F(SencKilledBuilds, BuildsKilledAtEachStageLeaveNothingBehindTheNextBuildOrStart)
{
    ASSERT_EQ(Build(false, {ExchangeSet().string()}).code, sdk::SDK_OK);
    int killed = 0;
    for (int n = 1;; ++n) {
        const int status = Wait(StartBuild("S63-PRIMAR", n));
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the build that went through";
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << n;
        ++killed;
        ExpectWhole();  // the old database, or the new one
    }
    EXPECT_GT(killed, 4) << "a kill at every stage report";

    // The next build takes away what the killed ones left.
    ASSERT_EQ(Build(false, {ExchangeSet().string()}).code, sdk::SDK_OK);
    ExpectWhole();
    EXPECT_EQ(HiddenIn(Geodatabase()), std::vector<std::string>{});
    EXPECT_EQ(HiddenIn(EncStorage()), std::vector<std::string>{});

    // So does the next start of the builder, before any build.
    ASSERT_TRUE(WIFSIGNALED(Wait(StartBuild("S63-PRIMAR", 3))));
    ASSERT_TRUE(WIFSIGNALED(Wait(StartBuild("S63-PRIMAR", killed))));
    EXPECT_FALSE(HiddenIn(Geodatabase()).empty() && HiddenIn(EncStorage()).empty()) << "the kills left work behind";
    worker_.reset();
    PublishNavtorS63Manager(nullptr);
    facade_ = std::make_unique<NavtorS63Manager>(WideString());
    PublishNavtorS63Manager(facade_.get());
    worker_ = std::make_unique<TProcessSENCThread>();
    EXPECT_EQ(HiddenIn(Geodatabase()), std::vector<std::string>{});
    EXPECT_EQ(HiddenIn(EncStorage()), std::vector<std::string>{});
    ExpectWhole();
}

TEST_F(SencKilledBuilds, TheWorkOfARunningBuildStaysWhileAnotherBuildRuns)
{
    // A build of another process held in the middle of its work.
    const pid_t held = StartBuild("S63-OTHER", 4, SIGSTOP);
    int status = 0;
    ASSERT_EQ(::waitpid(held, &status, WUNTRACED), held);
    ASSERT_TRUE(WIFSTOPPED(status));
    const std::vector<std::string> before = HiddenIn(Geodatabase()), storageBefore = HiddenIn(EncStorage());
    EXPECT_FALSE(before.empty() && storageBefore.empty());

    ASSERT_EQ(Build(false, {ExchangeSet().string()}).code, sdk::SDK_OK);
    EXPECT_EQ(HiddenIn(Geodatabase()), before);
    EXPECT_EQ(HiddenIn(EncStorage()), storageBefore);

    ::kill(held, SIGCONT);
    status = Wait(held);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectWhole("S63-OTHER");
    ExpectWhole();
    EXPECT_EQ(HiddenIn(Geodatabase()), std::vector<std::string>{});
}

// Kills at random moments of a build: run on its own, with the label "kills" (see CMakeLists.txt).
TEST_F(SencKilledBuilds, DISABLED_KilledAtRandomMomentsTheDatabaseIsOldOrNewAndTheNextBuildLeavesNoWork)
{
    ASSERT_EQ(Build(false, {ExchangeSet().string()}).code, sdk::SDK_OK);
    // How long a whole build takes here.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(WEXITSTATUS(Wait(StartBuild("S63-PRIMAR"))), 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    std::mt19937 rng(9301);
    int kills = 0;
    for (int round = 0; kills < korvan::test::fuzzRounds(60) && round < 4 * korvan::test::fuzzRounds(60); ++round) {
        const pid_t child = StartBuild("S63-PRIMAR");
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % (whole.count() + 1)));
        ::kill(child, SIGKILL);
        const int status = Wait(child);
        if (WIFSIGNALED(status)) ++kills;
        ExpectWhole();
        if (HasFatalFailure()) return;
    }
    EXPECT_GE(kills, korvan::test::fuzzRounds(60) * 9 / 10);
    ASSERT_EQ(Build(false, {ExchangeSet().string()}).code, sdk::SDK_OK);
    ExpectWhole();
    EXPECT_EQ(HiddenIn(Geodatabase()), std::vector<std::string>{});
    EXPECT_EQ(HiddenIn(EncStorage()), std::vector<std::string>{});
}

}  // namespace sorna::test
