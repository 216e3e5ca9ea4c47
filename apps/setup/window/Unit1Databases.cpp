// The chart database pages of "Chart Installation / Misc": the installation status with
// "Copy", and the page that reads a chart medium on a drive (or takes an installed database)
// and installs, updates, removes or makes default through the chart database set-up, with the
// wait window while a database is copied.

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>

#include <algorithm>
#include <functional>

#include "apps/setup/window/FormControls.h"
#include "apps/setup/window/SetupManager.h"
#include "apps/setup/window/Unit1.h"
#include "apps/setup/window/Waitwindow.h"
#include "platform/vcl/DropDownComboBox.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/PlatformIni.h"

namespace korvan::setup {

namespace {

using chartloading::MediumState;

// Builds two stacked pages, one with the installation status and one where a chart database is
// read from a drive or picked from the installed ones. Reading and picking both leave their
// outcome in SetupManager's medium fields, and ShowDatabaseChoices draws the page from these
// fields and DBSelectionMode. Start runs the checked operation, reports its result and sets the
// medium state back to NotRead, so a database must be read or picked again before the next
// operation.
constexpr int kPageWidth = 420;
constexpr int kOptionTop = 242;
// The first offered option sits at 242 and each further one 46 lower. Three options end at 242 + 2
// * 46 + 38 = 372, above the Start button at 390; a fourth would overlap it.
constexpr int kOptionStep = 46;
constexpr const char* kDefaultOptionText = "Set this Database as default.";
constexpr const char* kProtectedText =
    "This database is protected. In order to remove this database, you must insert the chart CD.";
constexpr uint32_t kQuestionFlags = vcl::MB_YESNO | vcl::MB_ICONWARNING | vcl::MB_TASKMODAL | vcl::MB_TOPMOST;

constexpr std::size_t Index(SetupOperation operation) { return static_cast<std::size_t>(operation); }

// The options from top to bottom.
constexpr std::array<SetupOperation, 4> kOptionOrder = {SetupOperation::Install, SetupOperation::Update,
                                                           SetupOperation::Remove, SetupOperation::SetDefault};

QLabel* Mark(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QRect& geometry)
{
    auto* mark = Named(new QLabel(parent), name, geometry);
    mark->setPixmap(parent->style()->standardIcon(icon).pixmap(geometry.size()));
    return mark;
}

QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

}  // namespace

// Creates both pages with fixed geometry and connects their controls last. The option buttons
// share one parent, so Qt treats them as one exclusive group; showing, moving and checking them is
// left to ShowDatabaseChoices.
void TForm1::BuildDatabasePages()
{
    PagesDB = Named(new QStackedWidget(TabSheet3), "PagesDB", QRect(8, 8, kPageWidth, 424));
    PagesDB->setFrameShape(QFrame::StyledPanel);

    TabDBMain = new QWidget;
    TabDBMain->setObjectName("TabDBMain");
    auto* title = Named(new QLabel("Chart Databases", TabDBMain), "lbDBTitle", QRect(8, 8, 400, 20));
    title->setFont(Bold(title->font()));
    imgDBInstalled = Mark(TabDBMain, "imgDBInstalled", QStyle::SP_DialogApplyButton, QRect(8, 40, 32, 32));
    lbDBStatus = Named(new QLabel(TabDBMain), "lbDBStatus", QRect(48, 36, 360, 90));
    lbDBStatus->setWordWrap(true);
    lbDBStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    btnInstallMaps = Named(new QPushButton("Copy", TabDBMain), "btnInstallMaps", QRect(48, 136, 100, 30));
    btnInstallMaps->setToolTip("Install, update or remove chart databases from a chart CD or another drive");
    PagesDB->addWidget(TabDBMain);

    QWidget* t = TabDBDB = new QWidget;
    TabDBDB->setObjectName("TabDBDB");
    lbDBCaption = Named(new QLabel("Read Chart Database CD", t), "lbDBCaption", QRect(8, 6, 400, 20));
    lbDBCaption->setFont(Bold(lbDBCaption->font()));
    lbDBHint = Named(new QLabel("Select the CD-ROM drive.", t), "lbDBHint", QRect(8, 26, 400, 18));
    auto* drives = new vcl::DropDownComboBox(t);
    drives->OnDropDown = [this] { DriveSelectDropDown(); };
    DriveSelect = Named<QComboBox>(drives, "DriveSelect", QRect(8, 48, 200, 26));
    btnDBOverride = Named(new QPushButton("Select an installed DB", t), "btnDBOverride", QRect(216, 48, 196, 26));
    lbInstalledDBs = Named(new QLabel("Installed Databases", t), "lbInstalledDBs", QRect(8, 82, 400, 18));
    ListInstalledDBs = Named(new QListWidget(t), "ListInstalledDBs", QRect(8, 100, 404, 66));
    lbDBFound = Named(new QLabel(t), "lbDBFound", QRect(8, 172, 404, 20));
    lbDBFound->setFont(Bold(lbDBFound->font()));
    imgDBValid = Mark(t, "imgDBValid", QStyle::SP_DialogApplyButton, QRect(8, 194, 20, 20));
    // Takes the same place as imgDBValid, so the two must not be shown together;
    // ShowDatabaseChoices hides both before it shows one.
    imgDBError = Mark(t, "imgDBError", QStyle::SP_MessageBoxCritical, QRect(8, 194, 20, 20));
    lbDBFoundText = Named(new QLabel(t), "lbDBFoundText", QRect(34, 194, 378, 20));
    lbAlternatives = Named(new QLabel("Alternatives:", t), "lbAlternatives", QRect(8, 216, 200, 18));
    DBDivider = Named(new QFrame(t), "DBDivider", QRect(8, 236, 404, 2));
    DBDivider->setFrameShape(QFrame::HLine);
    DBDivider->setFrameShadow(QFrame::Sunken);
    const auto option = [&](SetupOperation op, const char* name, const char* caption, const char* textName,
                            const char* text) {
        DBOption[Index(op)] = Named(new QRadioButton(caption, t), name, QRect(8, kOptionTop, 300, 22));
        DBOptionText[Index(op)] = Named(new QLabel(text, t), textName, QRect(28, kOptionTop + 20, 384, 18));
    };
    option(SetupOperation::Install, "rbDBInstall", "Install", "lbDBInstall", "Copy this Database to the harddrive.");
    option(SetupOperation::Update, "rbDBUpdate", "Update", "lbDBUpdate", "Update existing Database with new CD.");
    option(SetupOperation::Remove, "rbDBRemove", "Remove", "lbDBRemove", "Delete this Database from the harddrive.");
    option(SetupOperation::SetDefault, "rbDBDefault", "Set as Default", "lbDBDefault", kDefaultOptionText);
    btnDBExecute = Named(new QPushButton("Start", t), "btnDBExecute", QRect(8, 390, 100, 28));
    btnReturn = Named(new QPushButton("Back", t), "btnReturn", QRect(312, 390, 100, 28));
    PagesDB->addWidget(TabDBDB);

    // Connected after both pages were added: the first addWidget makes its page current and would
    // run the handler before the second page is built. The signal comes on a change of page, so
    // setting the current page again refreshes nothing.
    connect(PagesDB, &QStackedWidget::currentChanged, this, [this](int page) {
        if (page == 0) TabDBMainShow();
        else TabDBDBShow();
    });
    connect(btnInstallMaps, &QPushButton::clicked, this, [this] { btnInstallMapsClick(); });
    connect(btnReturn, &QPushButton::clicked, this, [this] { btnReturnClick(); });
    connect(DriveSelect, &QComboBox::activated, this, [this] { DriveSelectChange(true); });
    connect(btnDBOverride, &QPushButton::clicked, this, [this] { btnDBOverrideClick(); });
    connect(ListInstalledDBs, &QListWidget::itemClicked, this, [this] { ListInstalledDBsClick(); });
    connect(btnDBExecute, &QPushButton::clicked, this, [this] { btnDBExecuteClick(); });
}

void TForm1::TabDBMainShow()
{
    SetupManager& setup = *links_.setupManager;
    const DatabaseStatusText status = setup.GetStatusText();
    imgDBInstalled->setVisible(!setup.m_pDatabases.empty());
    lbDBStatus->setText(QString::fromStdString(status.text));
    btnInstallMaps->setVisible(status.copyShown);
}

void TForm1::btnInstallMapsClick() { PagesDB->setCurrentWidget(TabDBDB); }

void TForm1::btnReturnClick() { PagesDB->setCurrentWidget(TabDBMain); }

// Forgets what was read. Moving to the second entry does not read that drive, so CurrentDrive
// stays 0 and the state NotRead until a drive is read or an installed database is picked.
void TForm1::ResetDatabaseChoice()
{
    CurrentDrive = 0;
    if (DriveSelect->count() > 1) {
        const QSignalBlocker quiet(DriveSelect);
        DriveSelect->setCurrentIndex(1);
    }
    links_.setupManager->m_nMediumState = MediumState::NotRead;
}

// Brings the page back to reading a drive, undoing what btnDBOverrideClick set up. FillDriveList
// already reads the selected drive, so ShowDatabaseChoices comes last and draws what was found;
// called before it, it would meet NotRead and offer nothing.
void TForm1::TabDBDBShow()
{
    DBSelectionMode = false;
    ListInstalledDBs->setGeometry(8, 100, 404, 66);
    ListInstalledDBs->setSelectionMode(QAbstractItemView::NoSelection);
    ListInstalledDBs->setStyleSheet("QListWidget { background: palette(button); }");
    lbInstalledDBs->show();
    ResetDatabaseChoice();
    FillInstalledList(false);
    FillDriveList(true);
    ShowDatabaseChoices();
}

// Rebuilds the list from the installed databases. A kept selection is a row number taken before
// clearing, so after a removal that row can show another entry or be gone: with row 2 chosen and
// two entries left, 2 < 2 fails and nothing is selected.
void TForm1::FillInstalledList(bool keepSelection)
{
    const SetupManager& setup = *links_.setupManager;
    const int selected = keepSelection ? ListInstalledDBs->currentRow() : -1;
    ListInstalledDBs->clear();
    if (setup.m_pDatabases.empty()) {
        ListInstalledDBs->hide();
        lbInstalledDBs->setText("No chart databases installed.");
        return;
    }
    lbInstalledDBs->setText("Installed Databases");
    for (const chartloading::TSetupDatabase& db : setup.m_pDatabases)
        ListInstalledDBs->addItem(QString::fromStdString(DatabaseListEntry(db)));
    // Sorting separates the rows from the order of m_pDatabases, which is why a click finds its
    // database by the name in the entry and not by the row.
    ListInstalledDBs->sortItems();
    ListInstalledDBs->show();
    if (selected >= 0 && selected < ListInstalledDBs->count()) ListInstalledDBs->setCurrentRow(selected);
    else ListInstalledDBs->setCurrentRow(-1);
}

// Lists the drives again and reads the selected one. With selectCdDrive the last CD or DVD drive
// in the list wins, or the first entry if there is none; otherwise the former position is kept, or
// nothing is selected if the list became too short.
void TForm1::FillDriveList(bool selectCdDrive)
{
    const int previous = DriveSelect->currentIndex();
    drives_ = ListMediumDrives(win::LoadPlatformSettings());
    const QSignalBlocker quiet(DriveSelect);
    DriveSelect->clear();
    int cdDrive = -1;
    for (const MediumDrive& drive : drives_) {
        if (drive.kind == DriveKind::CdDvd) cdDrive = DriveSelect->count();
        // The leading space puts the letter at position 1, where DriveSelectChange picks it up: "
        // D:  " gives 'D'.
        DriveSelect->addItem(QString(" %1:  %2").arg(QChar(drive.letter)).arg(DriveKindText(drive.kind)));
    }
    if (selectCdDrive) DriveSelect->setCurrentIndex(cdDrive >= 0 ? cdDrive : 0);
    else DriveSelect->setCurrentIndex(previous >= 0 && previous < DriveSelect->count() ? previous : -1);
    DriveSelectChange(false);
}

void TForm1::DriveSelectDropDown() { FillDriveList(false); }

// Reads the drive named by the current entry into SetupManager. The choices are redrawn here for a
// user's pick; TabDBDBShow draws them itself once its own reading is done.
void TForm1::DriveSelectChange(bool byUser)
{
    const QString item = DriveSelect->currentText();
    // Without a selected entry the text is empty, and the former drive and medium state stay.
    if (item.size() < 2) return;
    CurrentDrive = item.at(1).toLatin1();
    std::filesystem::path root;
    for (const MediumDrive& drive : drives_)
        if (drive.letter == CurrentDrive) root = drive.root;
    ScanDriveForDatabase(*links_.setupManager, root);
    if (byUser) ShowDatabaseChoices();
}

// Switches the page from drives to installed databases. ShowDatabaseChoices shows this button in
// the NoDatabase state, where the options are already hidden. The mode lasts until TabDBDBShow
// runs at the next visit to the page.
void TForm1::btnDBOverrideClick()
{
    DriveSelect->hide();
    btnDBOverride->hide();
    DBSelectionMode = true;
    lbInstalledDBs->hide();
    ListInstalledDBs->setGeometry(8, 48, 404, 118);
    ListInstalledDBs->setSelectionMode(QAbstractItemView::SingleSelection);
    ListInstalledDBs->setStyleSheet("QListWidget { background: white; }");
    ListInstalledDBs->setCurrentRow(-1);
    ListInstalledDBs->clearSelection();
    lbDBCaption->setText("Select a Database");
    lbDBHint->setText("Select an installed chart database.");
    lbDBFound->hide();
    lbDBFoundText->hide();
    imgDBError->hide();
}

void TForm1::ListInstalledDBsClick()
{
    if (!DBSelectionMode || ListInstalledDBs->currentItem() == nullptr) return;
    const std::string name = DatabaseNameOfEntry(ListInstalledDBs->currentItem()->text().toStdString());
    if (!name.empty()) links_.setupManager->SelectInstalledDatabase(name);
    ShowDatabaseChoices();
}

// Hides the controls that depend on the medium, then shows those its state calls for. The state
// decides which operations are offered, and the offered ones are stacked from the top without
// gaps.
void TForm1::ShowDatabaseChoices()
{
    const SetupManager& setup = *links_.setupManager;
    DriveSelect->setVisible(!DBSelectionMode);
    lbDBCaption->setText(DBSelectionMode ? "Select a Database" : "Read Chart Database CD");
    lbDBHint->setText(DBSelectionMode ? "Select an installed chart database." : "Select the CD-ROM drive.");
    for (std::size_t i = 0; i < DBOption.size(); ++i) {
        DBOption[i]->hide();
        DBOptionText[i]->hide();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lbDBFound, lbDBFoundText, imgDBValid, imgDBError, lbAlternatives,
                                                      DBDivider, btnDBExecute, btnDBOverride})
        w->hide();
    // An earlier call may have left the protection text in this label, and the comparison further
    // down would then still find it.
    DBOptionText[Index(SetupOperation::SetDefault)]->setText(kDefaultOptionText);

