// SENC jobs on the worker thread with real listeners, polled as the chart loading window polls
// them, against our chart toolkit's builder.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "chartimport/senc/test/SencFixture.h"
#include "outside/charttoolkit/RootCatalogFile.h"
#include "outside/charttoolkit/SdkResult.h"

namespace sorna::test {

namespace {

// True if an entry of `folder`, file or directory, has a name starting with a dot, the form in
// which builds keep unfinished work. A folder that cannot be opened gives false, just like one
// without such entries.
bool HiddenFoldersIn(const fs::path& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(".")) return true;
    return false;
}

// Empty both when the root catalogue cannot be read and when it holds no compile time; the two
// cases look the same to the caller.
std::optional<sdk::SDKTime> CompiledAt(const fs::path& database)
{
    const auto content = sdk::gdb::ReadRootCatalog(database);
    return content ? content->compiled : std::nullopt;
}

}  // namespace

using SencJobs = SencFixture;

// Follows one database through its life: build, query, validate, rebuild, damage, delete. Each
// step needs the state the step before it left, so the order matters.
TEST_F(SencJobs, ExchangeSetIsBuiltValidatedRebuiltListedAndDeleted)
{
    // No name is given, so the name S63-PRIMAR checked below is one the job found for itself.
    const JobOutcome built = Build(false, {ExchangeSet().string()});
    ASSERT_EQ(built.code, sdk::SDK_OK);
    const fs::path database = Geodatabase() / "S63-PRIMAR";
    EXPECT_EQ(built.resultPath, NarrowToWide(database.string() + "/"));
    EXPECT_TRUE(built.has("Processing source ENC database"));
    EXPECT_TRUE(built.has("Running Make SENC tool"));
    EXPECT_EQ(built.progress.back().fileIndex, 1);
    EXPECT_EQ(built.progress.back().fileCount, 1);
    const auto content = sdk::gdb::ReadRootCatalog(database);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->name, "S63-PRIMAR");
    EXPECT_EQ(content->cells, (std::vector<std::string>{"KV500001", "KV500002"}));
    EXPECT_FALSE(HiddenFoldersIn(Geodatabase()));

    EXPECT_TRUE(facade_->DatabaseExists("S63-PRIMAR"));
    EXPECT_TRUE(facade_->IsSENCDatabase(database.string()));
    std::string name, readme;
    bool installed = false;
    DateTime compiled = 0, installedCompiled = 0;
    ASSERT_TRUE(facade_->GetDatabaseInfo(database.string(), name, readme, installed, compiled, installedCompiled));
    EXPECT_EQ(name, "S63-PRIMAR");
    EXPECT_TRUE(installed);
    EXPECT_GT(compiled, 40000.0);
    // The folder asked about is the installed database itself, so both times come from the same
    // database.
    EXPECT_EQ(compiled, installedCompiled);

    const JobOutcome validated = Validate(database.string(), false);
    EXPECT_EQ(validated.code, sdk::SDK_OK);
    EXPECT_TRUE(validated.has("Verifying..."));
    EXPECT_EQ(validated.progress.back().stage, 4);

    const JobOutcome rebuilt = Queue(kSencJobRebuild, {}, "S63-PRIMAR", "rebuild");
    EXPECT_EQ(rebuilt.code, sdk::SDK_OK);
    EXPECT_TRUE(rebuilt.has("Processing old SENC database"));
    EXPECT_TRUE(sdk::gdb::ReadRootCatalog(database));

    // The store damaged behind the toolkit's back: validation finds it.
    {
        // Opened for reading and writing without truncation, so only the first bytes are
        // overwritten and the rest of the store stays. The enclosing block closes the file, which
        // puts the damage on disk before the validation reads it.
        std::fstream store(database / "chart.sqlite", std::ios::in | std::ios::out | std::ios::binary);
        store.seekp(0);
        store << "garbage, not a database";
    }
    EXPECT_EQ(Validate(database.string(), false).code, sdk::SDK_E_DATABASE);

    // Databases built from S-57 data under an "S57-" name are listed by the rest of it.
    ASSERT_EQ(Build(false, {(Home() / "cells").string()}, "S57-HARBOUR").code, sdk::SDK_OK);
    std::vector<std::string> listed;
    EXPECT_TRUE(facade_->ListDatabases(listed));
    // S63-PRIMAR still exists at this point, so the exact comparison also shows that it is left
    // out of this list.
    EXPECT_EQ(listed, std::vector<std::string>{"HARBOUR"});
    EXPECT_TRUE(facade_->DeleteDatabaseAt((Geodatabase() / "S57-HARBOUR").string()));
    // `listed` still holds HARBOUR from the call before; it can only end up empty if ListDatabases
    // replaces the content instead of adding to it.
    EXPECT_TRUE(facade_->ListDatabases(listed));
    EXPECT_TRUE(listed.empty());

    EXPECT_TRUE(facade_->DeleteDatabase("S63-PRIMAR"));
    EXPECT_FALSE(fs::exists(database));
    // Deleting by name has to clear two places, the database folder and the folder of the same
    // name under enc_storage.
    EXPECT_FALSE(fs::exists(Home() / "enc_storage" / "S63-PRIMAR"));
    EXPECT_FALSE(facade_->DatabaseExists("S63-PRIMAR"));
    EXPECT_FALSE(facade_->DeleteDatabase("S63-PRIMAR"));
}

