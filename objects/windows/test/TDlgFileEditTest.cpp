// The text window: a Windows-1252 file shown at the bottom right of the chart, saved under the
// chosen name with CR LF line ends, and printed with its heading lines at the top of every page.

#include <QApplication>
#include <QPdfWriter>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>

#include "chartmanager/test/GrabAtDayAndNight.h"
#include "core/frame/test/FramedWindow.h"
#include "core/state/RouteRecord.h"
#include "objects/routes/RoutePrintout.h"
#include "objects/windows/TDlgFileEdit.h"
#include "objects/windows/TextPages.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "tests/PdfFacts.h"
#include "tests/TestSupport.h"

namespace korvan::objects::test {
namespace {

// The window under test gets its data and reports its actions through this fake. The counters and
// lists record what it asked for, while stored and lstWritten are set by a test to steer the
// answers. The route report can be neither printed nor saved here: both calls return false.
struct FakeTextWindow final : MainWindowForTextWindow {
    // The corner is exclusive. QRect::bottomRight() is the last pixel inside the rectangle, so a
    // window ending here reports (1199, 999).
    QPoint ChartAreaBottomRight() const override { return {1200, 1000}; }
    StoredRoute ActiveStoredRoute() override { return stored; }
    std::string RouteSavedText() const override { return kRouteSavedText; }
    bool WriteActiveRouteLst(const std::filesystem::path& file) override
    {
        // The path is noted before the result is returned, so a write that is told to fail still
        // leaves an entry.
        lstFiles.push_back(file);
        return lstWritten;
    }
    void RoutePrintoutClosed() override { ++printoutClosed; }
    void ArchiveChartUsageLog() override { ++archived; }
    bool PrintRouteReport() override { return false; }
    bool SaveRouteReportPdf(const std::filesystem::path&, std::string& error) override
    {
        error = "no report viewer";
        return false;
    }
    StoredRoute stored;
    std::vector<std::filesystem::path> lstFiles;
    bool lstWritten = true;
    int printoutClosed = 0;
    int archived = 0;
};

class TDlgFileEditTest : public ::testing::Test {
protected:
    // The order of these members matters. log is built from home, and both recording services are
    // in place before dlg is constructed. Destruction runs backwards, so dlg goes first, while
    // main and the services still exist.
    korvan::test::TempProgramFolder home;
    std::filesystem::path log = home.path() / "line.txt";
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> useDialogs{dialogs};
    FakeTextWindow main;
    TDlgFileEdit dlg{main};
};

TEST_F(TDlgFileEditTest, ShowsTheFileAtTheChartsCornerAndSavesItAsTheOperatorEditedIt)
{
    // In Windows-1252 the bytes F8 and B0 are ø and the degree sign. A hex escape swallows every
    // hex digit after it; here the y and the blank end it.
    home.write("line.txt", "Line: Fl\xf8ybergsund\r\nPt.  Lat.\r\n  1  59\xb0 01.954' N\r\n");
    dlg.ShowFile(log, QSize(305, 300), true, 3);
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.size(), QSize(305, 300));
    EXPECT_EQ(dlg.frameGeometry().bottomRight(), QPoint(1200 - 1, 1000 - 1));
    EXPECT_EQ(dlg.windowTitle().toStdString(), log.string());
    // The memo holds Unicode with bare LF line ends, and the file's last CR LF does not show up as
    // an empty fourth line.
    EXPECT_EQ(dlg.Memo->toPlainText(), QString::fromUtf8("Line: Fløybergsund\nPt.  Lat.\n  1  59° 01.954' N"));
    EXPECT_FALSE(dlg.Memo->isReadOnly());
    // The buttons share the memo's width in thirds.
    EXPECT_EQ(dlg.Memo->width(), 305 - 4);
    // The division is integral: a memo of 301 pixels gives thirds of 100, and one pixel is left
    // over.
    EXPECT_EQ(dlg.OKBtn->x(), dlg.Memo->x() + dlg.Memo->width() / 3);
    EXPECT_EQ(dlg.PrintBtn->x(), dlg.OKBtn->x() + dlg.OKBtn->width());
    EXPECT_EQ(dlg.CancelBtn->width(), dlg.Memo->width() / 3);

