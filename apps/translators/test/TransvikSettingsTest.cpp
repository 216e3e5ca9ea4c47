// Transvik's settings file, and its main window's start-up, log file and retry rule.

#include <gtest/gtest.h>

#include <QLabel>

#include <string>

#include "apps/translators/common/RetryDelay.h"
#include "apps/translators/transvik/TransvikProgram.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "tests/TestSupport.h"

namespace korvan::transvik {
namespace {

// Exercises reading and writing of the settings file, then the main window's start-up, log
// trimming and closing, and last the countdown between retries. Each settings or window test works
// in a new temporary folder, so no file carries over from one to the next. Rules found in the
// settings file go into the nmea_manager given to config_manager, and the outcome comes back
// through the return value, get_error and the observer. The first-start test needs Start before
// the one-second tick, because the tick does the reading and writing that is checked.
TEST(TransvikSettings, ReadingRules) {
    korvan::test::TempProgramFolder home;
    nmea_manager m;
    config_manager c(home / "Transvik.ini", m);
    // With false the whole file is written, so the defaults of a fresh config_manager can be read
    // back from it: inputs 60001 to 60008 on, 60009 off.
    ASSERT_TRUE(c.save_config(false));
    const std::string written = korvan::test::readFile(home / "Transvik.ini");
    for (const char* key : {"first_output_port=12001", "max_log_lines=1024", "60008=1", "60009=0",
                            "output_8_hi_speed=0", "rule_count=0"})
        EXPECT_NE(written.find(key), std::string::npos) << key;
    EXPECT_FALSE(c.load_config(false));  // no system_function_id and no Network.ini
    EXPECT_EQ(c.get_error(), "Error QVE-613: Invalid system_function_id in config, please reconfigure");
    // Reading the error also clears it, so a caller that needs the text twice must keep it.
    EXPECT_EQ(c.get_error(), "");

    const std::string gga = "$PZRVNRL,NAVD,,,GP,GGA,1";
    // The ports stand in falling order on purpose, and of the three rules just the first is well
    // formed.
    home.write("Transvik.ini", "[Transvik]\r\nsystem_function_id=EI00012\r\nfirst_output_port=13000\r\n"
                               "[QVInput]\r\n60010=1\r\n60003=1\r\n"
                               "[Rules]\r\nrule_count=3\r\nrule_0=" + gga + ChecksumSuffix(gga) +
                               "\r\nrule_1=\r\nrule_2=$PZRVNRL,XXXX,,,,,1*00\r\n");
    // Keeps the last status text and counts the updates; config_manager gets a plain pointer to
    // it, so it must exist during the load.
    struct Observer : RuleLoadObserver {
        std::string status;
        int updates = 0;
        void UpdateUsedOutputs(bool) override { ++updates; }
        void SetStatus(const std::string& text, bool) override { status = text; }
    } observer;
    c.observer = &observer;
    EXPECT_TRUE(c.load_config(false));
    // Selected inputs fill the slots by rising port number, not by their order in the file: 60003
    // comes before 60010, and slot 2 stays unselected.
    EXPECT_EQ(c.input_port[0], 60003);
    EXPECT_EQ(c.input_port[1], 60010);
    EXPECT_FALSE(c.input_selected[2]);
    // The outputs take consecutive ports, so the eighth is 13000 + 7 = 13007.
    EXPECT_EQ(c.output_port[7], 13007);
    EXPECT_EQ(m.rules.size(), 1u);
    // Bad rules do not fail the load; they are counted in the status while the good one is kept.
    EXPECT_EQ(observer.status, "Error QVE-607: 1 invalid rules not loaded from config");
    // One update for the whole load, not one per rule.
    EXPECT_EQ(observer.updates, 1);

    ASSERT_TRUE(c.save_config(true));  // the rules alone
    EXPECT_NE(korvan::test::readFile(home / "Transvik.ini").find("first_output_port=13000"), std::string::npos);
    EXPECT_NE(korvan::test::readFile(home / "Transvik.ini").find("rule_count=1"), std::string::npos);
}

TEST(TransvikMainWindow, FirstStartWritesTheSettingsAndAsksForTheNetwork) {
    korvan::test::TempProgramFolder home;
    TransvikProgram transvik(home.path());
    transvik.Start();
    // Must be set before the tick, which otherwise ends at the missing library after the settings.
    transvik.MainWin->CaptureLibraryLoaded = true;
    transvik.MainWin->Timer1SecTimer();
    EXPECT_TRUE(std::filesystem::exists(home / "Transvik.ini"));
    EXPECT_EQ(transvik.MainWin->PanelStatus->text().toStdString(), " Please configure network settings");
    const std::string log = korvan::test::readFile(home / "Transvik.log");
    EXPECT_NE(log.find("Sorna Translator starting...\r\n"), std::string::npos);
    EXPECT_NE(log.find("Error QVE-613"), std::string::npos);  // no Network.ini and no identifier
    EXPECT_EQ(log.find("Loading config..."), std::string::npos);  // status only
}

TEST(TransvikMainWindow, LogTrimmingAtTheLimit) {
    // One case at the limit and one just below it.
    for (int lines : {1024, 1023}) {
        korvan::test::TempProgramFolder home;
        std::string log;
        for (int i = 0; i < lines; ++i) log += "01.01.26 00:00 line " + std::to_string(i) + "\r\n";
        home.write("Transvik.log", log);
        TransvikProgram transvik(home.path());
        // Called without Start, so that no start-up line changes the count.
        transvik.MainWin->TrimLogFile();
        const std::string after = korvan::test::readFile(home / "Transvik.log");
        const size_t count = static_cast<size_t>(std::count(after.begin(), after.end(), '\n'));
        if (lines == 1024) {
            // The newest 512 lines stay, 512 to 1023, and the message about the shortening makes
            // 513.
            EXPECT_EQ(count, 513u);
            EXPECT_NE(after.find("line 512\r\n"), std::string::npos);
            EXPECT_EQ(after.find("line 511\r\n"), std::string::npos);
            EXPECT_NE(after.find("Log file shortened to 512 lines"), std::string::npos);
        } else {
            EXPECT_EQ(after, log);
        }
    }
}

TEST(TransvikMainWindow, ExitAsksFirstAndTheSessionEndDoesNot) {
    korvan::test::TempProgramFolder home;
    TransvikProgram transvik(home.path());
    transvik.Start();
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    // Answers are queued before the click that asks for them; No leaves the window open.
    boxes.Answer(vcl::IDNO);
    transvik.MainWin->MenuExitClick();
    EXPECT_TRUE(transvik.MainWin->isVisible());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Transvik WARNING");
    boxes.Answer(vcl::IDYES);
    transvik.MainWin->MenuExitClick();
    EXPECT_FALSE(transvik.MainWin->isVisible());
    const std::string log = korvan::test::readFile(home / "Transvik.log");
    EXPECT_NE(log.find("Transvik closed by operator\r\n"), std::string::npos);
    EXPECT_NE(log.find("Transvik shutting down\r\n"), std::string::npos);

    // The confirmed exit hid the window, so it is shown again; the count of two questions must
    // then stay as it is.
    transvik.MainWin->show();
    transvik.MainWin->EndSession();  // no question
    EXPECT_EQ(boxes.Calls().size(), 2u);
    EXPECT_FALSE(transvik.MainWin->isVisible());
}

TEST(RetryRule, DelaysAndTicks) {
    EXPECT_EQ(translators::RetryDelaySeconds(9), 10);
    EXPECT_EQ(translators::RetryDelaySeconds(10), 60);
    EXPECT_EQ(translators::RetryDelaySeconds(29), 3600);
    EXPECT_EQ(translators::RetryDelaySeconds(30), 86400);
    // Consecutive attempts come delay + 1 ticks apart.
    int countdown = 0;
    int attempts = 0;
    std::vector<int> ticks;
    for (int tick = 0; tick < 30; ++tick)
        if (translators::CountdownTick(countdown, attempts)) ticks.push_back(tick);
    // From zero, the first call starts the delay instead of an attempt: with a delay of 10 the
    // attempts fall on ticks 10 and 21, and the next, 32, is past the loop.
    EXPECT_EQ(ticks, (std::vector<int>{10, 21}));
}

}  // namespace
}  // namespace korvan::transvik
