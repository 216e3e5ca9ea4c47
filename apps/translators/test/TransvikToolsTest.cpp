// Transvik's rule files and self-tests, and its windows rendered offscreen.

#include <gtest/gtest.h>

#include <json/json.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTabWidget>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/translators/common/ConfigFormunit.h"
#include "apps/translators/transvik/RuleFiles.h"
#include "apps/translators/transvik/SelfTest.h"
#include "apps/translators/transvik/TransvikProgram.h"
#include "apps/translators/verdalix/VerdalixProgram.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/Service.h"
#include "iec450/test/Iec450TestSupport.h"
#include "tests/TestSupport.h"

namespace korvan::transvik {
namespace {

// Checks rule files, checksum filling and the scripted self-test directly on an nmea_manager, then
// drives the windows of Transvik and Verdalix through their buttons and fields. The window tests
// construct a program in a temporary folder, call Start and run one timer tick before they touch a
// window, since the tick brings the settings in. The windows work on the program's own Config and
// Manager, so a click is judged there and in the files it writes. Answers to message boxes are
// queued before the click that asks. Pictures go to a "shots" folder under KORVAN_TEST_BINARY_DIR
// or, without it, the system's temporary folder.
std::string Record(const std::string& body) { return body + ChecksumSuffix(body); }

TEST(RuleFiles, ExportAndImport) {
    korvan::test::TempProgramFolder home;
    nmea_manager m;
    for (const char* body : {"$PZRVNRL,NAVD,,,GP,GGA,1", "$PZRVNRL,,,,P,,2", "$PZRVNRL,MISC,EI0001,,,,3"}) {
        nmea_rule r;
        ASSERT_TRUE(ParseRule(Record(body), r));
        m.rules.push_back(r);
    }
    // The two numbers are the first and last rule, counted from zero and both included, so rule 0
    // is left out and two are written.
    const RuleFileResult out = ExportRules(home / "two.nrl", m, 1, 2);
    EXPECT_EQ(out.statusText, "2 rules exported to two.nrl");
    EXPECT_EQ(korvan::test::readFile(home / "two.nrl"),
              Record("$PZRVNRL,,,,P,,2") + "\r\n" + Record("$PZRVNRL,MISC,EI0001,,,,3") + "\r\n");

    const RuleFileResult again = ImportRules(home / "two.nrl", m);
    EXPECT_EQ(again.statusText, "2 rules imported successfully");
    // An import appends and does not look for duplicates: 3 + 2 = 5, and rule 3 is a copy of rule
    // 1.
    ASSERT_EQ(m.rules.size(), 5u);
    EXPECT_EQ(FormatRule(m.rules[3]), FormatRule(m.rules[1]));

    // Four records with different line ends: a lone LF, a lone CR, a space before CR LF, and a
    // plain CR LF. One bad and three good add up to four, so each of these ends a line.
    home.write("mixed.nrl", Record("$PZRVNRL,NAVD,,,GP,GGA,1") + "\n" + Record("$PZRVNRL,,,,,,4") + "\r" +
                                Record("$PZRVNRL,,,,,,5") + " \r\n" + Record("$PZRVNRL,TGTD,,,,,6") + "\r\n");
    const RuleFileResult mixed = ImportRules(home / "mixed.nrl", m);
    EXPECT_EQ(mixed.statusText, "1 invalid rules found in mixed.nrl (3 rules imported successfully)");
    // A lone line end counts as one invalid rule, while the file of zero length below has no lines
    // to count and gets another message.
    home.write("empty-line.nrl", "\r\n");
    EXPECT_EQ(ImportRules(home / "empty-line.nrl", m).statusText,
              "1 invalid rules found in empty-line.nrl (0 rules imported successfully)");
    home.write("none.nrl", "");
    EXPECT_EQ(ImportRules(home / "none.nrl", m).statusText, "No valid rules found in none.nrl");
    // A file that cannot be opened is reported through the failed flag. The export does not create
    // the missing folder either.
    EXPECT_TRUE(ImportRules(home / "missing.nrl", m).failed);
    EXPECT_TRUE(ExportRules(home / "no-folder" / "x.nrl", m, 0, 0).failed);
}

TEST(SelfTest, ChecksumPlaceholders) {
    // Each "hh" is a placeholder for two checksum digits; the tag block between the backslashes
    // and the sentence after it get separate checksums.
    const std::string line = "\\s:GP0001,n:1*hh\\$GPHDT,123.4,T*hh";
    const std::string filled = FillLineChecksums(line);
    EXPECT_EQ(filled, iec450::test::Tag("s:GP0001,n:1") + iec450::test::Sentence("GPHDT,123.4,T"));
    // Two digits replace two letters, so the line keeps its length.
    EXPECT_EQ(filled.size(), line.size());
    // An empty tag block or an odd number of backslashes: only the sentence is filled.
    EXPECT_EQ(FillLineChecksums("\\\\s:GP0001*hh\\$GPHDT,1.0,T*hh"),
              "\\\\s:GP0001*hh\\" + iec450::test::Sentence("GPHDT,1.0,T"));
    // The single backslash never closes the tag block, so its placeholder stays; a sentence that
    // starts with "!" is filled like one with "$".
    EXPECT_EQ(FillLineChecksums("\\s:GP0001*hh!AIVDM,1,1,,A,1,0*hh"),
              "\\s:GP0001*hh" + iec450::test::Sentence("AIVDM,1,1,,A,1,0", '!'));
    std::string out;
    // The block is 9 + 70 + 3 = 82 characters long and is refused by returning false.
    EXPECT_FALSE(FillTagBlockChecksum("s:GP0001," + std::string(70, 'x') + "*hh", out));
}

TEST(SelfTest, ManualInputRunsThroughTheReception) {
    nmea_manager m;
    // With no criterion set the rule matches any sentence, and output 0 is the first output.
    nmea_rule all;
    all.output = 0;
    m.rules.push_back(all);
    m.StartRejectedLog();
    std::vector<std::string> out;
    // The first line has placeholders and is filled before it is processed. The second carries a
    // fixed 00, which is kept; the XOR of "s:GP0001" is 5F, so the tag block is rejected. The
    // lines end in LF and CR LF, and both are split.
    ProcessManualInput("\\s:GP0001*hh\\$GPHDT,123.4,T*hh\n\\s:GP0001*00\\$GPHDT,1.0,T*hh\r\n", m, out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[1], "Accepted:");
    EXPECT_EQ(out[2], iec450::test::Sentence("GPHDT,123.4,T"));
    EXPECT_EQ(out[3], "Rejected, Tag checksum error:");
    // The rejected line must not be counted as forwarded.
    EXPECT_EQ(m.GetStatistics(0).forwarded, 1u);
}

TEST(SelfTest, TheScriptRunsGreen) {
    const std::filesystem::path script = std::filesystem::path(TRANSLATOR_TEST_SOURCE_DIR) / "scripts/transvik_selftest.json";
    nmea_manager m;
    std::vector<std::string> out;
    const std::string json = korvan::test::readFile(script);
    const ScriptRunResult run = RunTestScript(script.string(), json, m, out);
    // The whole output is joined so that a failed expectation prints the full run.
    std::string report;
    for (const std::string& l : out) report += l + "\n";
    EXPECT_EQ(run.failed, 0) << report;
    // The exact number matters: a script that ran no tests would also have no failures.
    EXPECT_EQ(run.passed, 16) << report;
    EXPECT_NE(report.find("(Rejected, other destination)"), std::string::npos) << report;
    EXPECT_NE(report.find(" 2.03 [pass] (Rejected, NMEA checksum error)"), std::string::npos) << report;
    EXPECT_NE(report.find("Failed tests:     0"), std::string::npos);
    // The run's time is given to the second.
    EXPECT_TRUE(QRegularExpression("\\nTest performed .* \\d\\d:\\d\\d:\\d\\d\\n").match(QString::fromStdString(report)).hasMatch())
        << report;

    // Type 3: headings only; a wrong value type is the JSON reader's error.
    out.clear();
    std::string other = json;
    // Replaces the first match, whose 14 characters include the quotes and the space. Another
    // spacing in the script would make find return npos and replace throw.
    other.replace(other.find("\"test_type\": 2"), 14, "\"test_type\": 3");
    EXPECT_EQ(RunTestScript("x", other, m, out).passed, 0);
    out.clear();
    // A value of the wrong type leaves RunTestScript as an exception that the caller must catch,
    // while text that is no JSON at all ends as a line in the output.
    EXPECT_THROW(RunTestScript("x", R"({"caption": 5, "sections": []})", m, out), Json::Exception);
    out.clear();
    RunTestScript("x", "{ not json", m, out);
    EXPECT_EQ(out.back(), "Test script is not valid JSON");
}

TEST(TransvikConfiguration, ChecksSavesRestartsAndLocks) {
    // All eight ports from the first one on must be allowed. 1992 ends at 1999 and passes, 1993
    // would reach 2000; 3500 is refused and 3501 passes. 59992 ends at 59999, while 59993 would
    // touch 60000, and 60064 is still refused. 65528 ends at 65535, the highest port number, and
    // 65529 would run past it.
    for (int p : {0, 1992, 3501, 59992, 60065, 65528}) EXPECT_TRUE(translators::IsValidFirstOutputPort(p, 8)) << p;
    for (int p : {-1, 1993, 3500, 59993, 60064, 65529, 65535}) EXPECT_FALSE(translators::IsValidFirstOutputPort(p, 8)) << p;
    // The two outputs of Verdalix: the last first port is 65534.
    EXPECT_TRUE(translators::IsValidFirstOutputPort(65534, 2));
    EXPECT_FALSE(translators::IsValidFirstOutputPort(65535, 2));

    korvan::test::TempProgramFolder home;
    TransvikProgram transvik(home.path());
    transvik.Start();
    transvik.MainWin->Timer1SecTimer();  // writes and reads Transvik.ini
    TConfigWin& w = *transvik.ConfigWin;
    w.show();
    EXPECT_TRUE(w.Valid);
    EXPECT_FALSE(w.ButtonSave->isEnabled());
    // Eight groups are ticked by default and eight is the limit, so one more makes the settings
    // invalid and blocks both saving and locking.
    w.cbGroups[8]->click();  // a ninth group
    EXPECT_FALSE(w.Valid);
    EXPECT_FALSE(w.ButtonSave->isEnabled());
    EXPECT_FALSE(w.ButtonLock->isEnabled());
    // Unticks the eight default groups, which brings the selection back under the limit.
    for (int g = 0; g < 8; ++g) w.cbGroups[static_cast<size_t>(g)]->click();  // leaves USR1 alone
    w.cbGroups[10]->click();  // and USR3
    w.EditOutputPort->setText("13000");
    w.sbOutHi[1]->click();
    w.UpdatePortLabels();
    // The label of the last output is derived from the first port: 13000 + 7.
    EXPECT_EQ(w.lblOut[7]->text().toStdString(), "Port 13007");
    EXPECT_TRUE(w.ButtonSave->isEnabled());
    w.ButtonSaveClick();
    const std::string ini = korvan::test::readFile(home / "Transvik.ini");
    EXPECT_NE(ini.find("first_output_port=13000"), std::string::npos) << ini;
    // Box 8 belongs to port 60009, as the boxes count from zero and the ports from 60001.
    EXPECT_NE(ini.find("60009=1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("60001=0"), std::string::npos) << ini;
    // The file counts outputs from 1, so button 1 is written as output_2.
    EXPECT_NE(ini.find("output_2_hi_speed=1"), std::string::npos) << ini;
    // The two remaining groups move up into the first two slots; a slot is not tied to a fixed
    // group.
    EXPECT_EQ(transvik.Config.input_port[0], 60009);
    EXPECT_EQ(transvik.Config.input_port[1], 60011);
    EXPECT_FALSE(w.Changed);

    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    // Locking asks twice, so two answers must be waiting before the click.
    boxes.Answer(vcl::IDYES);
    boxes.Answer(vcl::IDYES);
    w.ButtonLockClick();
    // The lock takes effect in the settings, in the window and in both the settings and log files,
    // and each is checked.
    EXPECT_TRUE(transvik.Config.locked);
    EXPECT_EQ(w.ButtonLock->text().toStdString(), "Locked");
    EXPECT_FALSE(w.EditOutputPort->isEnabled());
    EXPECT_FALSE(w.ButtonSave->isEnabled());
    EXPECT_NE(korvan::test::readFile(home / "Transvik.ini").find("locked=1"), std::string::npos);
    EXPECT_NE(korvan::test::readFile(home / "Transvik.log").find("Configuration locked"), std::string::npos);
    const char* binaryDir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path shots =
        (binaryDir != nullptr ? std::filesystem::path(binaryDir) : std::filesystem::temp_directory_path()) / "shots";
    // Does nothing if the folder is already there, so the tests can share it in any order.
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(w.grab().save(QString::fromStdString((shots / "transvik_config_locked.png").string())));
    w.hide();
}

TEST(VerdalixConfiguration, ChecksSavesAndLocks) {
    using verdalix::TConfigWin;
    // Spaces around the address are accepted. There must be exactly four parts, none empty and
    // none above 255, so the 256 and the 1234 below are refused.
    const char* good[] = {"192.168.1.1", " 10.0.0.255 ", "0.0.0.0"};
    const char* bad[] = {"192.168.1", "192.168.1.1.5", "192.168..1", "256.1.1.1", "1234.123.123.12", ""};
    for (const char* a : good) EXPECT_TRUE(TConfigWin::IsValidIPAddress(a)) << a;
    for (const char* a : bad) EXPECT_FALSE(TConfigWin::IsValidIPAddress(a)) << a;

    korvan::test::TempProgramFolder home;
    verdalix::VerdalixProgram verdalix(home.path());
    verdalix.Start();
    verdalix.MainWin->Timer1SecTimer();
    TConfigWin& w = *verdalix.ConfigWin;
    verdalix.ShowConfiguration();
    EXPECT_TRUE(w.Valid);
    // The separate VDR boxes show at first; ticking the distribution option further down hides
    // them and shows its own box instead.
    EXPECT_TRUE(w.gbVdr[0]->isVisible());
    w.edVdrPort[1]->setText("999");
    // The check is called directly after the text is set, so that Valid reflects the new port.
    w.ValidateSettings();
    EXPECT_FALSE(w.Valid);
    // A valid port is put back before the box is hidden; the value is still saved later, although
    // its field is no longer visible.
    w.edVdrPort[1]->setText("59999");
    w.cbUseVdrDistro->click();
    EXPECT_TRUE(w.gbDistro->isVisible());
    EXPECT_FALSE(w.gbVdr[0]->isVisible());
    w.EditOutputPort->setText("15000");
    w.UpdatePortLabels();
    // The second output follows the first, 15000 + 1, and the label shows it as the end of a
    // range.
    EXPECT_EQ(w.lblOut2->text().toStdString(), " - 15001");
    w.cbConvertPfecToOld->click();
    EXPECT_TRUE(w.ButtonSave->isEnabled());
    w.ButtonSaveClick();
    // Saving passes the option to the manager at once, without waiting for another tick.
    EXPECT_TRUE(verdalix.Manager.convert_pfec_to_old);
    const std::string ini = korvan::test::readFile(home / "Verdalix.ini");
    EXPECT_NE(ini.find("first_output_port=15000"), std::string::npos) << ini;
    EXPECT_NE(ini.find("use_vdr_distro=1"), std::string::npos) << ini;
    // The input keys count from zero here, so field 1 is input_1, unlike the output keys of
    // Transvik.
    EXPECT_NE(ini.find("input_1_port=59999"), std::string::npos) << ini;

    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    boxes.Answer(vcl::IDYES);
    boxes.Answer(vcl::IDNO);  // the second question answered No: nothing happens
    w.ButtonLockClick();
    EXPECT_FALSE(verdalix.Config.locked);
    // Both earlier answers have been used up, so the second attempt needs two new ones.
    boxes.Answer(vcl::IDYES);
    boxes.Answer(vcl::IDYES);
    w.ButtonLockClick();
    EXPECT_TRUE(verdalix.Config.locked);
    EXPECT_FALSE(w.cbUseVdrDistro->isEnabled());
    EXPECT_NE(korvan::test::readFile(home / "Verdalix.ini").find("locked=1"), std::string::npos);
    const char* binaryDir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path shots =
        (binaryDir != nullptr ? std::filesystem::path(binaryDir) : std::filesystem::temp_directory_path()) / "shots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(w.grab().save(QString::fromStdString((shots / "verdalix_config_locked.png").string())));
    w.hide();
}

TEST(DataMonitor, RejectedInputOutputBlocksAndTheFullView) {
    korvan::test::TempProgramFolder home;
    TransvikProgram transvik(home.path());
    transvik.Start();
    transvik.MainWin->Timer1SecTimer();
    translators::TDataMonitorWin& w = *transvik.DataMonitorWin;
    transvik.ShowDataMonitor();
    // The main window keeps this flag while the monitor shows; hiding the monitor at the end must
    // clear it.
    EXPECT_TRUE(transvik.MainWin->MonitorOpen);
    EXPECT_TRUE(w.showOutput);
    EXPECT_EQ(w.cbOutputPort->count(), 1);  // " ALL PORTS": no rule names an output

    // Choosing the rejected view also starts the recording in the manager, so it must come before
    // the datagram; going back to the output view stops it.
    w.rbRejected->click();
    EXPECT_TRUE(w.showRejected);
    EXPECT_TRUE(transvik.Manager.RecordingRejected());
    std::string bad = iec450::test::Datagram("\\s:GP0001*00\\$GPHDT,1.0,T*00\r\n");
    // Input 3, counted from zero, is port 60004, and the view names its group NAVD. The 00 in the
    // tag block is wrong, so the datagram is rejected.
    transvik.Manager.ProcessDatagram(3, 60004, bad.data(), static_cast<int>(bad.size()), 0, false);
    // Arriving data waits until this periodic step puts it in the view.
    transvik.MonitorEvery100ms();
    EXPECT_TRUE(w.MemoOutput->toPlainText().contains("NAVD (60004), Tag checksum error:")) << w.MemoOutput->toPlainText().toStdString();

    w.rbOutput->click();
    EXPECT_FALSE(transvik.Manager.RecordingRejected());
    w.OutputBlock(2, "$GPHDT,1.0,T*00\r\n$GPHDT,2.0,T*00\r\n");
    transvik.MonitorEvery100ms();
    // The exact match shows that the rejected text is gone after the change of view; CR LF turns
    // into the line breaks of the text field and leaves no empty last line.
    EXPECT_EQ(w.MemoOutput->toPlainText().toStdString(), "$GPHDT,1.0,T*00\n$GPHDT,2.0,T*00");

    const char* binaryDir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path shots =
        (binaryDir != nullptr ? std::filesystem::path(binaryDir) : std::filesystem::temp_directory_path()) / "shots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(w.grab().save(QString::fromStdString((shots / "transvik_datamonitor.png").string())));

    // AddText collects and ShowPending draws. The 2100 lines are more than the view takes, and
    // each ends in a control character.
    for (int i = 0; i < 2100; ++i) w.AddText("line " + std::to_string(i) + "\x01\r\n");
    w.ShowPending();
    EXPECT_TRUE(w.paused);  // paused itself when full
    EXPECT_FALSE(w.showOutput);
    // One line above the limit is allowed.
    EXPECT_LE(w.ViewLines(), translators::kMonitorLines + 1);
    // The control character is shown as a dot. Finding an early line also shows that the full view
    // keeps the old lines and stops, rather than dropping them for newer ones.
    EXPECT_TRUE(w.MemoOutput->toPlainText().contains("line 5."));
    w.hide();
    EXPECT_FALSE(transvik.MainWin->MonitorOpen);
}

TEST(RuleEditor, BuildsRulesFromWhatArrives) {
    korvan::test::TempProgramFolder home;
    TransvikProgram transvik(home.path());
    transvik.Start();
    transvik.MainWin->Timer1SecTimer();
    TRuleConfigWin& w = *transvik.RuleConfigWin;
    transvik.ShowRules();
    // The grid keeps an empty row when there are no rules, so the row count alone does not tell
    // whether any exist; the disabled buttons do.
    EXPECT_EQ(w.sgRules->RowCount(), 2);  // the header and one empty row
    EXPECT_FALSE(w.ButtonDelRule->isEnabled());
    EXPECT_FALSE(w.ButtonRuleExport->isEnabled());
    EXPECT_TRUE(transvik.Config.output_used[7]);  // all outputs used while the editor shows

    // Two sources with different talkers and sentences, so the scan gets two separate rows.
    for (const std::string& line : {iec450::test::Tag("s:GP0001") + iec450::test::kGga,
                                    iec450::test::Tag("s:HE0001") + iec450::test::Sentence("HEHDT,123.4,T")}) {
        std::string d = iec450::test::Datagram(line + "\r\n");
        transvik.Manager.ProcessDatagram(3, 60004, d.data(), static_cast<int>(d.size()), 0, false);
    }
    w.RefreshScanGrid();
    ASSERT_EQ(w.ScanList.size(), 2u);
    // Cells takes the column first and then the row, while setCurrentCell below takes the row
    // first.
    EXPECT_EQ(w.sgScan->Cells(3, 1).toStdString(), "GGA");
    w.sgScan->setCurrentCell(2, 0);  // HE0001 HDT
    // Fills the edit fields from the selected scan row; the rule does not exist until it is saved
    // with a criterion and an output.
    w.ButtonAddRuleClick();
    EXPECT_EQ(w.EditRuleSrc->text().toStdString(), " HE0001");
    EXPECT_FALSE(w.ButtonRuleSave->isEnabled());  // nothing ticked, no output
    // Just the ticked fields become criteria: source and sentence here, so group and talker stay
    // empty in the rule text.
    w.chkRuleSrc->click();
    w.chkRuleStc->click();
    w.cbRulePort->setCurrentIndex(2);
    EXPECT_TRUE(w.ButtonRuleSave->isEnabled());
    w.ButtonRuleSaveClick();
    ASSERT_EQ(transvik.Manager.rules.size(), 1u);
    // Output index 2 is written as 3, since rule text counts outputs from 1. The first 24
    // characters end at that number and leave out what follows, such as the checksum.
    EXPECT_EQ(FormatRule(transvik.Manager.rules[0]).substr(0, 24), "$PZRVNRL,,HE0001,,,HDT,3");

    w.sgScan->setCurrentCell(1, 0);  // GP0001 GGA, any sentence of that talker
    w.ButtonAddRuleClick();
    w.chkRuleTlk->click();
    w.cbRulePort->setCurrentIndex(0);
    w.ButtonRuleSaveClick();
    // The new rule goes to the end of the list and is in the manager at once, before anything is
    // written to the file.
    ASSERT_EQ(transvik.Manager.rules.size(), 2u);
    EXPECT_EQ(w.sgRules->Cells(3, 2).toStdString(), "GP");
    // Moving rule 2 up puts the GP rule in row 1 and the HE0001 rule in row 2.
    w.SelectRows(2, 2);
    w.ButtonRuleUpClick();
    EXPECT_EQ(w.sgRules->Cells(3, 1).toStdString(), "GP");
    w.SelectRows(1, 1);
    w.ButtonRuleUpClick();  // at the top: nothing
    EXPECT_EQ(w.sgRules->Cells(3, 1).toStdString(), "GP");

    // The next datagram goes where the rules now say; the scan shows it.
    std::string d = iec450::test::Datagram(iec450::test::Tag("s:HE0001") + iec450::test::Sentence("HEHDT,124.0,T") + "\r\n");
    transvik.Manager.ProcessDatagram(3, 60004, d.data(), static_cast<int>(d.size()), 0, false);
    // The manager counts this output as 2 and the scan grid shows it as 3. The match also shows
    // that the moved rules are the ones in force.
    EXPECT_TRUE(transvik.Manager.HasQueuedData(2));
    w.RefreshScanGrid();
    EXPECT_EQ(w.sgScan->Cells(4, 2).toStdString(), "3");

    // A second GP source in a later group: by talker, then group, then source.
    d = iec450::test::Datagram(iec450::test::Tag("s:AA0001") + iec450::test::Sentence("GPHDT,124.0,T") + "\r\n");
    // Input 4 is port 60005, group VDRD, so the two GP sources differ in group as well as in name.
    transvik.Manager.ProcessDatagram(4, 60005, d.data(), static_cast<int>(d.size()), 0, false);
    w.RefreshScanGrid();
    w.SortByColumn(2);  // by talker code: GP (23) before HE (27)
    EXPECT_EQ(w.sgScan->Cells(2, 1).toStdString(), "GP");
    EXPECT_EQ(w.sgScan->Cells(1, 1).toStdString(), "GP0001");  // NAVD before VDRD, whatever the source
    // AA0001 would come first by name, but the group is compared before the source, so it lands in
    // row 2.
    EXPECT_EQ(w.sgScan->Cells(1, 2).toStdString(), "AA0001");
    w.SortByColumn(2);  // again: descending
    EXPECT_EQ(w.sgScan->Cells(2, 1).toStdString(), "HE");
    // Writes the rules to the settings file; until then the edits exist in the manager alone and
    // count as unsaved.
    w.ButtonSaveRulesClick();
    EXPECT_FALSE(w.RulesChanged);
    EXPECT_NE(korvan::test::readFile(home / "Transvik.ini").find("rule_count=2"), std::string::npos);
    const char* binaryDir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path shots =
        (binaryDir != nullptr ? std::filesystem::path(binaryDir) : std::filesystem::temp_directory_path()) / "shots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(w.grab().save(QString::fromStdString((shots / "transvik_rules.png").string())));

    w.SelectRows(1, 2);
    // Deletes both rules from the manager while the file still holds them, which gives the close
    // below something to ask about.
    w.ButtonDelRuleClick();
    EXPECT_TRUE(transvik.Manager.rules.empty());
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    boxes.Answer(vcl::IDNO);  // drop the changes: the saved rules come back
    w.close();
    // Answering No reads the rules back from the file, so the count returns from 0 to 2.
    EXPECT_EQ(transvik.Manager.rules.size(), 2u);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(transvik.Config.output_used[7]);  // only the outputs that rules name
}

// The windows, through the programs' own start-up, rendered and saved for looking at.
TEST(TranslatorWindows, RenderOffscreen) {
    korvan::test::TempProgramFolder home;
    const char* binaryDir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path shots =
        (binaryDir != nullptr ? std::filesystem::path(binaryDir) : std::filesystem::temp_directory_path()) / "shots";
    std::filesystem::create_directories(shots);
    // This setting makes the self-test button visible in the log window; the rest of the settings
    // take their defaults.
    home.write("Transvik.ini", "[Transvik]\r\nenable_self_tests=1\r\n");
    TransvikProgram transvik(home.path());
    transvik.Start();
    transvik.MainWin->Timer1SecTimer();
    transvik.MainWin->showNormal();
    transvik.MainWin->SetStatus("Config loaded", true);
    // The panel puts a space before the text, so a comparison must include it.
    EXPECT_EQ(transvik.MainWin->PanelStatus->text().toStdString(), " Config loaded");
    EXPECT_TRUE(transvik.MainWin->grab().save(QString::fromStdString((shots / "transvik_main.png").string())));

    transvik.ShowLogView();
    // Lets Qt handle the pending show and layout events before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(transvik.LogViewWin->ButtonSelfTests->isVisible());
    EXPECT_TRUE(transvik.LogViewWin->grab().save(QString::fromStdString((shots / "transvik_log_counts.png").string())));
    // The log text is on another page, which must be in front to appear in the second picture.
    transvik.LogViewWin->PageControl1->setCurrentWidget(transvik.LogViewWin->TabSheetLog);
    EXPECT_TRUE(transvik.LogViewWin->MemoLog->toPlainText().contains("Config loaded"));
    EXPECT_TRUE(transvik.LogViewWin->grab().save(QString::fromStdString((shots / "transvik_log_file.png").string())));

    transvik.ShowSelfTests();
    // One line to be accepted and one with a wrong tag checksum, so the output shows both kinds.
    transvik.TestWin->MemoInput->setPlainText("\\s:GP0001*hh\\$GPHDT,123.4,T*hh\n\\s:GP0001*00\\$GPHDT,1.0,T*hh");
    transvik.TestWin->ButtonParseClick();
    EXPECT_TRUE(transvik.TestWin->MemoOutput->toPlainText().contains("Rejected, Tag checksum error:"));
    transvik.TestWin->RunScript((std::filesystem::path(TRANSLATOR_TEST_SOURCE_DIR) / "scripts/transvik_selftest.json").string());
    EXPECT_TRUE(transvik.TestWin->MemoOutput->toPlainText().contains("Failed tests:     0"));
    EXPECT_TRUE(transvik.TestWin->grab().save(QString::fromStdString((shots / "transvik_selftest.png").string())));
    transvik.TestWin->hide();

    // Verdalix gets a folder of its own, apart from the files Transvik has written.
    korvan::test::TempProgramFolder vhome;
    verdalix::VerdalixProgram verdalix(vhome.path());
    verdalix.Start();
    verdalix.MainWin->Timer1SecTimer();
    verdalix.MainWin->showNormal();
    EXPECT_TRUE(std::filesystem::exists(vhome / "Verdalix.ini"));
    EXPECT_TRUE(verdalix.MainWin->grab().save(QString::fromStdString((shots / "verdalix_main.png").string())));
    verdalix.ShowLogView();
    QApplication::processEvents();
    EXPECT_TRUE(verdalix.LogViewWin->MemoLog->toPlainText().contains("Sorna Translator starting..."));
    EXPECT_TRUE(verdalix.LogViewWin->grab().save(QString::fromStdString((shots / "verdalix_log.png").string())));
}

// The configuration and log windows of both translators stand in a fixed frame with the close
// box only, the data monitors in a sizeable one, all centred on the screen; Esc presses a configuration window's "Close" (which asks
// first when there are valid unsaved changes).
TEST(TranslatorWindows, StandInTheMiddleOfTheScreenWithTheCloseBoxOnlyAndConfigurationsCloseWithEscape) {
    // One folder serves both programs, as their settings files have different names.
    korvan::test::TempProgramFolder home;
    TransvikProgram transvik(home.path());
    transvik.Start();
    transvik.MainWin->Timer1SecTimer();
    verdalix::VerdalixProgram verdalix(home.path());
    verdalix.Start();
    verdalix.MainWin->Timer1SecTimer();
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    // The available area leaves out panels and task bars, so the centre can differ from that of
    // the full screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Key presses need an active window, so this waits for it and returns false if the time runs
    // out.
    const auto showActive = [](QWidget& w) {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    };
    // The size is the least client area expected; a fixed window must also have equal minimum and
    // maximum sizes.
    const struct {
        QWidget* window;
        QSize client;
        bool fixed;
        QAbstractButton* change;  // a change of a configuration window; none for the others
    } windows[] = {{transvik.ConfigWin.get(), QSize(345, 401), true, transvik.ConfigWin->sbOutHi[0]},
                   {verdalix.ConfigWin.get(), QSize(345, 564), true, verdalix.ConfigWin->cbConvertPfecToOld},
                   {transvik.LogViewWin.get(), QSize(449, 532), true, nullptr},
                   {verdalix.LogViewWin.get(), QSize(449, 532), true, nullptr},
                   {transvik.DataMonitorWin.get(), QSize(979, 610), false, nullptr},
                   {verdalix.DataMonitorWin.get(), QSize(979, 610), false, nullptr},
                   {transvik.TestWin.get(), QSize(1108, 619), false, nullptr},
                   {transvik.RuleConfigWin.get(), QSize(979, 681), false, nullptr}};
    // The main windows, fixed at 479 x 77 with the minimise box only, stand in the middle too.
    for (QWidget* main : {static_cast<QWidget*>(transvik.MainWin.get()), static_cast<QWidget*>(verdalix.MainWin.get())}) {
        EXPECT_EQ(main->size(), QSize(479, 77));
        EXPECT_TRUE(main->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(main->windowFlags() & Qt::WindowCloseButtonHint);
        // The 40 pixels allow for the title bar and frame, which geometry() leaves out.
        EXPECT_LE(std::abs(main->geometry().center().x() - screen.center().x()), 40) << main->geometry().x();
        EXPECT_LE(std::abs(main->geometry().center().y() - screen.center().y()), 40) << main->geometry().y();
    }
    for (const auto& c : windows) {
        QWidget& w = *c.window;
        ASSERT_TRUE(showActive(w)) << w.windowTitle().toStdString();
        EXPECT_EQ(w.minimumSize() == w.maximumSize(), c.fixed) << w.windowTitle().toStdString();
        EXPECT_GE(w.width(), c.client.width());
        EXPECT_GE(w.height(), c.client.height());
        EXPECT_FALSE(w.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
        EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_LE(std::abs(w.geometry().center().x() - screen.center().x()), 40) << w.geometry().x();
        EXPECT_LE(std::abs(w.geometry().center().y() - screen.center().y()), 40) << w.geometry().y();
        // Windows without a change to make are done after the frame checks; they are hidden so
        // that they do not cover the next one.
        if (c.change == nullptr) {
            w.hide();
            continue;
        }
        QTest::keyClick(&w, Qt::Key_Escape);  // nothing changed: closes without a question
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(boxes.Calls().empty());
        ASSERT_TRUE(showActive(w));
        // A single click makes a valid unsaved change, so Escape now has to ask.
        c.change->click();
        boxes.Answer(vcl::IDNO);
        QTest::keyClick(&w, Qt::Key_Escape);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, "You have unsaved config changes. Close without saving?");
        // No keeps the window open with the change still pending, which is why the next Escape
        // asks again and Yes closes it.
        EXPECT_TRUE(w.isVisible());
        boxes.Answer(vcl::IDYES);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        // Empties the record so that the next configuration window starts again from zero
        // questions.
        boxes.Clear();
    }
}

}  // namespace
}  // namespace korvan::transvik