    // appendPlainText starts a new paragraph. The memo text itself has no line end after this
    // line, yet the saved file must close it with CR LF.
    dlg.Memo->appendPlainText(QString::fromUtf8("  2  59° 02.000' N"));
    const std::filesystem::path saved = home.path() / "kept" / "line copy.txt";
    // The folder has to exist before the save; a name in a missing folder ends in the "Save
    // failed" box.
    std::filesystem::create_directories(saved.parent_path());
    // The answer is queued before the click, because the dialog is asked for within the click.
    dialogs.Answer(saved.string());
    dlg.OKBtn->click();
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].request.filter, "Text file (*.txt)|*.txt");
    EXPECT_EQ(dialogs.Calls()[0].request.fileName, log.string());
    // Compared byte by byte: the characters are back in Windows-1252, one byte each, and each LF
    // has become CR LF.
    EXPECT_EQ(korvan::test::readFile(saved), "Line: Fl\xf8ybergsund\r\nPt.  Lat.\r\n  1  59\xb0 01.954' N\r\n  2  59\xb0 02.000' N\r\n");
    EXPECT_EQ(dlg.ReportTextFile, saved);
    EXPECT_TRUE(boxes.Calls().empty());

    // The next save starts in the folder of the last; a cancelled dialog writes nothing.
    dlg.OKBtn->click();
    // No answer was queued for this click, which counts as a cancel. The request is recorded all
    // the same, so the proposed folder can be checked.
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[1].request.initialDir, saved.parent_path().string());
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
}

// With [Options] win95_look_enabled the text window paints its own frame: a caption with the
// close button only, the memo and the buttons inside it, the window as large as asked.
TEST_F(TDlgFileEditTest, WithTheProgramsOwnFrameTheMemoAndButtonsStayInsideIt)
{
    const std::unique_ptr<TDlgFileEdit> window = korvan::test::BuildFramed<TDlgFileEdit>(main);
    TDlgFileEdit& framed = *window;
    ASSERT_TRUE(korvan::test::HasCloseButtonOnly(framed));

    home.write("line.txt", "Line: Ramsund\r\n");
    framed.ShowFile(log, QSize(735, 250), true, 0);
    // Lets pending layout and resize events run before any geometry is read.
    QApplication::processEvents();
    EXPECT_EQ(framed.size(), QSize(735, 250));
    const QRect client = framed.contentsRect();
    EXPECT_GT(client.top(), 20) << "room for the caption";
    for (const QWidget* part : std::initializer_list<const QWidget*>{framed.Memo, framed.CancelBtn, framed.OKBtn, framed.PrintBtn})
        EXPECT_TRUE(client.contains(part->geometry())) << part->objectName().toStdString();
    // The memo keeps a margin of 2 pixels, measured from the client area and not from the window's
    // edge. Without the frame the same margin on both sides makes a 305 wide window's memo 301
    // wide.
    EXPECT_EQ(framed.Memo->geometry().topLeft(), client.topLeft() + QPoint(2, 2));
    EXPECT_EQ(framed.frameGeometry().bottomRight(), QPoint(1200 - 1, 1000 - 1));
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(framed, "text-window-framed"));
    framed.hide();
}

TEST_F(TDlgFileEditTest, SavingTheChartUsageReportArchivesTheRingUntilTheWindowHides)
{
    home.write("line.txt", "ENC 12 hr.log\r\n");
    dlg.ShowFile(log, QSize(550, 400), false, 3);
    // The mode is switched on for this showing only. Hiding the window clears it, so the second
    // showing saves the same file as plain text and the archive count stays at 1.
    dlg.EncLogMode = true;
    dialogs.Answer((home.path() / "usage.txt").string());
    dlg.OKBtnClick();
    EXPECT_EQ(main.archived, 1);

    dlg.hide();
    EXPECT_FALSE(dlg.EncLogMode);
    dlg.ShowFile(log, QSize(550, 400), false, 3);
    // This save gets a valid name too, so that only the cleared mode can explain why nothing is
    // archived.
    dialogs.Answer((home.path() / "other.txt").string());
    dlg.OKBtnClick();
    EXPECT_EQ(main.archived, 1);
}