TEST_F(SencJobs, NavStickIsRecognisedBuiltAndItsSencDatabaseInstalled)
{
    // A stick with ENC data is not Navtor media by this call, although GetMediaInfo below does
    // describe it. The stick that carries a finished SENC database answers true further down.
    EXPECT_FALSE(facade_->IsNavtorMedia(EncStick().string()));
    std::string name, folder, picture, readme;
    // The flags and the medium's time start with values the first checks do not expect, so those
    // checks pass only if GetMediaInfo really writes them.
    bool isSenc = true, installed = true;
    DateTime mediumCompiled = 1, installedCompiled = 1;
    ASSERT_TRUE(facade_->GetMediaInfo(EncStick().string(), name, folder, picture, readme, isSenc, installed, mediumCompiled,
                                      installedCompiled));
    EXPECT_EQ(name, "NAVSTICK_PRIMAR");
    EXPECT_EQ(folder, EncStick().string());
    EXPECT_EQ(picture, EncStick().string() + "/INFO/NAVTOR/OpArea.JPG");
    EXPECT_FALSE(isSenc);
    EXPECT_FALSE(installed);
    EXPECT_EQ(mediumCompiled, 0);

    // The window builds a NavStick under the name its media information gave.
    const JobOutcome built = Build(true, {EncStick().string() + "/"}, name);
    ASSERT_EQ(built.code, sdk::SDK_OK);
    EXPECT_TRUE(built.has("Processing source NavStick database"));
    const fs::path database = Geodatabase() / "NAVSTICK_PRIMAR";
    EXPECT_TRUE(IsNavStickDatabase(NarrowToWide(database.string() + "/")));
    ASSERT_TRUE(facade_->GetMediaInfo(EncStick().string(), name, folder, picture, readme, isSenc, installed, mediumCompiled,
                                      installedCompiled));
    EXPECT_TRUE(installed);
    EXPECT_GT(installedCompiled, 0);

    // The built database carried on a NavStick of its own, installed under another name.
    const fs::path sencStick = MakeSencStick("NAVSTICK_PRIMAR");
    EXPECT_TRUE(facade_->IsNavtorMedia(sencStick.string()));
    ASSERT_TRUE(facade_->GetMediaInfo(sencStick.string(), name, folder, picture, readme, isSenc, installed, mediumCompiled,
                                      installedCompiled));
    EXPECT_TRUE(isSenc);
    // For a SENC stick the folder is the database inside the medium, not the root of the stick as
    // it was for the ENC stick. The install job below takes this path as its source.
    EXPECT_EQ(folder, sencStick.string() + "/INFO/SENC");
    EXPECT_TRUE(installed);
    EXPECT_EQ(mediumCompiled, installedCompiled);
    // Removed directly on disk, so the install has to bring the whole database back from the
    // stick.
    fs::remove_all(database);
    const JobOutcome copied = Queue(kSencJobInstall, {folder}, "NAVSTICK_PRIMAR");
    EXPECT_EQ(copied.code, sdk::SDK_OK);
    EXPECT_TRUE(copied.has("Copying SENC database"));
    EXPECT_EQ(Validate(folder, true).code, sdk::SDK_OK);  // the installed copy of the medium's database
}

