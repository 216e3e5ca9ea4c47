// The database job on the chart engine of a program folder and media of tools/cemedium: the
// copy, the signature check, install and update with what the processing list and the import
// log say, the question of a check that cannot be performed, and each failing result of the
// engine's component.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "chartimport/importer/ProgressData.h"
#include "chartimport/loading/ChartJobWindow.h"
#include "chartimport/loading/JobFlags.h"
#include "chartloading/cm93/CM93LoadThread.h"
#include "chartloading/cm93/DatabaseJobTexts.h"
#include "chartloading/setup/SetupResultTexts.h"
#include "chartloading/cm93/MediumCopy.h"
#include "chartloading/setup/SetupManager.h"
#include "outside/chartengine/cdadmin/CDAdmin.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tests/TestSupport.h"
#include "tools/cemedium/DatabaseMedium.h"

namespace korvan::chartloading {
namespace {

namespace fs = std::filesystem;

const cemedium::MediumSigners& Signers()
{
    // Made once per process and shared: the engine's key file and the media are written from the
    // same signers, so an untampered medium passes the real check.
    static const auto keys = cemedium::GenerateSigners();
    return keys;
}

// The engine's component with the results of its check and its install replaced on request.
class ScriptedAdmin final : public ce::ICDAdmin {
public:
    explicit ScriptedAdmin(std::shared_ptr<ce::ICDAdmin> real) : real_(std::move(real)) {}
    // While empty, the real component checks the medium; once set, this code is returned for each
    // check until the test resets it. `install` works the same way for installs.
    std::optional<win::HRESULT> signature;
    std::optional<win::HRESULT> install;
    // Counts the calls, scripted ones included, so a test can prove that the job never got as far
    // as installing.
    int installs = 0;

    win::HRESULT GetDatabaseCount(int32_t& count) override { return real_->GetDatabaseCount(count); }
    win::HRESULT GetDatabaseName(int32_t index, std::string& name) override { return real_->GetDatabaseName(index, name); }
    win::HRESULT GetDatabaseEdition(int32_t index, int32_t& edition) override { return real_->GetDatabaseEdition(index, edition); }
    win::HRESULT GetCurrentDatabase(int32_t& index) override { return real_->GetCurrentDatabase(index); }
    win::HRESULT SelectCurrentDatabase(int32_t index) override { return real_->SelectCurrentDatabase(index); }
    win::HRESULT GetMediumDatabase(const std::wstring& path, std::string& name, int32_t& edition, int32_t& volumes) override
    {
        return real_->GetMediumDatabase(path, name, edition, volumes);
    }
    win::HRESULT ReplaceDatabase(const std::string& staged, int32_t flags) override { return real_->ReplaceDatabase(staged, flags); }
    win::HRESULT RemoveDatabase(int32_t index) override { return real_->RemoveDatabase(index); }
    win::HRESULT InstallFromMedium(const std::wstring& path, int32_t flags, std::string& staged) override
    {
        ++installs;
        // A scripted result leaves `staged` untouched and does not reach the real component, so
        // the installed databases stay as they were.
        return install ? *install : real_->InstallFromMedium(path, flags, staged);
    }
    win::HRESULT CheckMediumSignature(const std::wstring& path, bool& valid) override
    {
        if (!signature) return real_->CheckMediumSignature(path, valid);
        // The output gets a defined value along with the scripted code, so a caller never reads an
        // unset flag.
        valid = false;
        return *signature;
    }
    win::HRESULT ExportDatabaseStatus(const std::wstring& path) override { return real_->ExportDatabaseStatus(path); }
    win::HRESULT Advise(ce::ICDAdminEvents* sink, uint32_t& cookie) override { return real_->Advise(sink, cookie); }
    win::HRESULT Unadvise(uint32_t cookie) override { return real_->Unadvise(cookie); }

private:
    std::shared_ptr<ce::ICDAdmin> real_;
};

// The window's steps, run where the job runs, in order.
struct RecordingWindow final : DatabaseJobWindow, chartimport::MainThreadForJobs {
    std::vector<std::string> steps;
    // Must point at the set-up of the job being run before it starts, since the start step reads
    // the progress text through it.
    SetupManager* setup = nullptr;
    // The text is taken at the moment of the call, so the recorded step also proves that the job
    // set its progress text before it told the window.
    void ShowDatabaseJobStart() override { steps.push_back("start: " + setup->m_sProgressText); }
    void ShowDatabaseJobEnd() override { steps.push_back("end"); }
    std::deque<bool> answers;  // to the question, in turn
    std::vector<bool> asked;   // install or not, per question
    bool AskToLoadUnchecked(bool install) override
    {
        asked.push_back(install);
        // front() on an empty deque is undefined, so a test has to queue one answer for each
        // question it expects.
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool RunAndWait(const std::function<void()>& step) override
    {
        // The step runs at once on the calling thread. The tests execute the job on their own
        // thread, so no event loop is needed.
        step();
        return true;
    }
};

// Gives each test its own program folder, engine and set-up. `home` is declared first and
// therefore destroyed last, after the objects that work on its files.
struct CM93LoadThreadTest : ::testing::Test {
    test::TempProgramFolder home;
    std::shared_ptr<ScriptedAdmin> admin;
    std::unique_ptr<SetupManager> setup;
    chartimport::S63_ProgressData progress;
    RecordingWindow window;
    fs::path log;