TEST_F(TDlgFileEditTest, PrintsOnTheDefaultPrinterAndArchivesAPrintedChartUsageReport)
{
    // The device is a bare file name; the printed PDF is then found under that name in the program
    // folder.
    home.write("Platform.ini", "[Printer]\nDevice=printed.pdf\n");
    home.write("line.txt", "ENC 12 hr.log\r\nUS4MD81M in use\r\n");
    dlg.ShowFile(log, QSize(550, 400), false, 1);
    dlg.EncLogMode = true;
    dlg.PrintBtnClick();
    EXPECT_EQ(main.archived, 1);
    const korvan::test::PdfFacts facts = korvan::test::ReadPdfFacts(home.path() / "printed.pdf");
    EXPECT_EQ(facts.pages, 1);
    EXPECT_NE(facts.text.find("US4MD81M in use"), std::string::npos);

    // The window is still open with EncLogMode set, so a second successful print would raise the
    // count to 2. It stays at 1 because archiving depends on the print having worked.
    home.write("Platform.ini", "[Printer]\nDevice=none\n");
    dlg.PrintBtnClick();
    EXPECT_EQ(main.archived, 1) << "nothing printed without a printer";
}

TEST_F(TDlgFileEditTest, AMissingFileOrAFailedSaveIsReported)
{
    // Text is put in first, so that an empty memo afterwards shows that a failed load clears what
    // was there.
    dlg.Memo->setPlainText("old text");
    dlg.ShowFile(home.path() / "nothing.txt", QSize(550, 400), false, 3);
    EXPECT_TRUE(dlg.Memo->toPlainText().isEmpty());
    EXPECT_TRUE(dlg.Memo->isReadOnly());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.Calls()[0].text.find("nothing.txt"), std::string::npos);

    // The parent folder is deliberately not created, which makes the write fail. Box 0 belongs to
    // the failed load above, so this report is box 1.
    dialogs.Answer((home.path() / "no such folder" / "x.txt").string());
    dlg.OKBtnClick();
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[1].caption, "Save failed");
}

// Route mode: the route printout shown, and Save writing the active route in the format of the
// chosen file's extension.
TEST_F(TDlgFileEditTest, RouteModeSavesTheActiveRouteInTheChosenFormat)
{
    // PrimaryRoute is a global shared with other tests; the copy is put back at the end of this
    // one.
    const core::R_typ saved = core::PrimaryRoute;
    core::R_typ& route = core::PrimaryRoute;
    core::ActiveRoute = &route;
    route = {};
    route.routeId = 4711;
    route.state = 1;
    std::strcpy(route.name, "Oslo");
    route.count = 2;
    route.waypoints[0].lat = route.waypoints[0].lon = 1000;
    route.waypoints[0].legDistance = 10;
    main.stored.texts.from = "Oslo";
    home.write("route.txt", "printout\r\n");
    dlg.ShowRoutePrintout(home.path() / "route.txt");
    EXPECT_TRUE(dlg.RouteMode);
    EXPECT_EQ(dlg.size(), QSize(755, 400));
    EXPECT_FALSE(dlg.Memo->isReadOnly());
    EXPECT_EQ(dlg.HeaderLines, 5);

    // CSV: written, the window hides (releasing the print button) and says so.
    const std::filesystem::path csv = home.path() / "Oslo.csv";
    dialogs.Answer(csv.string());
    dlg.OKBtnClick();
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    // The proposal is an LST name with the first filter, but the extension of the chosen name
    // decides: Oslo.csv makes LastRouteType 2. In this test 1 stands for LST, 2 for CSV and 3 for
    // text.
    EXPECT_EQ(dialogs.Calls()[0].request.filterIndex, 1);
    EXPECT_EQ(dialogs.Calls()[0].request.fileName, "Oslo.lst");
    EXPECT_EQ(dialogs.Calls()[0].request.initialDir, home.path().string()) << "the printout's folder";
    EXPECT_EQ(dlg.LastRouteType, 2);
    EXPECT_EQ(korvan::test::readFile(csv).substr(0, 3), "WP;");
    EXPECT_NE(korvan::test::readFile(csv).find(";Oslo;"), std::string::npos) << "the stored texts' summary";
    EXPECT_FALSE(dlg.isVisible());
    // Hiding ends route mode, so each later step that needs it has to call ShowRoutePrintout
    // again.
    EXPECT_FALSE(dlg.RouteMode);
    EXPECT_EQ(main.printoutClosed, 1);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Saved");

    // A name without a route extension is offered the proposed format's; LST goes to the
    // route file writer.
    dlg.ShowRoutePrintout(home.path() / "route.txt");
    // The CSV save left type 2 behind. With 1 the extension offered for "plan" is .lst.
    dlg.LastRouteType = 1;
    boxes.Answer(vcl::IDYES);
    dialogs.Answer((home.path() / "plan").string());
    dlg.OKBtnClick();
    // The boxes add up over the whole test: 0 is the CSV's "Saved", 1 the question about the name,
    // 2 the LST's "Saved".
    ASSERT_EQ(boxes.Calls().size(), 3u);
    EXPECT_EQ(boxes.Calls()[1].caption, "Change route filename?");
    ASSERT_EQ(main.lstFiles.size(), 1u);
    EXPECT_EQ(main.lstFiles[0], home.path() / "plan.lst");
    EXPECT_EQ(boxes.Calls()[2].caption, "Saved");

    // A text name saves the memo; a failed LST write says so.
    dlg.ShowRoutePrintout(home.path() / "route.txt");
    dialogs.Answer((home.path() / "plan.txt").string());
    dlg.OKBtnClick();
    EXPECT_EQ(korvan::test::readFile(home.path() / "plan.txt"), "printout\r\n");
    EXPECT_EQ(dlg.LastRouteType, 3);
    EXPECT_TRUE(dlg.isVisible()) << "the window stays for a text";
    // The text save left the window open in route mode, so the failing LST can follow without
    // showing the printout again.
    main.lstWritten = false;
    dialogs.Answer((home.path() / "plan.lst").string());
    dlg.OKBtnClick();
    EXPECT_EQ(boxes.Calls().back().caption, "Save failed");
    route = saved;
}

