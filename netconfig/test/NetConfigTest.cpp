// The network settings dialog: the address check, Network.ini read and written, the marks and
// buttons of the inputs, the lock, and the dialog as a picture.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "netconfig/IsValidIPv4.h"
#include "netconfig/NetConfigHost.h"
#include "netconfig/TNetConfigWin.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/IniFile.h"
#include "tests/TestSupport.h"

namespace korvan::netconfig {
namespace {

// Some cases fail for a less obvious reason: "10.0.0.0256" by its value, not its four digits, and
// "192.168.100.100.1" by its 17 characters before its five parts are counted. Blanks are accepted
// in front of a part but not behind it.
TEST(IsValidIPv4, Cases) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"192.168.1.10", true}, {"  192.168.1.10", true}, {"0.0.0.0", true},
        {"192.168.1", false},   {"192.168.1.10.", false}, {"192..1.10", false},
        {"256.1.1.1", false},   {"192.168.1.10 ", false}, {"1.2.3.4x", false},
        {"", false},            {"1111.1.1.1", false},    {"10.0.0.0010", true},    {"10.0.0.0256", false},    {"192.168.100.100.1", false},
        {std::string(40, '1'), false},
    };
    // The quotes in the message make leading and trailing blanks visible.
    for (const auto& [text, valid] : cases) EXPECT_EQ(IsValidIPv4(text), valid) << "'" << text << "'";
}

TEST(IsValidIPv4, AnAddressGoesOnInTheFormTheSocketsReadAsTheCheckDid) {
    // The socket layer reads "010" as octal 8: a checked address goes on in decimal.
    EXPECT_EQ(CanonicalIPv4("10.0.0.0010"), "10.0.0.10");
    // Exactly 15 characters once the leading blank is trimmed, so this also sits on the length
    // limit.
    EXPECT_EQ(CanonicalIPv4(" 192.168.001.010"), "192.168.1.10");
    EXPECT_EQ(CanonicalIPv4("10.0.0.0"), "10.0.0.0");
    EXPECT_EQ(CanonicalIPv4("10.0.0.256"), "10.0.0.256") << "an invalid text is left as it is";
}

// Logs the host calls in order so that tests can check the sequence. The two queries that return
// values are not logged, so positions in calls count only the five notifications.
struct RecordingHost : HostForNetConfig {
    std::vector<std::string> calls;
    std::string defaultBackup = "10.0.0.99";
    void CopyFromSenderSettings(TNetConfigWin& d) override {
        calls.push_back("from");
        // Only the backup is supplied; the other members keep what the dialog already holds.
        d.BackupIecIp = defaultBackup;
    }
    // Returns what the host copied in at the start of the same read, so a file without the key
    // yields 10.0.0.99.
    std::string BackupIecIpDefault(const TNetConfigWin& d) override { return d.BackupIecIp; }
    void CopyToSenderSettings(const TNetConfigWin&) override { calls.push_back("to"); }
    void ApplyToSenderSettings(TNetConfigWin&) override { calls.push_back("apply"); }
    void ReportSaveError(TNetConfigWin&) override { calls.push_back("error"); }
    void ReportLocked(TNetConfigWin&) override { calls.push_back("locked"); }
    std::vector<std::string> LocalAddressList() override { return {"10.0.0.5", "172.31.3.1"}; }
};

struct Dialog : ::testing::Test {
    korvan::test::TempProgramFolder folder;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    RecordingHost host;
    // Declared last: members are built in order and destroyed in reverse, so the host the dialog
    // refers to outlives it, and the message box service is in place first.
    TNetConfigWin dialog{host};

    void WriteIni(const std::string& body) { folder.write("Network.ini", "[Network]\r\n" + body); }
    // Lock, confirmed twice, with a lockable identifier and two good addresses typed in.
    void LockWithGoodInputs() {
        // The two addresses must differ, or both would be marked as duplicates. The answers are
        // queued before the click because the handler asks both questions within that one call.
        dialog.EditSFI->setText("EI0007");
        dialog.cmbIECIP->setEditText("10.0.0.5");
        dialog.cmbKORVANIP->setEditText("10.0.0.6");
        boxes.Answer(vcl::IDYES);
        boxes.Answer(vcl::IDYES);
        dialog.ButtonLockClick();
    }
    bool Maroon(QLabel* l) { return l->palette().color(QPalette::WindowText) == QColor(0x80, 0, 0); }
};

