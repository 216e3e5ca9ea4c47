// The chart database pages of a started Setup on an installed chart engine, with chart media on
// drives mapped in Platform.ini: the messages of every result, a database installed, updated
// and removed from a drive with the wait window's progress, the installed list as a choice of
// its own with the protected databases, and the set-up's status text and progress.

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <fstream>
#include <map>

#include "apps/setup/databases/DatabaseTexts.h"
#include "apps/setup/databases/MediumDrives.h"
#include "apps/setup/test/SetupPagesFixture.h"
#include "apps/setup/window/SetupManager.h"
#include "apps/setup/window/Waitwindow.h"
#include "outside/chartengine/cdadmin/CDAdmin.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tools/cemedium/DatabaseMedium.h"

namespace korvan::setup {
namespace {

namespace fs = std::filesystem;
using DO = SetupOperation;

// The sentence and the caption are found by separate functions, so each row checks that they
// agree: a code must not get an error text under "Completed", or the reverse.
TEST(DatabaseResultTexts, EachCodeOfEachOperationHasItsMessage)
{
    struct Row {
        DO operation;
        int32_t code;
        const char* caption;
        const char* text;
    };
    // The operations know different codes: setting the default has errors 1, 4 and 7, removal 1,
    // 4, 6 and 7. All others fall through to success, so Remove with 3 reads "successfully
    // removed". A new error code needs its text here first, or it will be reported as success.
    const Row rows[] = {
        {DO::Install, 0, "Completed", "The chart database has been successfully installed."},
        {DO::Install, 1, "Error Encountered", "An unknown error occurred during the installation of the chart database."},
        {DO::Install, 2, "Error Encountered", "There is not enough free disk space on the harddisk to install this chart Database."},
        {DO::Install, 3, "Error Encountered", "The directory name the chart database was to be installed from is invalid (Path error)."},
        {DO::Install, 4, "Error Encountered", "An error in the registry information for the chart database prevented the database from being installed (Registry error)."},
        {DO::Install, 5, "Error Encountered", "An error in the chart database on cd-rom prevented the database from being installed (DB file missing or corrupted)."},
        {DO::Install, 6, "Error Encountered", "A windows file system error occurred during the chart database installation process (Filesystem error)."},
        {DO::Install, 7, "Error Encountered", "An unknown Windows error occurred during the chart database installation process (Windows error)."},
        {DO::Update, 0, "Completed", "The chart database has been successfully updated."},
        {DO::Update, 1, "Error Encountered", "An unknown error occurred while updating the chart database."},
        {DO::Update, 2, "Error Encountered", "There is not enough free disk space on the harddisk to update this chart database."},
        {DO::Update, 3, "Error Encountered", "The directory name the chart database was to be updated from is invalid (Path error)."},
        {DO::Update, 4, "Error Encountered", "An error in the registry information for the chart database prevented the database from being updated (Registry error)."},
        {DO::Update, 5, "Error Encountered", "An error in the chart database on cd-rom prevented the database from being updated (DB file missing or corrupted)."},
        {DO::Update, 6, "Error Encountered", "A windows file system error occurred during the chart database update process (Filesystem error)."},
        {DO::Update, 7, "Error Encountered", "An unknown Windows error occurred during the chart database update process (Windows error)."},
        {DO::SetDefault, 0, "Completed", "The chart database has been set as default."},
        {DO::SetDefault, 1, "Error Encountered", "An unknown error occurred while attempting to set the default database."},
        {DO::SetDefault, 4, "Error Encountered", "An error in the registry information for the chart database prevented the database from being set as default (Registry error)."},
        {DO::SetDefault, 7, "Error Encountered", "An unknown Windows error occurred during the operation (Windows error)."},
        {DO::Remove, 0, "Completed", "The chart database has been successfully removed."},
        {DO::Remove, 1, "Error Encountered", "An unknown error occurred while attempting to remove the chart database."},
        {DO::Remove, 4, "Error Encountered", "An error in the registry information for the chart database prevented the database from being removed (Registry error)."},
        {DO::Remove, 6, "Error Encountered", "A windows file system error occurred during the chart database removal process (Filesystem error)."},
        {DO::Remove, 7, "Error Encountered", "An unknown Windows error occurred during the chart database removal process (Windows error)."},
        // Codes an operation does not return count as success.
        {DO::SetDefault, 2, "Completed", "The chart database has been set as default."},
        {DO::SetDefault, 6, "Completed", "The chart database has been set as default."},
        {DO::Remove, 3, "Completed", "The chart database has been successfully removed."},
        {DO::Remove, 5, "Completed", "The chart database has been successfully removed."},
        {DO::Install, 9, "Completed", "The chart database has been successfully installed."},
    };
    for (const Row& r : rows) {
        // Operation and code are printed with a failure, since they alone identify the row.
        EXPECT_EQ(SetupResultSentence(r.operation, r.code), r.text) << int(r.operation) << " " << r.code;
        EXPECT_EQ(DatabaseResultCaption(r.operation, r.code), r.caption) << int(r.operation) << " " << r.code;
    }
}

TEST(DatabaseListEntries, NameEditionAndDefaultMarkAndTheNameReadBack)
{
    // Name, edition and default mark. The mark goes inside the brackets after the edition, so one
    // cut removes both when the name is read back.
    EXPECT_EQ(DatabaseListEntry({"Cmap World", 12, true}), "Cmap World (12,Default)");
    EXPECT_EQ(DatabaseListEntry({"ENC", 3, false}), "ENC (3)");
    EXPECT_EQ(DatabaseNameOfEntry("Cmap World (12,Default)"), "Cmap World");
    EXPECT_EQ(DatabaseNameOfEntry("Odd (name) (4)"), "Odd (name)");  // the last "(" ends the name
    // An entry with nothing before the bracket gives an empty name.
    EXPECT_EQ(DatabaseNameOfEntry(" (4)"), "");
    // Protection goes by the exact name, case included; containing a protected name is not enough.
    for (const char* name : {"ENC", "World", "ChartletsBase", "Professional+"}) EXPECT_TRUE(IsProtectedDatabase(name));
    EXPECT_FALSE(IsProtectedDatabase("world"));
    EXPECT_FALSE(IsProtectedDatabase("Cmap World"));
}

TEST(MediumDriveKinds, MissingFoldersAreNotPresentAndAFolderIsADrive)
{
    korvan::test::TempProgramFolder home;
    // An empty root stands for a drive that is not mapped.
    EXPECT_EQ(KindOfDriveRoot(""), DriveKind::NotPresent);
    EXPECT_EQ(KindOfDriveRoot(home / "gone"), DriveKind::NotPresent);
    // Only its presence is checked, because the kind of drive depends on where the temporary
    // folder lies.
    EXPECT_NE(KindOfDriveRoot(home.path()), DriveKind::NotPresent);
    win::PlatformSettings platform;
    platform.drives['D'] = home.path();
    const std::vector<MediumDrive> drives = ListMediumDrives(platform);
    // The list has one entry per letter whether or not the drive is mapped, so an index is the
    // letter's distance from C: 1 is D and 2 is E. The drive box on the page is used with the same
    // index.
    ASSERT_EQ(drives.size(), 6u);  // C to H
    EXPECT_EQ(drives.front().letter, 'C');
    EXPECT_EQ(drives.back().letter, 'H');
    EXPECT_EQ(drives[1].root, home.path());
    EXPECT_EQ(drives[2].kind, DriveKind::NotPresent);
}

// The keys are generated at the first call and then kept for the whole run. The engine folder and
// the media have to use the same ones, or the media's signatures would not fit the key the engine
// was given.
const cemedium::MediumSigners& Signers()
{
    static const auto keys = cemedium::GenerateSigners();
    return keys;
}

// Setup started on an installed chart engine without databases; drive C is an empty folder.
class DatabasePages : public test::SetupPages {
protected:
    void SetUp() override
    {
        // The base class comes first, since the steps below use the folder it provides. A failed
        // assertion in here keeps the test body from running.
        test::SetupPages::SetUp();
        ASSERT_EQ(ce::EngineInstall::ensureInstalled(), win::S_OK);
        // The tests start from a page that reports no installed databases, and their expected
        // lists leave no room for this one.
        ASSERT_EQ(ce::EngineInstall().removeAt(0), win::S_OK);  // the empty first database
        cemedium::WriteEngineSignatureKey(ce::EngineInstall::engineFolder(), Signers());
        fs::create_directories(home / "drive-c");
        drives["C"] = home / "drive-c";
        WriteSettings();
    }
    // A medium folder below the program folder.
    fs::path Medium(const std::string& leaf, cemedium::MediumPlan plan)
    {
        // The leaf may name several folders, so a medium can also lie below the root of the drive
        // that is mapped.
        cemedium::WriteMedium(home / "media" / leaf, plan, Signers());
        return home / "media" / leaf;
    }
    void MapDrive(const char* letter, const fs::path& root)
    {
        // The whole [Drives] section is written again from the map, so the drives mapped earlier,
        // C among them, stay in it. The tests map their drives before Start.
        drives[letter] = root;
        std::string ini = "[Drives]\n";
        for (const auto& [l, r] : drives) ini += l + "=" + r.string() + "\n";
        home.write("Platform.ini", ini);
    }
    void OpenDatabasePage()
    {
        // Takes the user's way through the tab and the button. The assertion ends only this
        // helper, not the test that called it.
        form->PageControl1->setCurrentWidget(form->TabSheet3);
        form->btnInstallMaps->click();
        ASSERT_EQ(form->PagesDB->currentWidget(), form->TabDBDB);
    }
    void ChooseDrive(char letter)
    {
        const int index = letter - 'C';
        form->DriveSelect->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which Qt keeps for a user's choice,
        // so it is sent by hand. That way choosing the same drive a second time also counts as a
        // new choice.
        emit form->DriveSelect->activated(index);
    }
    // Gives the options as the user sees them. A widget counts as visible only while its window
    // and page are, so the page must be open. The buttons are sorted by height because their order
    // in the array need not be their order on the page.
    std::vector<std::string> Offered() const
    {
        std::vector<QRadioButton*> shown;
        for (QRadioButton* b : form->DBOption)
            if (b->isVisible()) shown.push_back(b);
        std::sort(shown.begin(), shown.end(), [](QRadioButton* a, QRadioButton* b) { return a->y() < b->y(); });
        std::vector<std::string> names;  // top to bottom, the checked one marked
        for (QRadioButton* b : shown) names.push_back(b->text().toStdString() + (b->isChecked() ? "*" : ""));
        return names;
    }
    // Reads the entries whether or not the list itself is visible.
    std::vector<std::string> Installed() const
    {
        std::vector<std::string> entries;
        for (int i = 0; i < form->ListInstalledDBs->count(); ++i)
            entries.push_back(form->ListInstalledDBs->item(i)->text().toStdString());
        return entries;
    }
    std::string Text(QLabel* label) const { return label->text().toStdString(); }
    // The last message box as "caption|text".
    std::string LastBox() const
    {
        // Taking the last element of an empty list is undefined, so no box gives an empty text.
        if (boxes.Calls().empty()) return "";
        return boxes.Calls().back().caption + "|" + boxes.Calls().back().text;
    }