    bool isDefault = false;
    // An index below 0 or past the end leaves isDefault false. The sign is tested before the cast,
    // because -1 would turn into a huge number.
    if (setup.m_nInstalledIndex >= 0 && std::size_t(setup.m_nInstalledIndex) < setup.m_pDatabases.size())
        isDefault = setup.m_pDatabases[std::size_t(setup.m_nInstalledIndex)].current;
    std::vector<SetupOperation> offered;
    switch (setup.m_nMediumState) {
        case MediumState::NotRead: return;
        case MediumState::NoDatabase:
            lbDBFound->setText("No Chart Database Found");
            lbDBFoundText->setText(QString::fromStdString(std::string(MediumStateText(setup.m_nMediumState))));
            lbDBFound->show();
            lbDBFoundText->show();
            imgDBError->show();
            btnDBOverride->setVisible(!setup.m_pDatabases.empty() && !DBSelectionMode);
            return;
        case MediumState::NotInstalled: offered = {SetupOperation::Install}; break;
        case MediumState::SameEdition:
            // A protected database picked from the installed list gets no Remove. Read from a
            // drive, the page is not in selection mode, so the case falls through and offers
            // Remove.
            if (DBSelectionMode && IsProtectedDatabase(setup.m_sMediumDatabase)) {
                DBOptionText[Index(SetupOperation::SetDefault)]->setText(kProtectedText);
                if (!isDefault) offered = {SetupOperation::SetDefault};
                break;
            }
            [[fallthrough]];
        case MediumState::MediumOlder:
            offered = {SetupOperation::Remove};
            if (!isDefault) offered.push_back(SetupOperation::SetDefault);
            break;
        case MediumState::MediumNewer:
            offered = {SetupOperation::Update, SetupOperation::Remove};
            if (!isDefault) offered.push_back(SetupOperation::SetDefault);
            break;
    }
    QLabel* defaultText = DBOptionText[Index(SetupOperation::SetDefault)];
    const bool protectedText = defaultText->text() == kProtectedText;
    defaultText->setWordWrap(protectedText);
    // The protection text stands alone in the place of the options.
    if (offered.empty() && protectedText) {
        defaultText->setGeometry(8, kOptionTop, 404, 34);
        defaultText->show();
    }
    int y = kOptionTop;
    // Walks kOptionOrder and not the offered list, so the order on the page is fixed. For a newer
    // edition of a database that is not the default, Update comes to y = 242, Remove to 288 and
    // Set as Default to 334.
    for (SetupOperation op : kOptionOrder) {
        if (std::find(offered.begin(), offered.end(), op) == offered.end()) continue;
        DBOption[Index(op)]->setGeometry(8, y, 300, 22);
        DBOptionText[Index(op)]->setGeometry(28, y + 20, 384, op == SetupOperation::SetDefault && protectedText ? 34 : 18);
        DBOption[Index(op)]->show();
        DBOptionText[Index(op)]->show();
        y += kOptionStep;
    }
    const bool defaultOffered =
        std::find(offered.begin(), offered.end(), SetupOperation::SetDefault) != offered.end();
    // Set as Default is checked where it is offered, else the first offered operation: for the
    // default database with a newer medium that is Update, not Remove.
    if (defaultOffered) DBOption[Index(SetupOperation::SetDefault)]->setChecked(true);
    else if (!offered.empty()) DBOption[Index(offered.front())]->setChecked(true);