// A good database is built first and its compile time noted. The failures that follow must leave
// that time unchanged, whichever way the job ends.
TEST_F(SencJobs, CancelledAndFailedBuildsLeaveTheInstalledDatabaseAsItWas)
{
    ASSERT_EQ(Build(false, {ExchangeSet().string()}).code, sdk::SDK_OK);
    const fs::path database = Geodatabase() / "S63-PRIMAR";
    const auto before = CompiledAt(database);

    // Cancelled before the job starts: the first callback carries the flag.
    sdk::SDKRefPtr<SENCBuilderEventsListener> listener(new SENCBuilderEventsListener);
    listener->Cancel();
    // Queued by hand because Build creates its own listener, and this one must already be
    // cancelled when the job gets it.
    worker_->QueueBuild(kSencJobBuildFromSources, listener, false, {ExchangeSet().string()}, {}, {});
    worker_->m_hPoke.Set();
    EXPECT_EQ(Poll(*listener).code, sdk::SDK_E_CANCELLED);
    EXPECT_EQ(CompiledAt(database), before);

    // A medium pulled out: its cells are gone when the build reads them.
    for (const auto& entry : fs::directory_iterator(EncStick() / "ENC_ROOT"))
        if (entry.is_directory()) fs::remove_all(entry.path());
    // Checks only that the build failed, without fixing which code a vanished cell gives.
    EXPECT_TRUE(sdk::SDKFailed(Build(true, {EncStick().string() + "/"}, "NAVSTICK_PRIMAR").code));
    EXPECT_FALSE(fs::exists(Geodatabase() / "NAVSTICK_PRIMAR"));

    // A database folder that is a link is not built through.
    fs::create_directories(Home() / "elsewhere");
    fs::create_directory_symlink(Home() / "elsewhere", Geodatabase() / "S63-LINKED");
    EXPECT_EQ(Build(false, {ExchangeSet().string()}, "S63-LINKED").code, sdk::SDK_E_ARGUMENT);
    // The link's target is inspected as well, since a build that followed the link would leave its
    // files there and not in the geodatabase.
    EXPECT_TRUE(fs::is_empty(Home() / "elsewhere"));
    EXPECT_FALSE(facade_->DatabaseExists("S63-LINKED"));

    // A SENC medium whose root catalogue is garbage is no SENC medium and does not install.
    const fs::path stick = MakeSencStick("S63-PRIMAR");
    // The length 18 covers the whole literal: two control bytes and 16 characters of text. Only
    // the stick's copy of the catalogue is overwritten, and the path is made relative because
    // folder_ writes below the program folder.
    folder_.write(fs::relative(stick / "INFO" / "SENC" / "root.cat", Home()), std::string("\x01\x02 not a catalogue", 18));
    EXPECT_FALSE(facade_->IsNavtorMedia(stick.string()));
    EXPECT_EQ(Queue(kSencJobInstall, {(stick / "INFO" / "SENC").string()}, "S63-PRIMAR").code, sdk::SDK_E_SOURCE);

    EXPECT_EQ(CompiledAt(database), before);
    EXPECT_FALSE(HiddenFoldersIn(Geodatabase()));
}