    // Drive letter to folder. A test also looks up a medium's folder here in order to delete it.
    std::map<std::string, fs::path> drives;
};

TEST_F(DatabasePages, InstallsUpdatesAndRemovesADatabaseFromADrive)
{
    MapDrive("D", Medium("edition-1", {"Chesapeake", 1}));
    // On drive E the newer edition lies in a folder of its own.
    Medium("e/zz-second/edition-2", {"Chesapeake", 2});
    fs::create_directories(home / "media" / "e" / "aa-first");
    // The medium is one folder below the root of E, so looking in the root alone does not find it.
    MapDrive("E", home / "media" / "e" / "zz-second");
    fs::create_directories(home / "media" / "empty");
    MapDrive("F", home / "media" / "empty");
    Start();

    form->PageControl1->setCurrentWidget(form->TabSheet3);
    EXPECT_EQ(Text(form->lbDBStatus), kNoDatabaseText);
    EXPECT_TRUE(form->btnInstallMaps->isVisible());
    EXPECT_FALSE(form->imgDBInstalled->isVisible());

    OpenDatabasePage();
    EXPECT_EQ(form->DriveSelect->count(), 6);
    // Only the beginning is compared, because what follows describes the folder's kind of drive
    // and can differ between machines.
    EXPECT_EQ(form->DriveSelect->itemText(1).left(5).toStdString(), " D:  ");
    EXPECT_EQ(form->DriveSelect->itemText(4), " G:  not present");
    EXPECT_EQ(Text(form->lbInstalledDBs), "No chart databases installed.");
    EXPECT_FALSE(form->ListInstalledDBs->isVisible());

    // An empty drive: nothing to pick from the installed list either.
    ChooseDrive('F');
    EXPECT_EQ(Text(form->lbDBFound), "No Chart Database Found");
    EXPECT_EQ(Text(form->lbDBFoundText), "The specified drive does not contain any Databases.");
    EXPECT_TRUE(form->imgDBError->isVisible());
    // The way to the installed list is offered only when something is installed; the next test has
    // the same empty drive with the button visible.
    EXPECT_FALSE(form->btnDBOverride->isVisible());
    EXPECT_FALSE(form->btnDBExecute->isVisible());

    ChooseDrive('D');
    EXPECT_EQ(Text(form->lbDBFound), "Found: Chesapeake(1)");
    EXPECT_EQ(Text(form->lbDBFoundText), "This Database has not been installed yet.");
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Install*"}));
    std::vector<int> progress;
    bool mainHidden = true;
    // Collects each change of the bar and checks at that moment which window is showing. Zero is
    // left out because the bar is set back while the windows are still changing over.
    QObject::connect(program->WaitWin->ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
        progress.push_back(v);
        if (v > 0) mainHidden = mainHidden && !form->isVisible() && program->WaitWin->isVisible();
    });
    // The click returns only after the installation has ended and its message box was answered, so
    // the results can be read at once.
    form->btnDBExecute->click();
    EXPECT_EQ(LastBox(), "Completed|The chart database has been successfully installed.");
    EXPECT_EQ(Text(program->WaitWin->Label1), "Installing Chesapeake(1)");
    ASSERT_FALSE(progress.empty());
    // This also gives the check of the windows its weight: at least one value above 0 was seen.
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(mainHidden);
    EXPECT_FALSE(program->WaitWin->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(fs::is_directory(ce::EngineInstall::databasesFolder() / "Chesapeake"));
    // The first database installed becomes the default without being asked for.
    EXPECT_EQ(Installed(), (std::vector<std::string>{"Chesapeake (1,Default)"}));
    // A new drive choice is needed before the next operation.
    EXPECT_EQ(program->WaitWin->ProgressBar1->value(), 100);
    // After an operation the options are withdrawn. The box still shows D, index 1, but
    // CurrentDrive is back at 0, so the drive must be chosen again before anything can run.
    EXPECT_EQ(Offered(), std::vector<std::string>{});
    EXPECT_EQ(form->DriveSelect->currentIndex(), 1);
    EXPECT_EQ(form->CurrentDrive, 0);

    // The newer edition, found by the second pass over the drive's folders.
    ChooseDrive('E');
    EXPECT_EQ(Text(form->lbDBFound), "Found: Chesapeake(2)");
    EXPECT_EQ(Text(form->lbDBFoundText), "This Database is a newer edition of an installed DB.");
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Update*", "Remove"}));  // already the default
    // The answer is laid ready before the click, because the box is answered while the click is
    // still being handled.
    boxes.Answer(vcl::IDNO);
    form->btnDBExecute->click();
    EXPECT_EQ(boxes.Calls().back().caption, "WARNING");
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Update*", "Remove"}));  // declined: nothing changed
    boxes.Answer(vcl::IDYES);
    // Emptied so that front() below is the first value of the update and not of the installation.
    progress.clear();
    form->btnDBExecute->click();
    EXPECT_EQ(LastBox(), "Completed|The chart database has been successfully updated.");
    EXPECT_EQ(Text(program->WaitWin->Label1), "Updating Chesapeake to 2");
    ASSERT_FALSE(progress.empty());
    // The bar stood at 100 from the installation, so going back to 0 is a change and is reported.
    // Had it already been at 0, no signal would have come.
    EXPECT_EQ(progress.front(), 0);  // showing the window started the bar again
    // An update replaces the edition and keeps the default mark.
    EXPECT_EQ(Installed(), (std::vector<std::string>{"Chesapeake (2,Default)"}));

    // The same edition again: it can be removed.
    ChooseDrive('E');
    EXPECT_EQ(Text(form->lbDBFoundText), "This Database has already been installed.");
    // With the same edition on the drive there is nothing to update, and it is already the
    // default, so removal is the only option and comes checked.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Remove*"}));
    boxes.Answer(vcl::IDYES);
    form->btnDBExecute->click();
    EXPECT_EQ(LastBox(), "Completed|The chart database has been successfully removed.");
    // Removal deletes the folder on disk as well as the entry in the list.
    EXPECT_FALSE(fs::exists(ce::EngineInstall::databasesFolder() / "Chesapeake"));
    EXPECT_EQ(Text(form->lbInstalledDBs), "No chart databases installed.");

    form->btnReturn->click();
    EXPECT_EQ(Text(form->lbDBStatus), kNoDatabaseText);
}

TEST_F(DatabasePages, TheInstalledListIsAChoiceAndProtectedDatabasesStay)
{
    // World is one of the protected names and Harbour is not. World is installed first and so
    // becomes the default.
    MapDrive("D", Medium("world", {"World", 12}));
    MapDrive("E", Medium("harbour", {"Harbour", 3}));
    fs::create_directories(home / "media" / "empty");
    MapDrive("F", home / "media" / "empty");
    Start();
    OpenDatabasePage();
    for (char drive : {'D', 'E'}) {
        ChooseDrive(drive);
        form->btnDBExecute->click();
        EXPECT_EQ(boxes.Calls().back().caption, "Completed");
    }
    // The calls of pick below rely on this order: row 0 is Harbour and row 1 is World.
    EXPECT_EQ(Installed(), (std::vector<std::string>{"Harbour (3)", "World (12,Default)"}));  // sorted

    ChooseDrive('F');
    // The drive is empty but databases are installed, so the page offers the installed list
    // instead.
    ASSERT_TRUE(form->btnDBOverride->isVisible());
    form->btnDBOverride->click();
    EXPECT_FALSE(form->DriveSelect->isVisible());
    EXPECT_EQ(Text(form->lbDBCaption), "Select a Database");
    EXPECT_EQ(Text(form->lbDBHint), "Select an installed chart database.");
    // Setting the row from code is not a click, so the handler is called directly afterwards.
    const auto pick = [&](int row) {
        form->ListInstalledDBs->setCurrentRow(row);
        form->ListInstalledDBsClick();
    };

    // The protected default: its text alone, and "Start" only refreshes.
    pick(1);
    EXPECT_EQ(Text(form->lbDBFound), "Selected: World(12)");
    EXPECT_EQ(Offered(), std::vector<std::string>{});
    // The labels are found by the number of the operation. This one also carries the protection
    // notice, and it is visible even when its option is not offered.
    QLabel* defaultText = form->DBOptionText[std::size_t(DO::SetDefault)];
    EXPECT_TRUE(defaultText->isVisible());
    EXPECT_EQ(Text(defaultText), "This database is protected. In order to remove this database, you must insert the chart CD.");
    const std::size_t before = boxes.Calls().size();
    form->btnDBExecute->click();
    // An unchanged count shows that there was neither a warning nor a result: no operation was
    // started.
    EXPECT_EQ(boxes.Calls().size(), before);

    // Another database: removal, and default pre-selected.
    pick(0);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Remove", "Set as Default*"}));
    EXPECT_EQ(Text(defaultText), "Set this Database as default.");
    // No answer is laid ready here, unlike before an update or a removal.
    form->btnDBExecute->click();
    EXPECT_EQ(LastBox(), "Completed|The chart database has been set as default.");
    // The mark has moved: World loses it as Harbour gains it.
    EXPECT_EQ(Installed(), (std::vector<std::string>{"Harbour (3,Default)", "World (12)"}));
    EXPECT_EQ(form->ListInstalledDBs->currentRow(), 0);  // the list keeps its choice

    // The protected database, no longer the default: only "Set as Default".
    pick(1);
    // Protection holds back only the removal. Now that World is not the default, it can be made
    // the default again.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Set as Default*"}));
    EXPECT_EQ(Text(defaultText), "This database is protected. In order to remove this database, you must insert the chart CD.");

    form->btnReturn->click();
    EXPECT_TRUE(form->imgDBInstalled->isVisible());
    // Only this part of the sentence is compared; the rest of its wording is left open.
    EXPECT_NE(Text(form->lbDBStatus).find("default is Harbour"), std::string::npos);
}

TEST_F(DatabasePages, AMediumThatCannotBeInstalledSaysWhyAndInstallsNothing)
{
    // A database name that is no folder name: no database on the drive.
    const fs::path badName = Medium("bad-name", {"Chesapeake", 1});
    // Only the descriptor is replaced, after the medium was written. Used as a folder name, this
    // one would lead out of the databases folder. The stream is a temporary and is closed at the
    // end of the statement, so the text is on disk before the drive is read.
    std::ofstream(badName / ce::kMediumDescriptorFile, std::ios::trunc) << "NAME=../Chesapeake\r\nEDITION=1\r\n";
    MapDrive("D", badName);
    MapDrive("E", Medium("stick", {"Chesapeake", 1}));
    Start();
    OpenDatabasePage();
    ChooseDrive('D');
    EXPECT_EQ(Text(form->lbDBFound), "No Chart Database Found");
    EXPECT_FALSE(form->btnDBExecute->isVisible());

    // The stick is pulled between its reading and the install.
    ChooseDrive('E');
    ASSERT_EQ(Offered(), (std::vector<std::string>{"Install*"}));
    // The page has already read the medium and still offers it, so the missing folder comes to
    // light only in the installation itself.
    fs::remove_all(drives["E"]);
    form->btnDBExecute->click();
    // This is the text of code 3 for Install.
    EXPECT_EQ(LastBox(), "Error Encountered|The directory name the chart database was to be installed from is invalid "
                         "(Path error).");
    // A failed installation must not leave a started folder behind.
    EXPECT_FALSE(fs::exists(ce::EngineInstall::databasesFolder() / "Chesapeake"));
    EXPECT_EQ(Text(form->lbInstalledDBs), "No chart databases installed.");
    // The main window has to come back and the wait window go after a failure just as after a
    // success.
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(program->WaitWin->isVisible());
}

TEST(SetupManagerForSetup, StatusTextWithoutAnEngineAndProgressOnlyWhileWaiting)
{
    korvan::test::TempProgramFolder home;
    SetupManager setup;
    // No engine is set up in this test, and the manager must cope with that: it reports the state
    // and gives a text for it.
    EXPECT_FALSE(setup.m_bEngineInstalled);
    const DatabaseStatusText status = setup.GetStatusText();
    EXPECT_EQ(status.text, kEngineMissingText);
    EXPECT_FALSE(status.copyShown);

    TWaitWin wait;
    setup.ShowProgressOn(&wait);
    setup.ReportProgress(40);
    // A progress bar whose value was never set reads -1 in Qt, so this shows that the report was
    // dropped and not stored for later.
    EXPECT_EQ(wait.ProgressBar1->value(), -1);  // not shown: untouched
    wait.show();
    setup.ReportProgress(40);
    EXPECT_EQ(wait.ProgressBar1->value(), 40);
    setup.ReportProgress(101);
    setup.ReportProgress(-1);
    // Values outside 0 to 100 are ignored and not clamped: clamping would have moved the bar to
    // 100 and then to 0.
    EXPECT_EQ(wait.ProgressBar1->value(), 40);
}

}  // namespace
}  // namespace korvan::setup