    lbDBFoundText->setText(QString::fromStdString(std::string(MediumStateText(setup.m_nMediumState))));
    lbDBFound->setText(QString::fromStdString((DBSelectionMode ? "Selected: " : "Found: ") + setup.m_sMediumDatabase +
                                              "(" + std::to_string(setup.m_nMediumEdition) + ")"));
    // Start is shown even if no option is offered; btnDBExecuteClick then finds none visible and
    // just resets the page.
    for (QWidget* w : std::initializer_list<QWidget*>{lbDBFound, lbDBFoundText, imgDBValid, lbAlternatives, DBDivider,
                                                      btnDBExecute})
        w->show();
}

// Puts the wait window, centred on the primary screen, in place of the form. Each call needs a
// HideWaitWindow after the work, or the form stays hidden.
void TForm1::ShowWaitWindow(const std::string& header, const std::string& text)
{
    TWaitWin* wait = links_.waitWin;
    wait->Label1->setText(QString::fromStdString(header));
    wait->Label2->setText(QString::fromStdString(text));
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        wait->move(area.center() - QPoint(wait->width() / 2, wait->height() / 2));
    }
    wait->show();
    hide();
    // Repaint draws the window at once; the event run after it handles what show and hide have
    // queued, while user input is held back for later.
    wait->repaint();
    // The window is drawn before the copy holds the program.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm1::HideWaitWindow()
{
    links_.waitWin->hide();
    show();
}