TEST_F(Dialog, TheReaderIsLenientAndTheDialogStrict) {
    // Each breaks the dialog's rule differently: "AB1234" by its prefix, "EI12345" by its seventh
    // character.
    for (const char* sfi : {"AB1234", "EI12345"}) {
        WriteIni(std::string("system_function_id=") + sfi + "\r\niec_ip=10.0.0.5\r\nkorvan_ip=10.0.0.6\r\nlocked=0\r\n");
        EXPECT_TRUE(dialog.ReadNetworkConfig()) << sfi;
        dialog.FormShow();
        EXPECT_EQ(dialog.EditSFI->text().toStdString(), sfi);
        // The dialog is never shown in this test, so isVisible would be false for every child;
        // isVisibleTo tells whether the hint would appear with it.
        EXPECT_TRUE(dialog.lblErrorSFI->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.ButtonSave->isEnabled());
        EXPECT_FALSE(dialog.ButtonLock->isEnabled());
    }
    // The first two entries stem from the first explicit read: defaults are fetched before the
    // values are handed over.
    EXPECT_EQ(host.calls.front(), "from");
    EXPECT_EQ(host.calls[1], "to");
}

TEST_F(Dialog, AMissingSfiUnlocksAndMissingKeysKeepTheirValues) {
    // The file does say locked, and so does the member set next; the lock is lifted only because
    // the identifier is missing.
    WriteIni("iec_ip=10.0.0.5\r\nlocked=1\r\n");
    dialog.Locked = true;
    EXPECT_FALSE(dialog.ReadNetworkConfig());
    EXPECT_EQ(dialog.ErrorText, "Error NCF-613: Invalid system_function_id in network config, please reconfigure");
    EXPECT_FALSE(dialog.Locked);
    EXPECT_EQ(dialog.BackupIecIp, "10.0.0.99");  // the host's value stands for the missing key
    // Addresses are taken from the file even though the read returned false.
    EXPECT_EQ(dialog.IecIp, "10.0.0.5");
}

TEST_F(Dialog, InputsMarkTheirFaults) {
    WriteIni("system_function_id=EI9999\r\niec_ip=10.0.0.5\r\nkorvan_ip=10.0.0.6\r\n");
    dialog.FormShow();
    EXPECT_TRUE(dialog.InputsValid);
    EXPECT_FALSE(dialog.ButtonSave->isEnabled());  // nothing changed yet
    EXPECT_FALSE(dialog.ButtonLock->isEnabled());  // the placeholder SFI cannot be locked in
    EXPECT_EQ(dialog.cmbIECIP->count(), 2);
    // Unlike the other two addresses, this one may not be empty.
    dialog.cmbKORVANIP->setEditText("");
    EXPECT_TRUE(Maroon(dialog.lblKORVANIP));
    EXPECT_FALSE(dialog.ButtonSave->isEnabled());
    dialog.cmbKORVANIP->setEditText("10.0.0.5");  // the same as the IEC address
    EXPECT_TRUE(Maroon(dialog.lblKORVANIP));
    EXPECT_TRUE(Maroon(dialog.lblIECIP));
    EXPECT_FALSE(Maroon(dialog.lblBackupIECIP));
    dialog.cmbIECIP->setEditText("0.0.0.0");
    dialog.cmbKORVANIP->setEditText("0.0.0.0");
    EXPECT_TRUE(dialog.InputsValid);
    dialog.cmbBackupIECIP->setEditText("0.0.0.0");  // backup equal to the others
    EXPECT_FALSE(dialog.InputsValid);
    // Emptying the backup removes the last fault, so the identifier alone decides the buttons from
    // here on.
    dialog.cmbBackupIECIP->setEditText("");
    dialog.EditSFI->setText("EC0001");
    EXPECT_TRUE(dialog.ButtonSave->isEnabled());
    EXPECT_TRUE(dialog.ButtonLock->isEnabled());
    dialog.EditSFI->setText("EC9999");
    EXPECT_TRUE(dialog.ButtonSave->isEnabled());
    EXPECT_FALSE(dialog.ButtonLock->isEnabled());
}

