// The "Data" tab and the upload to another station, through the program's start-up: the
// window's own FTP server plays the other station.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <fstream>

#include "core/settings/SaveSettings.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/SidePagesRadioGroup.h"
#include "mainwindow/ftp/DataCopyOptions.h"
#include "mainwindow/ftp/StationFtpClient.h"
#include "mainwindow/ftp/TransferAccount.h"
#include "platform/net/FtpServer.h"
#include "mainwindow/ftp/UserDataForTransfer.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Service.h"
#include "platform/win/IniFile.h"

namespace korvan::mainwindow {
namespace {

TEST(DataCopyOptionsTest, TheKindsOpenForTheFunctionAndTheToolsInHand)
{
    DataCopyInputs in;
    in.function = kDataToFile;
    DataCopyOptions o = DataCopyOptionsFor(in);  // nothing in hand, "All" not checked
    EXPECT_EQ(o.kindEnabled, (std::array<bool, 4>{false, false, false, false}));
    EXPECT_TRUE(o.shownEnabled);
    EXPECT_FALSE(o.oldFormatVisible);
    EXPECT_FALSE(o.checkAll);

    in.activeRouteHasId = true;
    in.symbolToolDown = true;
    o = DataCopyOptionsFor(in);
    EXPECT_EQ(o.kindEnabled, (std::array<bool, 4>{true, false, true, true}));  // lines go with symbols

    in = {};
    in.function = kDataFromFile;  // reading in takes everything the file holds
    o = DataCopyOptionsFor(in);
    EXPECT_EQ(o.kindEnabled, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_FALSE(o.shownEnabled);
    EXPECT_FALSE(o.datePickerVisible);
    EXPECT_TRUE(o.oldFormatVisible);
    EXPECT_EQ(o.checkAll, true);

    in.function = kDataDelete;
    in.allEnabled = false;
    o = DataCopyOptionsFor(in);
    EXPECT_EQ(o.checkAll, false);  // "Display selection" instead
    EXPECT_TRUE(o.areaChecked);
    EXPECT_FALSE(o.areaEnabled);
}

// Writes the archive it is asked to export, and records every request.
class RecordingUserData final : public UserDataForStationTransfer {
public:
    void BackupUserData(const UserDataBackupRequest& request) override
    {
        requests.push_back(request);
        if (request.exportObjects) std::ofstream(request.file, std::ios::binary) << "PK\x03\x04 routes";
    }
    void ImportTransferFile(const std::filesystem::path& file, bool foreign) override { imports.push_back({file, foreign}); }
    void AcknowledgeReplicatedRoute(int32_t) override {}
    bool WriteActiveRouteCopy() override { return false; }
    std::vector<UserDataBackupRequest> requests;
    std::vector<std::pair<std::filesystem::path, bool>> imports;
};

class StationTransferTest : public test::StartedWindowTest {
protected:
    static constexpr const char* kStation = "127.0.0.100";  // a loopback address long enough to be used
    StationTransferTest()
    {
        WriteMainIni("[Transfer]\nuser=station\n");
        home().write("Brisline.secrets", "[Transfer]\npassword=s3cret\n");
    }
    // The settings the start-up loads name no station: the test's second station (and the
    // address the client leaves from) come after it.
    void StartUp(TForm1& form)
    {
        form.FtpServer1->Port = 0;
        form.UserDataExchange = &userData;
        FirstTick(form);
        ASSERT_TRUE(form.FtpServer1->Listening());
        std::memset(core::SettingsBlock.tcp_adr[TForm1::kSecondStationSlot], 0, 16);
        std::strncpy(core::SettingsBlock.tcp_adr[TForm1::kSecondStationSlot], kStation, 16);
        form.FurunoNetOwnIp = kStation;
        form.ShowDataFunctions();
        form.FtpClient1->Port = form.FtpServer1->ListeningPort();
    }
    // The function entry `entry`, everything of the checked kinds, no area.
    static void Choose(TForm1& form, int entry)
    {
        form.rgDataData->SetItemIndex(entry);
        form.rgDataDataClick(form.rgDataData);
        form.ckDataArea->setChecked(false);
        form.rbDataAll->setChecked(true);
        form.rbDataAllClick(form.rbDataAll);
    }
    RecordingUserData userData;
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> useDialogs{dialogs};
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
};

TEST_F(StationTransferTest, TheTransferFileGoesToTheOtherStationWhichImportsIt)
{
    TForm1 form;
    StartUp(form);
    ASSERT_EQ(form.rgDataData->Items().size(), 4);  // to file, from file, the second station, Delete
    Choose(form, 2);
    ASSERT_EQ(form.DataTransferFunction(), kDataToStation);
    form.btnDataExecute->click();
    ASSERT_EQ(userData.requests.size(), 1u);
    EXPECT_TRUE(userData.requests[0].exportObjects);
    EXPECT_EQ(userData.requests[0].file, home() / "Temp" / "TransferData.zip");
    ASSERT_TRUE(WaitFor([&] { return form.FtpTransferCountdown > 0; }));  // greeted

    // A second Execute while the upload runs writes the file again but sends nothing more.
    Choose(form, 2);
    form.btnDataExecute->click();
    EXPECT_EQ(userData.requests.size(), 2u);

    // The station received it, and imports it when the client has gone: from the second station.
    ASSERT_TRUE(WaitFor([&] { return !userData.imports.empty(); }));
    EXPECT_EQ(userData.imports[0].first, home() / "Data" / "TransferData.zip");
    EXPECT_FALSE(userData.imports[0].second);
    EXPECT_EQ(form.FtpTransferCountdown, 0);
    EXPECT_EQ(form.rgDataData->ItemIndex(), 1);  // back to "from file"
    EXPECT_EQ(userData.imports.size(), 1u);
}

TEST_F(StationTransferTest, CancelledDialogsAndAMissingStationSendNothing)
{
    TForm1 form;
    StartUp(form);
    Choose(form, 0);  // to file: the operator cancels the dialog
    form.btnDataExecute->click();
    EXPECT_TRUE(userData.requests.empty());
    dialogs.Answer((home() / "Data" / "copy").string());
    form.btnDataExecute->click();
    ASSERT_EQ(userData.requests.size(), 1u);
    EXPECT_EQ(userData.requests[0].file, home() / "Data" / "copy.zip");
    EXPECT_TRUE(userData.requests[0].askBeforeOverwrite);

    std::memset(core::SettingsBlock.tcp_adr[TForm1::kSecondStationSlot], 0, 16);
    EXPECT_FALSE(form.OpenTransferFtp());
}

TEST_F(StationTransferTest, ALimitedAreaIsDrawnBeforeTheFunctionRuns)
{
    TForm1 form;
    StartUp(form);
    Choose(form, 3);  // Delete: the area is checked and locked
    EXPECT_TRUE(form.ckDataArea->isChecked());
    EXPECT_FALSE(form.ckDataArea->isEnabled());
    form.ApplicationHints = true;
    boxes.Answer(vcl::IDOK);
    form.btnDataExecute->click();
    EXPECT_TRUE(form.DataAreaSelectionPending);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Area");
    // The hint panel names what the chart buttons do while the area is drawn, in the info colours.
    EXPECT_FALSE(form.pnBrgHint->isHidden());
    const auto* middle = form.pnBrgHint->findChild<QLabel*>("txBrgHintC");
    const auto* right = form.pnBrgHint->findChild<QLabel*>("txBrgHintR");
    ASSERT_TRUE(middle != nullptr && right != nullptr);
    EXPECT_EQ(middle->text(), QStringLiteral("Pan"));
    EXPECT_EQ(right->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(form.pnBrgHint->palette().color(QPalette::Window), form.palette().color(QPalette::ToolTipBase));
    EXPECT_TRUE(userData.requests.empty());
    form.btnDataExecuteClick(nullptr);  // the area has been drawn
    ASSERT_EQ(userData.requests.size(), 1u);
    EXPECT_TRUE(userData.requests[0].deleteObjects);
    EXPECT_TRUE(userData.requests[0].limitedArea);
}

// A password written into the world-readable settings file (by hand, or by an older program)
// moves into the owner-only secrets file at the program's first save, and logins go on.
TEST_F(StationTransferTest, APasswordInTheSettingsFileMovesToTheSecretsFileAtTheFirstSave)
{
    std::filesystem::remove(home() / "Brisline.secrets");
    WriteMainIni("[Transfer]\nuser=station\npassword=s3cret\n");
    ASSERT_EQ(::chmod((home() / "Brisline.ini").c_str(), 0644), 0);
    TForm1 form;
    StartUp(form);
    core::SettingsBlock.mmsi = 211234567;  // a configured ship: the settings are saved
    ASSERT_EQ(core::SaveSettings(false), core::SaveOutcome::Saved);

    EXPECT_EQ(korvan::test::readFile(home() / "Brisline.ini").find("s3cret"), std::string::npos);
    const std::filesystem::path secrets = home() / "Brisline.secrets";
    EXPECT_EQ(win::IniFile(secrets).ReadString("Transfer", "password", ""), "s3cret");
    EXPECT_EQ(std::filesystem::status(secrets).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::optional<TransferAccount> account = ReadTransferAccount(home().path());
    ASSERT_TRUE(account);
    EXPECT_EQ(account->user, "station");
    EXPECT_EQ(account->password, "s3cret");
}

}  // namespace
}  // namespace korvan::mainwindow