void TForm1::ReportDatabaseResult(SetupOperation operation, int32_t result)
{
    ShowSetupWarning(std::string(SetupResultSentence(operation, result)),
                     std::string(DatabaseResultCaption(operation, result)));
}

// Runs the checked operation. Update and Remove ask first, and an answer other than Yes returns
// with the choices untouched. Afterwards the list is filled again, since the installed databases
// may have changed.
void TForm1::btnDBExecuteClick()
{
    SetupManager& setup = *links_.setupManager;
    const auto chosen = [this](SetupOperation op) {
        // A hidden radio button keeps its check from an earlier database, so visibility is tested
        // as well; without it an operation that is not offered could run.
        return DBOption[Index(op)]->isVisible() && DBOption[Index(op)]->isChecked();
    };
    const std::string name = setup.m_sMediumDatabase;
    const std::string edition = std::to_string(setup.m_nMediumEdition);
    if (chosen(SetupOperation::Install)) {
        ShowWaitWindow("Installing " + name + "(" + edition + ")",
                       "The chart Database is being copied to harddisk and registered. This operation may take a few "
                       "minutes, please wait.");
        setup.m_sProgressText = "Installing " + name + " edition " + edition;
        const int32_t result = setup.InstallDatabase();
        // Reported while the wait window still stands, as the form stays hidden until
        // HideWaitWindow.
        ReportDatabaseResult(SetupOperation::Install, result);
        HideWaitWindow();
    } else if (chosen(SetupOperation::Update)) {
        if (vcl::ShowMessageBox("The installed database " + name + " will be replaced by edition " + edition +
                                    " of this CD.\n\nUpdate the database?",
                                "WARNING", kQuestionFlags) != vcl::IDYES)
            return;
        ShowWaitWindow("Updating " + name + " to " + edition,
                       "The chart database is being updated to the new edition. This operation may take a few "
                       "minutes, please wait.");
        setup.m_sProgressText = "Updating " + name + " to edition " + edition;
        const int32_t result = setup.UpdateDatabase();
        ReportDatabaseResult(SetupOperation::Update, result);
        HideWaitWindow();
    } else if (chosen(SetupOperation::SetDefault)) {
        ReportDatabaseResult(SetupOperation::SetDefault, setup.SetDefaultDatabase());
    } else if (chosen(SetupOperation::Remove)) {
        if (vcl::ShowMessageBox("The database " + name + " will be deleted from the harddrive.\n\nRemove the database?",
                                "WARNING", kQuestionFlags) != vcl::IDYES)
            return;
        ReportDatabaseResult(SetupOperation::Remove, setup.RemoveDatabase());
    }
    // Leaves the state at NotRead, so the ShowDatabaseChoices below hides the options and Start.
    ResetDatabaseChoice();
    FillInstalledList(DBSelectionMode);
    if (DBSelectionMode && ListInstalledDBs->isVisible()) ListInstalledDBs->setFocus();
    ShowDatabaseChoices();
}

}  // namespace korvan::setup
