// The text and picture windows through the program's start-up, with the NOAA cell in the chart
// box: a mark's linked picture opens in the picture window and its link is removed there, and
// an important line's position list and the route printout open in the text window, at day
// and at night.

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/colours/ColourScheme.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/reports/ForReportWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StoredObjectAt.h"
#include "objects/windows/TDlgFileEdit.h"
#include "objects/windows/TObjPic.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TSymbDlg.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "platform/win/Paths.h"

namespace korvan::mainwindow {
namespace {

class TextAndPictureWindowsStartupTest : public test::NoaaChartStartupTest {
protected:
    ~TextAndPictureWindowsStartupTest() override { test::SetWindowScheme(core::kSchemeDay); }
    void Pictures(QWidget& window, const std::string& name)
    {
        test::KeepGrab(window, (name + "-day.png").c_str());
        test::SetWindowScheme(core::kSchemeNight);
        test::KeepGrab(window, (name + "-night.png").c_str());
        test::SetWindowScheme(core::kSchemeDay);
    }
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> useDialogs{dialogs};
};

TEST_F(TextAndPictureWindowsStartupTest, AMarksPictureOpensInThePictureWindowWhereItsLinkIsRemoved)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners != nullptr && mariners->open);
    auto* query = form->findChild<objects::TQueryDlg*>("QueryDlg");
    auto* pic = form->findChild<objects::TObjPic*>("ObjPic");
    ASSERT_NE(query, nullptr);
    ASSERT_NE(pic, nullptr) << "the settings stage makes the picture window";
    EXPECT_TRUE(pic->isHidden());

    // A wreck mark, named as it is placed.
    form->SymbolBtn->setChecked(true);
    form->EditChoices.SymbolNumber = 52;
    form->sy_drawExecute(nullptr);
    MoveTo(QPoint(420, 380));
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, QPoint(420, 380));
    ASSERT_TRUE(query->isVisible());
    const objects::ObjectPick mark = query->Pick();
    const int32_t id = mark.header.id;

    // "Add Picture" links a photograph of it, 2:1.
    QImage photo(640, 320, QImage::Format_RGB32);
    {
        QPainter paint(&photo);
        QLinearGradient sky(0, 0, 0, 320);
        sky.setColorAt(0, QColor(120, 170, 220));
        sky.setColorAt(1, QColor(20, 60, 110));
        paint.fillRect(photo.rect(), sky);
        paint.setBrush(QColor(90, 60, 40));
        paint.drawPolygon(QPolygon({QPoint(180, 250), QPoint(460, 250), QPoint(420, 290), QPoint(220, 290)}));
        paint.fillRect(300, 120, 8, 130, QColor(60, 40, 30));
    }
    const std::filesystem::path file = win::ProgramFolder() / "info" / "wreck.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(photo.save(QString::fromStdString(file.string())));
    dialogs.Answer(file.string());
    EXPECT_EQ(query->FileBtn->text(), "Add Picture");
    query->FileBtn->click();
    EXPECT_EQ(query->FileBtn->text(), "Show Picture");
    std::string text;
    ASSERT_TRUE(mariners->store.ReadText(id, 0, text));
    EXPECT_NE(text.find("{IM}" + file.string()), std::string::npos) << text;

    // "Show Picture" opens it at the bottom of the screen with its aspect.
    query->FileBtn->click();
    ASSERT_TRUE(pic->isVisible());
    EXPECT_EQ(pic->windowTitle().toStdString(), file.string());
    EXPECT_EQ(pic->size(), QSize(1012, 537));
    EXPECT_TRUE(pic->ButtonRemovePic->isVisible());
    Pictures(*pic, "picture-window");

    // The information window hidden hides the picture; shown again, "Remove Picture" agreed to
    // takes the link from the stored mark.
    query->OKBtn->click();
    EXPECT_FALSE(pic->isVisible());
    query->ShowObject(mark);
    ASSERT_TRUE(query->isVisible());
    query->FileBtn->click();
    ASSERT_TRUE(pic->isVisible());
    recorder.Answer(vcl::IDYES);
    pic->ButtonRemovePic->click();
    EXPECT_FALSE(pic->isVisible());
    EXPECT_EQ(query->FileBtn->text(), "Add Picture");
    if (mariners->store.ReadText(id, 0, text)) {
        EXPECT_EQ(text.find("{IM}"), std::string::npos) << text;
    }
}