// Covers a worker without a job, jobs with missing arguments and a job without a facade. All run
// on the same worker, so each one also shows that the failure before it did not block the next
// job.
TEST_F(SencJobs, SlotEdgeCases)
{
    EXPECT_FALSE(worker_->IsJobFinished());
    // A poke without a job runs nothing and succeeds.
    sdk::SDKRefPtr<SENCBuilderEventsListener> idle(new SENCBuilderEventsListener);
    worker_->m_hPoke.Set();
    EXPECT_EQ(Poll(*idle).code, sdk::SDK_OK);
    EXPECT_EQ(Queue(kSencJobInstall, {}, "S63-PRIMAR").code, sdk::SDK_E_ARGUMENT);
    EXPECT_EQ(Validate("", false).code, sdk::SDK_E_ARGUMENT);
    EXPECT_EQ(Validate((Home() / "none").string(), true).code, sdk::SDK_E_NOT_FOUND);
    // Without a published facade the job has no builder manager.
    PublishNavtorS63Manager(nullptr);
    // The worker was created while the facade was published, yet the job fails, so the facade is
    // looked up for the job and not once at the worker's start.
    EXPECT_EQ(Build(false, {ExchangeSet().string()}).code, sdk::SDK_E_POINTER);
    PublishNavtorS63Manager(facade_.get());
    // Job 1 without sources gives the database folder of the name and builds nothing.
    const JobOutcome empty = Build(false, {}, "S63-EMPTY");
    EXPECT_EQ(empty.code, sdk::SDK_OK);
    EXPECT_EQ(empty.resultPath, NarrowToWide((Geodatabase() / "S63-EMPTY").string() + "/"));
    EXPECT_FALSE(fs::exists(Geodatabase() / "S63-EMPTY"));
}

TEST_F(SencJobs, WorkerDestroyedDuringAJobStopsItAndLeavesNoHalfBuiltDatabase)
{
    sdk::SDKRefPtr<SENCBuilderEventsListener> listener(new SENCBuilderEventsListener);
    worker_->QueueBuild(kSencJobBuildFromSources, listener, false, {ExchangeSet().string()}, {}, {});
    worker_->m_hPoke.Set();
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // Stage 0 is the default of a fresh SencProgress, so the loop waits for the first reported
    // stage. The time limit keeps a job that never reports from hanging the test.
    for (SencProgress progress; progress.stage == 0 && std::chrono::steady_clock::now() < until;) {
        listener->GetProgress(progress);  // the job runs once a cell is read
        std::this_thread::yield();
    }
    // Ends the worker while its job may still be running. The fixture's destructor resets the same
    // pointer again, which does nothing once it is null.
    worker_.reset();
    EXPECT_FALSE(HiddenFoldersIn(Geodatabase()));
    std::vector<CompilationMessage> messages;
    // The test's own reference keeps the listener alive after the worker is gone, so the messages
    // of the stopped job can still be read.
    listener->TakeMessages(messages);
    EXPECT_FALSE(messages.empty());
}

TEST_F(SencJobs, RelativeRootsMakeNoDatabaseFolder)
{
    // Replaces the configuration the fixture wrote with one whose geodatabase root is a bare
    // folder name instead of a full path.
    folder_.write("charttoolkit/default.ini", "[tools]\ns57_senc_converter=x\n[geodatabase]\nroot_path=geodatabase\n"
                                              "[enc_storage]\nroot_path=\n");
    // The roots are read once by a builder manager: a new facade reads the new configuration.
    worker_.reset();
    // The worker is already stopped here, and the old facade is unpublished before the assignment
    // below destroys it, the same order as in the fixture's destructor.
    PublishNavtorS63Manager(nullptr);
    facade_ = std::make_unique<NavtorS63Manager>(WideString());
    PublishNavtorS63Manager(facade_.get());
    worker_ = std::make_unique<TProcessSENCThread>();
    EXPECT_EQ(Build(false, {ExchangeSet().string()}).code, sdk::SDK_E_ARGUMENT);
    EXPECT_FALSE(fs::exists(Home() / "geodatabase"));
}

}  // namespace sorna::test