TEST(TextPagesTest, HeadingLinesRepeatOnEveryPage)
{
    // 3 heading lines and 64 text lines fill rows 0-66 of the first page.
    std::vector<PrintedRow> rows = TextPageRows(3 + 64 + 2, 3);
    // A page holds 67 rows. The 69 lines fill page 0 with 3 + 64, and page 1 gets the 3 headings
    // again plus the 2 lines left over, 72 rows in all.
    ASSERT_EQ(rows.size(), size_t(3 + 64 + 3 + 2));
    EXPECT_EQ(rows[3], (PrintedRow{0, 3, 3}));
    EXPECT_EQ(rows[66], (PrintedRow{0, 66, 66}));
    EXPECT_EQ(rows[67], (PrintedRow{1, 0, 0})) << "the second page repeats the heading";
    EXPECT_EQ(rows[70], (PrintedRow{1, 3, 67}));
    EXPECT_EQ(rows.back(), (PrintedRow{1, 4, 68}));

    EXPECT_TRUE(TextPageRows(3, 3).empty()) << "only the heading: nothing to print";
    rows = TextPageRows(2, 0);
    EXPECT_EQ(rows, (std::vector<PrintedRow>{{0, 0, 0}, {0, 1, 1}}));
}

TEST(TextPagesTest, PrintsOnePagePerPageOfRows)
{
    korvan::test::TempProgramFolder home;
    const std::filesystem::path pdf = home.path() / "print.pdf";
    QStringList lines;
    for (int n = 0; n < 100; ++n) lines << QString("line %1").arg(n);
    {
        // The inner block destroys the writer before the file is read, since the PDF is complete
        // only once the writer has finished it.
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
        ASSERT_TRUE(PaintTextPages(writer, lines, 5));
    }
    const std::string bytes = korvan::test::readFile(pdf);
    int pages = 0;
    // The line end in the search text keeps the "/Type /Pages" node of the page tree from being
    // counted as a page.
    for (size_t at = bytes.find("/Type /Page\n"); at != std::string::npos; at = bytes.find("/Type /Page\n", at + 1)) ++pages;
    // 5 of the 100 lines are heading, which leaves 67 - 5 = 62 text rows a page: 62 on the first
    // and 33 on the second.
    EXPECT_EQ(pages, 2) << "95 text lines at 62 a page";
}

}  // namespace
}  // namespace korvan::objects::test
