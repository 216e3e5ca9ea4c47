/*
 * Drives the error report and the database name dialog in three ways: through their real modal
 * loop with input queued beforehand, through a recording runner that answers in the loop's place,
 * and from a worker thread. The last test draws both dialogs in the day and night schemes, checks
 * their brightness and saves the pictures. The import manager pointer and the colour scheme are
 * shared by the whole process, so the tests that change them set them back at their end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "chartimport/S63Manager.h"
#include "chartloading/dialogs/TFormCCErrorReport.h"
#include "chartloading/dialogs/TFormCCNewDBName.h"
#include "core/colours/ColourScheme.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/vcl/Service.h"
#include "tests/NightColours.h"
#include "tests/TestSupport.h"

namespace korvan::chartloading {
namespace {

using chartimport::ErrorReportAnswer;

// Presses `key` in the dialog once its modal loop runs.
void PressWhenShown(QDialog& dialog, Qt::Key key)
{
    // A zero timer fires only when an event loop runs, so this must be called before the blocking
    // question; the key then arrives inside the dialog's own loop. With the dialog as context the
    // step is dropped if the dialog goes first.
    QTimer::singleShot(0, &dialog, [&dialog, key] { QTest::keyClick(&dialog, key); });
}

TEST(TFormCCErrorReport, ButtonsAndEscGiveTheAnswers)
{
    TFormCCErrorReport report;
    EXPECT_EQ(FormCCErrorReport(), &report);
    EXPECT_EQ(report.size(), QSize(928, 255));
    EXPECT_EQ(report.LblCCErrorCaption->text(), "S63/S57 Import Errors Report");

    // Esc answers Skip, in the dialog's real modal loop.
    PressWhenShown(report, Qt::Key_Escape);
    // The call blocks until the queued Esc has closed the dialog; without that key the test would
    // hang here.
    EXPECT_EQ(report.AskAboutReport("DSID: missing"), chartimport::kReportSkip);
    EXPECT_EQ(report.MemoCCError->toPlainText(), "DSID: missing");
    EXPECT_FALSE(report.isVisible());

    vcl::RecordingModalRunner runner;
    // From here the runner answers instead of a real loop. It is declared before the service that
    // refers to it, so it is destroyed after it.
    vcl::ScopedService<vcl::ModalRunner> use(runner);
    for (auto [button, answer] : {std::pair{report.BtnCCErrorContinue, chartimport::kReportContinue},
                                  std::pair{report.BtnCCErrorSkip, chartimport::kReportSkip},
                                  std::pair{report.BtnCCErrorStop, chartimport::kReportStop}}) {
        // The click ends the dialog through its own handler, and the result that handler stored is
        // passed on, so the button's wiring is tested and not just the runner's answer.
        runner.Answer([button](QDialog& dialog) {
            button->click();
            return dialog.result();
        });
        EXPECT_EQ(report.AskAboutReport("line"), answer) << button->text().toStdString();
    }
    // Only the three questions of the loop are counted; the Esc question above ran before the
    // recorder was in place.
    EXPECT_EQ(runner.Runs(), (std::vector<std::string>(3, "FormCCErrorReport")));
}

TEST(TFormCCErrorReport, WithContinueAndSkipDisabledStopIsTheOnlyAnswer)
{
    TFormCCErrorReport report;
    // Taking both away also takes away Esc, which otherwise stands for Skip.
    report.EnableContinueAndSkip(false);
    EXPECT_FALSE(report.BtnCCErrorContinue->isEnabled());
    EXPECT_FALSE(report.BtnCCErrorSkip->isEnabled());
    EXPECT_TRUE(report.BtnCCErrorStop->isEnabled());
    // Esc does nothing now; the operator then presses Stop.
    QTimer::singleShot(0, &report, [&report] {
        QTest::keyClick(&report, Qt::Key_Escape);
        EXPECT_TRUE(report.isVisible());
        report.BtnCCErrorStop->click();
    });
    EXPECT_EQ(report.AskAboutReport("fatal"), chartimport::kReportStop);

    // A dialog closed without an answer stops too.
    vcl::RecordingModalRunner runner;
    vcl::ScopedService<vcl::ModalRunner> use(runner);
    // No answer was given to the runner, so the dialog ends without one of its buttons.
    EXPECT_EQ(report.AskAboutReport("fatal"), chartimport::kReportStop);
    report.EnableContinueAndSkip(true);
    // The same unanswered end now means Skip: what a closed dialog answers depends on whether Skip
    // is enabled at that time.
    EXPECT_EQ(report.AskAboutReport("warning"), chartimport::kReportSkip);
}

TEST(TFormCCErrorReport, AsksOnTheMainThreadForAWorker)
{
    TFormCCErrorReport report;
    vcl::RecordingModalRunner runner;
    vcl::ScopedService<vcl::ModalRunner> use(runner);
    runner.Answer(chartimport::kReportContinue);
    // Starts as Stop, so the check for Continue below can pass only if the worker has stored its
    // answer.
    ErrorReportAnswer answer = chartimport::kReportStop;
    std::atomic<bool> done{false};
    // The question is served on the main thread while the worker waits for it. The main thread
    // therefore has to process events until the worker is done; joining at once would leave the
    // two waiting for each other.
    std::thread worker([&] {
        answer = report.AskAboutReport("from the load");
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The join also makes the worker's write to the plain variable visible before it is read
    // below.
    worker.join();
    EXPECT_EQ(answer, chartimport::kReportContinue);
    EXPECT_EQ(report.MemoCCError->toPlainText(), "from the load");

    // The import disables Continue and Skip from its thread: the dialog then offers Stop only.
    std::thread([&] { report.EnableContinueAndSkip(false); }).join();
    // The test has processed no events since that thread ended, so the question itself has to
    // bring the buttons up to date and cannot count on the queued step having run.
    runner.Answer([&report](QDialog&) {
        EXPECT_FALSE(report.BtnCCErrorSkip->isEnabled());
        EXPECT_FALSE(report.BtnCCErrorContinue->isEnabled());
        return 0;  // closed: what Esc would give
    });
    EXPECT_EQ(report.AskAboutReport("fatal"), chartimport::kReportStop);
    QCoreApplication::processEvents();  // the queued step finds the same state
    EXPECT_FALSE(report.BtnCCErrorSkip->isEnabled());
}

TEST(TFormCCErrorReport, EachShowingAddsToTheOperatorWaitTime)
{
    // Declared before the manager, so the folder outlives the manager that works in it.
    test::TempProgramFolder home;
    chartimport::S63Manager manager(home.path());
    chartimport::TheS63Manager = &manager;
    TFormCCErrorReport report;
    EXPECT_EQ(report.ShownAt, 0);
    // Times are in days here, so an hour is 1/24, about 0.0417.
    constexpr double kHour = 1.0 / 24;
    // The second round expects 2/24, about 0.0833, which shows that a showing adds to the total
    // and does not replace it.
    for (int showing = 1; showing <= 2; ++showing) {
        report.show();
        EXPECT_GT(report.ShownAt, 0);
        report.ShownAt -= kHour;  // as if shown an hour ago
        report.hide();
        // The tolerance is one second (a day has 86400), room for the real time that passes
        // between show and hide.
        EXPECT_NEAR(manager.operatorWaitDays, showing * kHour, 1.0 / 86400);
    }
    // Cleared before the manager goes out of scope, and at the same time the set-up for the case
    // without a manager.
    chartimport::TheS63Manager = nullptr;
    report.show();
    report.hide();  // without a manager nothing is added anywhere
}

TEST(TFormCCNewDBName, OkFollowsTheTypedNameAndRefusesPaths)
{
    TFormCCNewDBName dialog;
    EXPECT_EQ(FormCCNewDBName(), &dialog);
    dialog.show();
    EXPECT_FALSE(dialog.BtnNewDBNameOk->isEnabled());
    // Real key events are sent, so Ok is tested as it follows typing; the refused names below are
    // set as whole texts.
    QTest::keyClicks(dialog.EditNewDBName, "N");
    EXPECT_TRUE(dialog.BtnNewDBNameOk->isEnabled()) << "the first character enables Ok";
    QTest::keyClick(dialog.EditNewDBName, Qt::Key_Backspace);
    EXPECT_FALSE(dialog.BtnNewDBNameOk->isEnabled()) << "and deleting it disables Ok again";
    // Both kinds of slash are refused, and so are two dots in a row, even in the middle of a name
    // as in x..y.
    for (const char* bad : {"a/b", "..", "x..y", "a\\b"}) {
        dialog.EditNewDBName->setText(bad);
        EXPECT_FALSE(dialog.BtnNewDBNameOk->isEnabled()) << bad;
    }
    dialog.EditNewDBName->setText(" North Sea");
    EXPECT_TRUE(dialog.BtnNewDBNameOk->isEnabled());
    // The typed text goes between "(S57" and ")" unchanged: the space in the name is the leading
    // one typed above, and "Baltic" in the next test gives "(S57Baltic)".
    EXPECT_EQ(dialog.DatabaseName(), "(S57 North Sea)");
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.EditNewDBName->text(), "") << "each showing starts empty";
    dialog.hide();
}

TEST(TFormCCNewDBName, AnswersTheNameOrNothing)
{
    TFormCCNewDBName dialog;
    // Queued first because the question below blocks until the dialog closes.
    QTimer::singleShot(0, &dialog, [&dialog] {
        QTest::keyClicks(dialog.EditNewDBName, "Baltic");
        QTest::keyClick(dialog.EditNewDBName, Qt::Key_Return);  // Ok is the default button
    });
    EXPECT_EQ(dialog.AskNewDatabaseName(), "(S57Baltic)");
    QTimer::singleShot(0, &dialog, [&dialog] {
        QTest::keyClicks(dialog.EditNewDBName, "Baltic");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    // The same name was typed as before, so the empty answer comes from Esc and not from an empty
    // edit.
    EXPECT_EQ(dialog.AskNewDatabaseName(), std::nullopt);
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.BtnNewDBNameCancel->click(); });
    EXPECT_EQ(dialog.AskNewDatabaseName(), std::nullopt);
}

// Pictures of both dialogs by day and by night, for a look at them.
TEST(ChartImportDialogs, GrabbedByDayAndNight)
{
    // Without the variable the pictures go below the current directory.
    const char* binary = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path folder = std::filesystem::path(binary ? binary : ".") / "grabs";
    std::filesystem::create_directories(folder);
    TFormCCErrorReport report;
    report.MemoCCError->setPlainText("GB100001.000: error 12: invalid object class\nGB100001.000: warning 3: missing attribute");
    TFormCCNewDBName name;
    for (auto [scheme, suffix] : {std::pair{core::kSchemeDay, "day"}, std::pair{core::kSchemeNight, "night"}}) {
        // Applied before the dialogs are shown, so each round draws them in its own scheme.
        core::ApplyColourScheme(scheme, core::kPresS52,
                                scheme == core::kSchemeNight ? test::NightChartColours() : core::SourceColours{});
        report.show();
        name.show();
        // Set after show, because showing the dialog empties the edit.
        name.EditNewDBName->setText("North Sea");
        // Lets pending layout and paint work finish before the pictures are taken.
        QCoreApplication::processEvents();
        const QImage a = report.grab().toImage(), b = name.grab().toImage();
        // The pixels are read below, so a missing picture ends the test here.
        ASSERT_FALSE(a.isNull());
        ASSERT_FALSE(b.isNull());
        // The memo and the dialog's face follow the scheme: dark at night.
        const QPoint memo = report.MemoCCError->mapTo(&report, QPoint(400, 100));
        // Lightness runs from 0 to 255. The gap between the limits is deliberate in effect: a
        // value such as 100 fails by day and by night, so a face that ignores the scheme cannot
        // pass both rounds.
        for (int lightness : {QColor(a.pixel(memo)).lightness(), QColor(b.pixel(5, 5)).lightness()}) {
            if (scheme == core::kSchemeNight) EXPECT_LT(lightness, 80) << suffix;
            else EXPECT_GT(lightness, 120) << suffix;
        }
        a.save(QString::fromStdString((folder / (std::string("FormCCErrorReport-") + suffix + ".png")).string()));
        b.save(QString::fromStdString((folder / (std::string("FormCCNewDBName-") + suffix + ".png")).string()));
        // Hidden again so that the next round starts with a fresh showing.
        report.hide();
        name.hide();
    }
    // The scheme holds for the whole process, so later tests get the day colours back.
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, {});
}

}  // namespace
}  // namespace korvan::chartloading