namespace sorna::test {

namespace {

// Cancels at its n-th stage report.
class CancelAt final : public util::SDKComponentImpl<sdk::gdb::senc::ISENCBuilderCallback> {
public:
    explicit CancelAt(int n) : n_(n) {}
    sdk::SDKResult OnStage(const int32_t* stage, const int32_t*, const int32_t*, const int32_t*, bool* cancel) override
    {
        // Noted before the flag is set, so the report that cancels is in the list too. With n = 3,
        // reports 1 and 2 set false, report 3 sets true, and `stages` holds three entries if the
        // builder stops there.
        stages.push_back(*stage);
        *cancel = ++seen_ == n_;
        return sdk::SDK_OK;
    }
    sdk::SDKResult OnBuilderMessage(const sdk::SDKResult*, const sdk::SDKString*) override { return sdk::SDK_OK; }
    sdk::SDKResult OnConverterMessage(const bool*, const sdk::SDKString*) override { return sdk::SDK_OK; }
    sdk::SDKResult OnMakeSencMessage(const bool*, const sdk::SDKString*) override { return sdk::SDK_OK; }
    std::vector<int32_t> stages;

private:
    // The count runs over the life of the object, so each build needs a new sink to start from the
    // first report again.
    int n_, seen_ = 0;
};

}  // namespace

// Drives the toolkit's builder directly, without worker or listener, because the cancel has to
// fall on an exact report and the result is wanted as soon as the call returns.
TEST_F(SencJobs, BuildCancelledAtEachStageKeepsTheInstalledDatabase)
{
    ASSERT_EQ(Build(false, {ExchangeSet().string()}).code, sdk::SDK_OK);
    const fs::path database = Geodatabase() / "S63-PRIMAR";
    const auto before = CompiledAt(database);
    sdk::SDKRefPtr<sdk::gdb::senc::ISENCBuilder> builder;
    ASSERT_EQ(CreateToolkitComponent("SENCBuilderCID", builder), sdk::SDK_OK);
    sdk::SDKRefPtr<sdk::IConnectionPointContainer> container;
    sdk::SDKRefPtr<sdk::IConnectionPoint> point;
    ASSERT_EQ(sdk::QueryAs(builder.get(), container), sdk::SDK_OK);
    ASSERT_EQ(container->FindConnectionPoint(sdk::MakeInterfaceId("ISENCBuilderCallback"), point.put()), sdk::SDK_OK);
    // Runs one build that is cancelled at report n, and hands out the stages it reported along
    // with its result.
    const auto run = [&](int n, std::vector<int32_t>& stages) {
        sdk::SDKRefPtr<CancelAt> sink(new CancelAt(n));
        uint32_t cookie = 0;
        EXPECT_EQ(point->Advise(sink.get(), &cookie), sdk::SDK_OK);
        const sdk::SDKResult result =
            builder->BuildFromEnc(NarrowToWide("S63-PRIMAR"), NarrowToWide(ExchangeSet().string()), NarrowToWide(database.string()),
                                  NarrowToWide((Home() / "enc_storage").string()), {});
        // Disconnected before the next run, so that later builds report to their own sink only.
        point->Unadvise(cookie);
        stages = sink->stages;
        return result;
    };
    std::vector<int32_t> stages;
    int n = 1;
    // Moves the cancel one report further each time until a build is no longer cancelled. If a
    // build makes 7 reports, runs 1 to 7 are cancelled and run 8 goes through.
    for (; run(n, stages) == sdk::SDK_E_CANCELLED; ++n) {
        // stages.back() needs at least one entry, which a cancelled run has, since the flag is set
        // only from within a report.
        EXPECT_EQ(CompiledAt(database), before) << "cancelled at report " << n << " (stage " << stages.back() << ")";
        EXPECT_FALSE(HiddenFoldersIn(Geodatabase()));
        EXPECT_FALSE(HiddenFoldersIn(Home() / "enc_storage"));
    }
    // Every report was a chance to cancel, the last one too: the build after them succeeded.
    EXPECT_EQ(n, int(stages.size()) + 1);
    // The last build replaced the database, so its compile time may differ from `before`; only its
    // presence is checked.
    EXPECT_NE(CompiledAt(database), std::nullopt);
}

}  // namespace sorna::test
