// The export's progress window as the program frames it: with [Options] win95_look_enabled it
// paints its own dialog caption without caption buttons around its designed client area, and
// still stands at the bottom left of the main window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <memory>

#include "chartmanager/test/GrabAtDayAndNight.h"
#include "core/frame/test/FramedWindow.h"
#include "navtools/dbexport/TdlgDBexport.h"

namespace korvan::navtools {
namespace {

struct TallMainWindow final : ProgramForDbExport {
    std::filesystem::path StatusFile() const override { return "DBstatus.dix"; }
    int MainWindowHeight() const override { return 1024; }
};

TEST(DbExportWindow, WithTheProgramsOwnFrameTheLabelsStayInsideACaptionWithoutButtons)
{
    TallMainWindow main;
    const std::unique_ptr<TdlgDBexport> framed = korvan::test::BuildFramed<TdlgDBexport>(main);
    const core::WinXPLook* look = korvan::test::FrameLookOf(*framed);
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->showClose);
    EXPECT_FALSE(look->showMinMax);
    EXPECT_EQ(framed->contentsRect().size(), QSize(254, 57));
    framed->show();
    QApplication::processEvents();
    const QRect client = framed->contentsRect();
    EXPECT_GT(client.top(), 20) << "room for the caption";
    EXPECT_TRUE(client.contains(framed->Label1->geometry()));
    EXPECT_TRUE(client.contains(framed->Label2->geometry()));
    EXPECT_EQ(framed->frameGeometry().bottomLeft(), QPoint(0, 1024 - 1)) << "at the main window's bottom left";
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(*framed, "dbexport-framed"));
    framed->hide();
}

}  // namespace
}  // namespace korvan::navtools