TEST_F(Dialog, SaveAndLockWriteTheFileAndDisableTheInputs) {
    // A file without the Network section: the first read finds no identifier, and the foreign
    // section must survive the later save.
    folder.write("Network.ini", "[Other]\r\nkeep=1\r\n");
    dialog.FormShow();
    LockWithGoodInputs();
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Network Configuration");
    win::IniFile ini(folder / "Network.ini");
    EXPECT_EQ(ini.ReadString("Network", "system_function_id", ""), "EI0007");
    EXPECT_EQ(ini.ReadString("Network", "korvan_ip", ""), "10.0.0.6");
    EXPECT_EQ(ini.ReadString("Network", "locked", ""), "1");
    EXPECT_EQ(ini.ReadString("Other", "keep", ""), "1");
    // Last, because the save rereads the file first and logs another "from" and "to" before the
    // lock is reported.
    EXPECT_EQ(host.calls[host.calls.size() - 1], "locked");
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "apply"), host.calls.end());
    EXPECT_EQ(dialog.ButtonLock->text(), "Locked");
    EXPECT_FALSE(dialog.EditSFI->isEnabled());
    EXPECT_FALSE(dialog.cmbKORVANIP->isEnabled());
    // Off for two reasons: the settings are locked, and the refresh after saving cleared Modified.
    EXPECT_FALSE(dialog.ButtonSave->isEnabled());
}

TEST_F(Dialog, ALockAnsweredNoChangesNothing) {
    WriteIni("system_function_id=EI0007\r\niec_ip=10.0.0.5\r\nkorvan_ip=10.0.0.6\r\n");
    dialog.FormShow();
    // Yes to the first question and No to the second, so the refusal comes at the last point
    // before Locked would change.
    boxes.Answer(vcl::IDYES);
    boxes.Answer(vcl::IDNO);
    dialog.ButtonLockClick();
    EXPECT_FALSE(dialog.Locked);
    // The file started without this key, so getting the default back shows that nothing was
    // written.
    EXPECT_EQ(win::IniFile(folder / "Network.ini").ReadString("Network", "locked", "absent"), "absent");
}

TEST_F(Dialog, AFailedWriteIsReported) {
    std::filesystem::create_directory(folder / "Network.ini");  // a folder in the file's place
    dialog.SfiText = "EI0007";
    EXPECT_FALSE(dialog.WriteNetworkConfig());
    // Only the prefix is compared; the rest depends on how the write failed.
    EXPECT_EQ(dialog.ErrorText.rfind("Error QVE-610: ", 0), 0u);

    // A lock that cannot be written is reported as a failed save, never as a lock.
    LockWithGoodInputs();
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "error"), host.calls.end());
    EXPECT_EQ(std::find(host.calls.begin(), host.calls.end(), "locked"), host.calls.end());
}

TEST_F(Dialog, ClosingWithAValidUnsavedChangeAsks) {
    WriteIni("system_function_id=EI0007\r\niec_ip=10.0.0.5\r\nkorvan_ip=10.0.0.6\r\n");
    // Showing the dialog runs FormShow through showEvent, so the file is loaded and Modified is
    // clear before the edit.
    dialog.show();
    // Differs from both other addresses, so the change is valid and closing has to ask.
    dialog.cmbBackupIECIP->setEditText("10.0.0.7");
    boxes.Answer(vcl::IDNO);
    dialog.ButtonCloseClick();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(boxes.Calls().back().text, "You have unsaved network config changes. Close without saving?");
    dialog.cmbBackupIECIP->setEditText("10.0.0.");  // invalid: closes at once
    dialog.ButtonCloseClick();
    EXPECT_FALSE(dialog.isVisible());
    // Still the one question from the first attempt: the second close raised none.
    EXPECT_EQ(boxes.Calls().size(), 1u);
}

TEST_F(Dialog, RendersToPng) {
    // Both addresses are the same on purpose, so the picture includes two labels marked as faulty.
    WriteIni("system_function_id=EI0007\r\niec_ip=10.0.0.5\r\nkorvan_ip=10.0.0.5\r\n");
    dialog.show();
    const QImage picture = dialog.grab().toImage();
    // The picture is measured in device pixels, so this equals the dialog's fixed size only at a
    // pixel ratio of 1.
    ASSERT_EQ(picture.size(), QSize(345, 274));
    ASSERT_TRUE(picture.save(QString::fromStdString((folder / "netconfig.png").string())));
    // With the variable set, a second copy goes to that folder, where it can be looked at after
    // the run.
    if (const char* keep = std::getenv("KORVAN_GRAB_FOLDER"))
        picture.save(QString::fromStdString(std::string(keep) + "/netconfig.png"));
}

}  // namespace
}  // namespace korvan::netconfig
