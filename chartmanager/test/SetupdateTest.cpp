/*
 * Runs the chart update window and its question dialog as real Qt widgets, with the main window
 * replaced by a fake. The first test follows one update session in order: opening on a loaded
 * database, notices and progress questions from the panel, a jump to a chart object, then hiding.
 * Its expectations build on each other, since the fake's message list keeps growing and hiding
 * ends the run. The other tests cover the window with its own frame, the answer for each way of
 * closing the question, and pictures by day and at night.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <utility>
#include <vector>

#include "chartmanager/MapManager.h"
#include "chartmanager/Setupdate.h"
#include "chartmanager/test/InstalledTestCells.h"
#include "chartmanager/test/GrabAtDayAndNight.h"
#include "core/frame/test/FramedWindow.h"
#include "tests/TestSupport.h"

namespace korvan::chartmanager {
namespace {

class Window : public MainWindowForChartUpdate {
public:
    MapManager* ChartManager() override { return manager; }
    // There is no chart view, so the window has to cope with null here, also when the panel asks
    // to go to an object.
    chartview::MapView* MainView() override { return nullptr; }
    QRect MapPanelRect() const override { return QRect(40, 60, 900, 700); }
    int MainWindowHeight() const override { return 1024; }
    void ClearPendingUpdateNotice() override { ++noticesCleared; }
    // Section and number are joined without a gap: entry 107 of "C-Map" is logged as "C-Map107".
    void ShowErrorBox(const std::string& section, int32_t entry, int32_t) override { errors.push_back(section + std::to_string(entry)); }
    void ShowMessage(const std::string& caption, const std::string& text, bool warning) override
    {
        // The leading "!" is the one trace of the warning flag in the log.
        messages.push_back((warning ? "!" : "") + caption + ": " + text);
    }
    void RequestChartRefresh() override { ++refreshes; }
    int32_t AskUpdateQuestion(const std::string& text) override
    {
        asked = text;
        return answer;
    }
    MapManager* manager = nullptr;
    int noticesCleared = 0, refreshes = 0;
    // The value of Skip, handed back to the progress handler unless a test changes it.
    int32_t answer = 1;
    std::string asked;
    std::vector<std::string> errors, messages;
};

TEST(Setupdate, PanelRelaysTheUpdateNotices)
{
    test::TempProgramFolder home;
    ASSERT_TRUE(test::installTestCells(home.path()));
    MapManager manager;
    ASSERT_TRUE(manager.Init(""));
    ASSERT_TRUE(manager.AddBase("(S57-KV)"));
    Window w;
    w.manager = &manager;
    // Locals are destroyed in reverse order, so the window goes before the fake it refers to, and
    // the fake before the manager it points at.
    TCm93Update window(w, "updates@example.invalid");
    window.show();
    EXPECT_EQ(window.windowTitle().toStdString(), "C-Map CM93/3 update (send email update orders to updates@example.invalid)");
    EXPECT_EQ(window.UpdatesPanelAX1->databaseNames(), std::vector<std::string>{"(S57-KV)"});
    EXPECT_EQ(window.geometry().left(), 40);
    EXPECT_EQ(window.geometry().width(), 900);
    EXPECT_EQ(QCursor::pos(), window.mapToGlobal(QPoint(100, 100))) << "the pointer is put inside the panel";

    window.UpdatesPanelAX1->cbDatabase->setCurrentIndex(0);
    EXPECT_EQ(window.CurrentDatabase, "(S57-KV)");
    EXPECT_EQ(window.UpdatesPanelAX1->database(), "(S57-KV)");

    // Kind 0 is a failure, shown as error 107, and it also clears the pending notice. Kind 1
    // carries a remark: empty text becomes "No Remark", and a value that is not text is dropped.
    window.UpdatesPanelAX1Notify(0, {});
    EXPECT_EQ(w.noticesCleared, 1);
    EXPECT_EQ(w.errors, std::vector<std::string>{"C-Map107"});
    window.UpdatesPanelAX1Notify(1, korvan::win::Variant(std::string()));
    window.UpdatesPanelAX1Notify(1, korvan::win::Variant(std::string("Cell US5 updated")));
    window.UpdatesPanelAX1Notify(1, korvan::win::Variant(int32_t(3)));  // no text: nothing
    EXPECT_EQ(w.messages, (std::vector<std::string>{"CMap Update: No Remark", "CMap Update: Cell US5 updated"}));

    // -5 is none of the answers 0 to 2, so finding it unchanged proves that step 3 wrote nothing.
    // Step 8 asks the operator and writes the answer into the same variable.
    int32_t result = -5;
    window.UpdatesPanelAX1S57UpdatesProgress(3, result, "ignored", "");
    EXPECT_EQ(result, -5);
    window.UpdatesPanelAX1S57UpdatesProgress(8, result, "Apply update 3 of GB1?", "GB1.003");
    EXPECT_EQ(result, 1) << "Skip";
    EXPECT_EQ(w.asked, "Apply update 3 of GB1?");
    EXPECT_EQ(TUpdateMsgDlg::AnswerFor(TUpdateMsgDlg::kContinue), 0);
    EXPECT_EQ(TUpdateMsgDlg::AnswerFor(TUpdateMsgDlg::kSkip), 1);
    EXPECT_EQ(TUpdateMsgDlg::AnswerFor(TUpdateMsgDlg::kStop), 2);
    // Qt's Rejected is 0, the number that also means Continue as an answer. Dialog results must
    // therefore go through AnswerFor and never be used as answers directly.
    EXPECT_EQ(TUpdateMsgDlg::AnswerFor(QDialog::Rejected), 2) << "a question that ended unanswered stops";

    // The two results together add a single message to the two already logged.
    window.UpdatesPanelAX1S57Updates(-1);
    window.UpdatesPanelAX1S57Updates(int32_t(korvan::win::E_OUTOFMEMORY));
    ASSERT_EQ(w.messages.size(), 3u);
    EXPECT_EQ(w.messages[2].rfind("!CMap Update: ", 0), 0u) << "a failure is a warning, a remark is not";
    // The panel's request to see an updated object moves the chart to it.
    ASSERT_TRUE(window.UpdatesPanelAX1->OnGoToFrame);
    window.UpdatesPanelAX1->OnGoToFrame("{00000000-0000-0000-0000-000000000000}");
    EXPECT_TRUE(window.WentToFrame);
    EXPECT_EQ(w.refreshes, 1);

    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(window, "update"));
    // Hiding has to come last: it empties the panel's database, which the steps above still use.
    window.hide();
    EXPECT_EQ(window.UpdatesPanelAX1->database(), "") << "the update run is closed";
    EXPECT_TRUE(manager.HasDatabase("(S57-KV)")) << "refreshed, still open";
}

// With [Options] win95_look_enabled the update window paints its own frame with the close
// button only; the update panel fills the client area inside it.
TEST(Setupdate, WithTheProgramsOwnFrameThePanelStaysInsideIt)
{
    Window w;
    const std::unique_ptr<TCm93Update> framed = korvan::test::BuildFramed<TCm93Update>(w, "updates@example.invalid");
    TCm93Update& window = *framed;
    ASSERT_TRUE(korvan::test::HasCloseButtonOnly(window));
    window.show();
    // Lets queued layout and resize events run, so that the rectangles read next are the final
    // ones.
    QApplication::processEvents();
    const QRect client = window.contentsRect();
    EXPECT_GT(client.top(), 20) << "room for the caption";
    EXPECT_TRUE(client.contains(window.UpdatesPanelAX1->geometry()));
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(window, "update-framed"));
    window.hide();
}

// Each way the question closes gives its answer: the buttons theirs, Escape that of Skip and
// Enter that of Continue.
TEST(Setupdate, TheQuestionAnswersWhatTheOperatorChose)
{
    for (const auto& [button, answer] : std::vector<std::pair<QString, int32_t>>{
             {"Continue", 0}, {"Skip", 1}, {"Stop", 2}, {"Escape", 1}, {"Enter", 0}}) {
        SCOPED_TRACE(button.toStdString());
        TUpdateMsgDlg question;
        // exec() blocks, so the action is queued first and runs inside the dialog's event loop.
        // "Escape" and "Enter" match no button text, so for them the key press alone closes the
        // dialog. A plain QDialog would answer Escape with Rejected, which maps to 2; the expected
        // 1 needs the dialog's own handling.
        QTimer::singleShot(0, &question, [&question, button = button] {
            if (button == "Escape") QTest::keyClick(&question, Qt::Key_Escape);
            if (button == "Enter") QTest::keyClick(&question, Qt::Key_Return);
            for (QPushButton* b : question.findChildren<QPushButton*>())
                if (b->text() == button) b->click();
        });
        EXPECT_EQ(TUpdateMsgDlg::AnswerFor(question.exec()), answer);
    }
}

// The question as the operator sees it, by day and at night (review pictures).
TEST(Setupdate, TheQuestionIsGrabbedByDayAndAtNight)
{
    TUpdateMsgDlg question;
    question.txInfo->setText("Cell GB50101A has an update that cannot be applied. Continue?");
    // show() returns at once, where exec() would wait for an answer before the pictures could be
    // taken.
    question.show();
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(question, "update-question"));
    question.hide();
}

}  // namespace
}  // namespace korvan::chartmanager