TEST_F(TextAndPictureWindowsStartupTest, AnImportantLinesPositionListOpensInTheTextWindow)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners != nullptr && mariners->open);
    auto* text = form->findChild<objects::TDlgFileEdit*>("DlgFileEdit");
    auto* symbDlg = form->findChild<objects::TSymbDlg*>("SymbDlg");
    ASSERT_NE(text, nullptr) << "the settings stage makes the text window";
    ASSERT_NE(symbDlg, nullptr);

    // A three-point line over the cell, chosen as the important line.
    constexpr int32_t kLine = 9101;
    ASSERT_TRUE(test::StoreObjectAt(*form, objects::kKindLine, kLine, {{300, 300}, {500, 360}, {640, 480}}));
    mariners->store.SelectedObjectId = kLine;

    // A route printout the report viewer still shows holds the text window in route mode.
    text->RouteMode = true;
    symbDlg->show();
    ASSERT_TRUE(symbDlg->btnPrint->isEnabled());
    symbDlg->btnPrint->click();
    ASSERT_TRUE(text->isVisible());
    EXPECT_FALSE(text->RouteMode) << "the line list is printed and saved as itself, not as the route";
    EXPECT_EQ(text->ReportTextFile, win::ResolveNoCase(win::ProgramFolder(), "log") / "line.txt");
    EXPECT_EQ(text->size(), QSize(305, 300));
    EXPECT_FALSE(text->Memo->isReadOnly());
    EXPECT_EQ(text->HeaderLines, 3);
    const QStringList lines = text->Memo->toPlainText().split('\n');
    EXPECT_GE(lines.size(), 3 + 3) << "three heading lines and a row for each point:\n" << text->Memo->toPlainText().toStdString()
        << (recorder.Calls().empty() ? "" : recorder.Calls()[0].text);
    EXPECT_EQ(text->frameGeometry().bottom(), form->frameGeometry().top() + form->height() - 1)
        << "at the bottom of the chart";
    symbDlg->hide();
    Pictures(*text, "text-window");
}

// The route bar's "Print" loads the route printout of the stored route in hand into the text
// window in route mode (the report viewer shows the route report), and its Save writes the
// route as the chosen file's format.
TEST_F(TextAndPictureWindowsStartupTest, TheRoutePrintoutOpensInRouteModeAndSavesTheRoute)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners != nullptr && mariners->open);
    auto* text = form->findChild<objects::TDlgFileEdit*>("DlgFileEdit");
    auto* print = form->RouteBar->findChild<QToolButton*>("btnPrintRt");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(print, nullptr) << "the route bar has its Print button";

    core::R_typ& route = core::PrimaryRoute;
    const core::R_typ saved = route;
    ASSERT_TRUE(test::StoredRouteInHand(*form, 8101, {{300, 300}, {500, 360}, {640, 480}}, "Harbour approach"));
    for (int i = 0; i + 1 < route.count; ++i) route.waypoints[i].legDistance = 0.5 + i;

    print->click();
    ReportWindow* report = ReportWindowOf(*form);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->dialog->isVisible());
    EXPECT_EQ(report->dialog->ReportKind, reports::kRouteReport);
    EXPECT_FALSE(text->isVisible());
    EXPECT_TRUE(text->RouteMode);
    // The printout lies in the program's Log folder, the one the start-up made, not in a second
    // folder whose name differs only in case.
    EXPECT_EQ(text->ReportTextFile, win::ProgramFolder() / "Log" / "route.txt");
    EXPECT_TRUE(std::filesystem::exists(win::ProgramFolder() / "Log" / "route.txt"));
    EXPECT_FALSE(std::filesystem::exists(win::ProgramFolder() / "log"));
    EXPECT_EQ(text->size(), QSize(755, 400));
    EXPECT_EQ(text->HeaderLines, 5);
    const QString shown = text->Memo->toPlainText();
    EXPECT_TRUE(shown.contains("Harbour approach")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("003: ")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Total:")) << shown.toStdString();
    Pictures(*text, "route-printout");

    // Saved as RTZ: written, and the window stays.
    const std::filesystem::path rtz = win::ProgramFolder() / "Data" / "Harbour approach.rtz";
    std::filesystem::create_directories(rtz.parent_path());
    dialogs.Answer(rtz.string());
    text->OKBtn->click();
    ASSERT_FALSE(dialogs.Calls().empty());
    EXPECT_EQ(dialogs.Calls().back().request.fileName, "Harbour approach.lst");
    EXPECT_TRUE(std::filesystem::exists(rtz));
    EXPECT_EQ(text->LastRouteType, 5);
    ASSERT_FALSE(recorder.Calls().empty());
    EXPECT_EQ(recorder.Calls().back().caption, "Saved");
    // Closing the report viewer releases the Print button and ends the route mode.
    report->dialog->ButtonCloseClick();
    EXPECT_FALSE(print->isChecked());
    EXPECT_FALSE(text->RouteMode);
    route = saved;
}

}  // namespace
}  // namespace korvan::mainwindow