    void SetUp() override
    {
        // The order counts: the engine is installed before its folder receives the signature key,
        // and the component is created last, on an engine that holds no database. ASSERT ends the
        // set-up at the first step that fails.
        ASSERT_EQ(ce::EngineInstall::ensureInstalled(), win::S_OK);
        ASSERT_EQ(ce::EngineInstall().removeAt(0), win::S_OK);  // the empty first database
        cemedium::WriteEngineSignatureKey(ce::EngineInstall::engineFolder(), Signers());
        std::shared_ptr<ce::ICDAdmin> real;
        ASSERT_EQ(ce::CreateCDAdmin(real), win::S_OK);
        // The set-up sees only the wrapper, while the test keeps `admin` to script results in the
        // middle of a test.
        admin = std::make_shared<ScriptedAdmin>(real);
        setup = std::make_unique<SetupManager>(admin);
        window.setup = setup.get();
        log = home / "Log" / "S63Import 261220.log";
    }

    // Writes a signed medium below the temporary folder, by default database World in edition 1.
    // The path ends in "/", and tests compare it with the set-up's medium path in that form.
    std::string Medium(const std::string& leaf, cemedium::MediumPlan plan = {"World", 1})
    {
        const fs::path folder = home / "media" / leaf;
        cemedium::WriteMedium(folder, plan, Signers());
        return folder.string() + "/";
    }

    // Has to come before Run: the job names the database and edition that this read left in the
    // set-up, as in "Checking World(1) signature".
    void Read(const std::string& medium)
    {
        setup->m_sMediumPath = medium;
        setup->ReadMediumDatabase();
    }

    void Run(DatabaseJobMode mode, const std::string& copyPath = "")
    {
        // The window is passed twice, once for each of its two roles: the job's window and the
        // main thread on which steps are run.
        CM93LoadThread job({setup.get(), &progress, &window, &window}, log.string(), copyPath, mode);
        // A default-made stop token belongs to no stop source and never reports a stop, so the job
        // runs through to its end step.
        job.Execute(std::stop_token{});
    }

    // Empties the queue while reading it: a second call gives just the messages that came after
    // the first.
    std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (chartimport::S63_LogMessage message; progress.PopLogMessage(message);) texts.push_back(message.text);
        return texts;
    }

    // The log's lines without their stamps.
    std::vector<std::string> LogTexts()
    {
        std::ifstream in(log, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            // The file is opened in binary mode, so a "\r" before the line end is still there and
            // is dropped here.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The stamp "dd.mm.yy hh:nn " has 8 + 1 + 5 + 1 = 15 characters. Shorter lines, such
            // as the empty ones at the end of a job, come back unchanged.
            lines.push_back(line.size() > 15 ? line.substr(15) : line);
        }
        return lines;
    }

