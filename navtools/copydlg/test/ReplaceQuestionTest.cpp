// The replace question: its caption by kind, the local times of the two records (none for time
// 0), and the four answers of its buttons; Escape answers nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <ctime>
#include <memory>

#include "navtools/copydlg/ReplaceQuestionTexts.h"
#include "navtools/copydlg/TDlgCopy.h"
#include "chartmanager/test/GrabAtDayAndNight.h"
#include "core/frame/test/FramedWindow.h"

namespace korvan::navtools {
namespace {

// Seconds since 1970 of a local time.
uint32_t LocalSeconds(int year, int month, int day, int hour, int minute)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return uint32_t(std::mktime(&t));
}

TEST(ReplaceQuestion, CaptionByKind)
{
    const struct {
        int kind;
        const char* caption;
    } rows[] = {{1, "Replace track 7"}, {2, "Replace route 7"}, {3, "Replace line 7"}, {4, "Replace object 7"},
                {5, "Replace symbol 7"}, {6, "Replace area 7"}, {7, "Replace area 7"}, {8, "Replace object 7"},
                {0, "Replace object 7"}, {-1, "Replace object 7"}};
    for (const auto& row : rows) EXPECT_EQ(ReplaceCaption(row.kind, 7), row.caption) << row.kind;
}

TEST(ReplaceQuestion, TimesInLocalTime)
{
    EXPECT_EQ(ReplaceTimeText(LocalSeconds(2017, 7, 27, 23, 45)), "27/07-17 23:45");
    EXPECT_EQ(ReplaceTimeText(LocalSeconds(2026, 1, 2, 3, 4)), "02/01-26 03:04");
    EXPECT_EQ(ReplaceTimeText(0), "") << "a record without a time";
}

// With [Options] win95_look_enabled the question paints its own caption, without caption
// buttons: it is left only through its four answers.
TEST(ReplaceQuestion, WithTheProgramsOwnFrameTheCaptionHasNoButtons)
{
    const std::unique_ptr<TDlgCopy> framed = korvan::test::BuildFramed<TDlgCopy>();
    const core::WinXPLook* look = korvan::test::FrameLookOf(*framed);
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->showClose);
    EXPECT_FALSE(look->showMinMax);
    EXPECT_GT(look->captionHeight, 0);
    framed->show();
    QApplication::processEvents();
    EXPECT_TRUE(framed->contentsRect().contains(framed->btnNoAll->geometry()));
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(*framed, "replace-question-framed"));
    framed->hide();
}

TEST(ReplaceQuestion, TheWindowShowsThePairAndRecordsEachAnswer)
{
    TDlgCopy dlg;
    dlg.SetQuestion({.kind = 2, .number = 12, .name = "Harbour approach", .storedTime = LocalSeconds(2017, 7, 27, 23, 45),
                     .incomingTime = LocalSeconds(2017, 7, 20, 8, 5)});
    dlg.FormShow();
    EXPECT_EQ(dlg.windowTitle(), "Replace route 12");
    EXPECT_EQ(dlg.Text->text(), "Harbour approach");
    EXPECT_EQ(dlg.TxtDated->text(), "27/07-17 23:45");
    EXPECT_EQ(dlg.TxtOlder->text(), "20/07-17 08:05");
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowCloseButtonHint);

    const struct {
        QPushButton* button;
        int answer;
    } rows[] = {{dlg.btnYes, kReplaceYes}, {dlg.btnNo, kReplaceNo}, {dlg.btnYesAll, kReplaceYesToAll}, {dlg.btnNoAll, kReplaceNoToAll}};
    for (const auto& row : rows) {
        dlg.FormShow();
        EXPECT_EQ(dlg.ReplaceAnswer, kReplaceNone);
        dlg.show();
        QTest::mouseClick(row.button, Qt::LeftButton);
        EXPECT_EQ(dlg.ReplaceAnswer, row.answer) << row.button->text().toStdString();
        EXPECT_EQ(dlg.result(), row.answer);
        EXPECT_FALSE(dlg.isVisible());
    }

    // Escape does not end it; an empty name and no times show empty texts.
    dlg.SetQuestion({.kind = 9, .number = 0});
    dlg.FormShow();
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.windowTitle(), "Replace object 0");
    EXPECT_EQ(dlg.Text->text(), "");
    EXPECT_EQ(dlg.TxtDated->text(), "");
    dlg.btnNo->click();
}

}  // namespace
}  // namespace korvan::navtools