    // Compares whole lines after the stamp is cut off; a text that is just part of a line does not
    // count.
    bool Logged(const std::string& text)
    {
        const auto lines = LogTexts();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

// Takes one database through its life: edition 1 is installed, then a medium with edition 2
// updates it.
TEST_F(CM93LoadThreadTest, InstallsThenUpdatesAMediumsDatabase)
{
    Read(Medium("e1"));
    ASSERT_EQ(setup->m_nMediumState, MediumState::NotInstalled);
    Run(DatabaseJobMode::Install);
    // Check and install each have a start step of their own, but one end step closes the whole
    // job.
    EXPECT_EQ(window.steps, (std::vector<std::string>{"start: Checking World(1) signature", "start: Installing World(1)", "end"}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Checking World(1) signature",
                              "The signature of the new chart database is being checked. This operation may take a few minutes, please wait.",
                              "Chart database signature is ok.",
                              "Installing World(1)",
                              "The chart Database is being copied to harddisk and registered. This operation may take a few minutes, please wait.",
                              "The chart database has been successfully installed.",
                          }));
    // The announcements stay out of the log; three empty lines end the job there.
    const auto lines = LogTexts();
    EXPECT_EQ(lines, (std::vector<std::string>{"Checking World(1) signature", "Chart database signature is ok.", "Installing World(1)",
                                               "The chart database has been successfully installed.", "", "", ""}));
    std::ifstream in(log, std::ios::binary);
    std::string first;
    std::getline(in, first);
    // Picks the characters at 2, 5, 8, 11 and 14, the separators of the stamp. The digits depend
    // on the clock and are not compared.
    EXPECT_EQ(first.substr(2, 1) + first.substr(5, 1) + first.substr(8, 1) + first.substr(11, 1) + first.substr(14, 1), ".. : ");  // "dd.mm.yy hh:nn "
    ASSERT_EQ(setup->m_pDatabases.size(), 1u);
    EXPECT_EQ(setup->m_pDatabases[0].edition, 1);
    // The busy flag is global, so a job that left it set would affect whatever runs next.
    EXPECT_FALSE(chartimport::ChartLoadingBusy);

    Read(Medium("e2", {"World", 2}));
    // Edition 2 on the medium against edition 1 installed.
    ASSERT_EQ(setup->m_nMediumState, MediumState::MediumNewer);
    Run(DatabaseJobMode::Update);
    const auto messages = Messages();
    EXPECT_EQ(messages.back(), "The chart database has been successfully updated.");
    // Index 3 opens the second phase: 0 to 2 are the check's heading, its request to wait and its
    // result.
    EXPECT_EQ(messages[3], "Updating World to 2");
    // The list is read again, so the edition below is that of the engine after the update.
    setup->RefreshDatabaseList();
    ASSERT_EQ(setup->m_pDatabases.size(), 1u);
    EXPECT_EQ(setup->m_pDatabases[0].edition, 2);
}

// Runs four results in both modes, eight jobs in all. A failed check must end each of them before
// the install.
TEST_F(CM93LoadThreadTest, EachFailingSignatureResultIsSaidAndNothingIsInstalled)
{
    struct Case {
        std::optional<win::HRESULT> code;  // none: the real check of a tampered medium
        int32_t result;
    };
    const Case cases[] = {
        {win::E_FAIL, kSetupSignatureFailed},  // a code of no meaning of its own counts as failed
        {ce::kCdAdminMediumError, kSetupPathError},
        {ce::kCdAdminSystemError, kSetupWindowsError},
        {std::nullopt, kSetupSignatureFailed},
    };
    // Only the case without a code depends on the tampering; the other three never reach the real
    // check.
    Read(Medium("tampered", {"World", 1, cemedium::Tamper::DatabaseFile}));
    for (const DatabaseJobMode mode : {DatabaseJobMode::Install, DatabaseJobMode::Update}) {
        for (const Case& c : cases) {
            admin->signature = c.code;
            // Reset for each run, so that the zero expected below belongs to this run alone.
            admin->installs = 0;
            Run(mode);
            const auto messages = Messages();
            // Heading, request to wait and result. A fourth message would mean that the job had
            // gone on after the failure.
            ASSERT_EQ(messages.size(), 3u);
            EXPECT_EQ(messages[2], SignatureResultSentence(c.result));
            EXPECT_TRUE(Logged(std::string(SignatureResultSentence(c.result))));
            EXPECT_EQ(admin->installs, 0);
        }
    }
    EXPECT_TRUE(setup->m_pDatabases.empty());
    // The unknown error: a set-up without its component.
    SetupManager none(nullptr);
    // Without a component no medium can be read, so the name that the messages need is set by
    // hand.
    none.m_sMediumDatabase = "World";
    // The window has to follow to the new set-up, or the start step would record the progress text
    // of the old one.
    window.setup = &none;
    CM93LoadThread job({&none, &progress, &window, &window}, log.string(), "", DatabaseJobMode::Install);
    job.Execute(std::stop_token{});
    EXPECT_EQ(Messages()[2], "An unknown error occurred during the signature check of the chart database.");
}

TEST_F(CM93LoadThreadTest, ACheckThatCannotBePerformedAsksWhetherToLoadAnyway)
{
    Read(Medium("e1"));
    // Stays set for both runs below; only the operator's answer differs between them.
    admin->signature = ce::kCdAdminCannotCheck;
    // The first run takes false and stops, the second takes true and loads the database unchecked.
    window.answers = {false, true};
    Run(DatabaseJobMode::Install);
    // Exactly one question so far, asked with `install` true because the job's mode is Install.
    EXPECT_EQ(window.asked, std::vector<bool>{true});
    EXPECT_EQ(Messages().back(), "(operation stopped by user)");
    EXPECT_TRUE(Logged("(operation stopped by user)"));
    EXPECT_EQ(admin->installs, 0);

    Run(DatabaseJobMode::Install);
    const auto messages = Messages();
    // Searched for anywhere in the list, because the install's own messages follow the operator's
    // decision.
    EXPECT_NE(std::find(messages.begin(), messages.end(), "(operation continued by user)"), messages.end());
    EXPECT_EQ(messages.back(), "The chart database has been successfully installed.");
    EXPECT_TRUE(Logged("(operation continued by user)"));
    ASSERT_EQ(setup->m_pDatabases.size(), 1u);
}

// Seven codes are each tried in both modes. The signature check stays real and passes, so the
// failure comes from the install step alone.
TEST_F(CM93LoadThreadTest, EachFailingInstallResultIsSaidForInstallAndUpdate)
{
    const std::pair<win::HRESULT, int32_t> cases[] = {
        {win::E_FAIL, kSetupUnspecifiedError},          {ce::kCdAdminDiskFull, kSetupDiskSpace},
        {ce::kCdAdminPathError, kSetupPathError},       {ce::kCdAdminRegistryError, kSetupRegistryError},
        {ce::kCdAdminDatabaseFileError, kSetupDatabaseFileError}, {ce::kCdAdminFileSystemError, kSetupFileSystemError},
        {ce::kCdAdminSystemError, kSetupWindowsError},
    };
    Read(Medium("e1"));
    Run(DatabaseJobMode::Install);  // installed, for the updates
    // Throws away the messages of the preparing install, so that the loop sees its own.
    Messages();
    Read(Medium("e2", {"World", 2}));
    for (const auto& [code, result] : cases) {
        admin->install = code;
        // World is already installed here, yet the job says the install sentence: the mode it was
        // given decides, not the state of the medium.
        Run(DatabaseJobMode::Install);
        EXPECT_EQ(Messages().back(), SetupResultSentence(SetupOperation::Install, result));
        Run(DatabaseJobMode::Update);
        EXPECT_EQ(Messages().back(), SetupResultSentence(SetupOperation::Update, result));
        EXPECT_TRUE(Logged(std::string(SetupResultSentence(SetupOperation::Update, result))));
        EXPECT_EQ(window.steps.back(), "end");
    }
    // The loop compares with the same function that supplies the sentences; this literal text pins
    // one of them independently.
    EXPECT_EQ(SetupResultSentence(SetupOperation::Install, kSetupDiskSpace), "There is not enough free disk space on the harddisk to install this chart Database.");
    setup->RefreshDatabaseList();
    ASSERT_EQ(setup->m_pDatabases.size(), 1u);
    EXPECT_EQ(setup->m_pDatabases[0].edition, 1);  // the installed database stays as it was
}

TEST_F(CM93LoadThreadTest, TheMediumIsCopiedFirstAndInstalledFromTheCopy)
{
    const std::string medium = Medium("e1");
    const fs::path copy = home / "copy";
    // Leftovers from an earlier copy, which must be gone once the medium has been copied.
    fs::create_directories(copy / "old");
    home.write("copy/old/stale.txt", "x");
    Read(medium);
    Run(DatabaseJobMode::Install, copy.string());
    const auto messages = Messages();
    EXPECT_EQ(messages[0], "Copying charts being loaded to '" + copy.string() + "'...");
    EXPECT_EQ(messages.back(), "The chart database has been successfully installed.");
    // After the copy the set-up's medium path points to the copy, with a trailing "/", and the
    // install reads from there.
    EXPECT_EQ(setup->m_sMediumPath, copy.string() + "/");
    EXPECT_TRUE(fs::exists(copy / ce::kMediumDescriptorFile));
    EXPECT_FALSE(fs::exists(copy / "old"));

    // A medium inside the copy folder, an empty copy path and a copy folder that is not there
    // are not copied.
    for (const std::string& path : {copy.string(), std::string(), (home / "missing").string()}) {
        // The medium is now the copy itself. With `path` naming the same folder, copying would
        // empty it before it could be read.
        Read(copy.string() + "/");
        Run(DatabaseJobMode::Install, path);
        const auto again = Messages();
        // A copy would announce itself first, so a check heading at index 0 shows that none was
        // begun.
        EXPECT_EQ(again[0], "Checking World(1) signature") << path;
    }
}

TEST(LiesInsideFolder, ComparesWholePathComponents)
{
    struct Case {
        const char* path;
        const char* folder;
        bool inside;
    };
    // The ".." cases depend on the paths being normalised first: "/data/copy/../copy/World"
    // becomes "/data/copy/World" and lies inside, while "/data/copy/../other/" becomes
    // "/data/other/" and does not.
    const Case cases[] = {
        {"/data/copy/World/", "/data/copy", true},
        {"/data/copy", "/data/copy/", true},
        {"/data/copy/../copy/World", "/data/copy", true},
        {"/media/usb/copy/World/", "/copy", false},  // the name alone, elsewhere
        {"/data/copy2/World/", "/data/copy", false},
        {"/data/copy/../other/", "/data/copy", false},
        {"/data/copy/World/", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LiesInsideFolder(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

TEST_F(CM93LoadThreadTest, AMediumGoneDuringTheCopyIsSaidAndTheInstallGoesOnFromTheMedium)
{
    const std::string medium = Medium("e1");
    Read(medium);
    fs::remove_all(home / "media" / "e1");  // pulled out after it was read
    const fs::path copy = home / "copy";
    fs::create_directories(copy);
    Run(DatabaseJobMode::Install, copy.string());
    const auto messages = Messages();
    // Index 0 announced the copy; the failure follows directly after it.
    EXPECT_EQ(messages[1], "Error: Copying charts to '" + copy.string() + "' failed, copy may be incomplete");
    EXPECT_TRUE(Logged("Error: Copying charts to '" + copy.string() + "' failed, copy may be incomplete"));
    // A failed copy leaves the medium path alone. The job goes on from the original place and ends
    // with a path error, because the medium is gone from there too.
    EXPECT_EQ(setup->m_sMediumPath, medium);
    EXPECT_EQ(messages.back(), "The directory name for the chart database is invalid (Path error).");
    EXPECT_EQ(window.steps.back(), "end");
}

TEST_F(CM93LoadThreadTest, AJobAskedToStopBeforeItsEndSkipsTheEndStep)
{
    Read(Medium("e1"));
    std::stop_source stop;
    // The stop is requested before the job even begins, yet the check and install steps still
    // start; the request shows at the end step, which is left out.
    stop.request_stop();
    CM93LoadThread job({setup.get(), &progress, &window, &window}, log.string(), "", DatabaseJobMode::Install);
    job.Execute(stop.get_token());
    EXPECT_EQ(window.steps.back(), "start: Installing World(1)");
    // The busy flag is cleared on this way out too.
    EXPECT_FALSE(chartimport::ChartLoadingBusy);
    // The three empty lines that close a job in the log are missing as well.
    EXPECT_FALSE(Logged(""));
}

}  // namespace
}  // namespace korvan::chartloading
