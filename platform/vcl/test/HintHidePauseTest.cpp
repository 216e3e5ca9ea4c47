#include "platform/vcl/GuardedApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>

#include <chrono>

namespace korvan::vcl {
namespace {

using namespace std::chrono_literals;

void AskForHint(QWidget& control)
{
    QHelpEvent event(QEvent::ToolTip, QPoint(4, 4), control.mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(&control, &event);
}

// Every window's controls keep their hints up for the application's pause; a control with a
// duration of its own keeps it, and before the pause is set the toolkit's timing holds.
TEST(HintHidePause, HintsOfEveryWindowStayUpForTheApplicationsPause)
{
    QPushButton plain("Plain");
    plain.setToolTip("a hint");
    QPushButton own("Own");
    own.setToolTip("its own hint");
    own.setToolTipDuration(3000);

    SetHintHidePause(0ms);
    AskForHint(plain);
    EXPECT_EQ(plain.toolTipDuration(), -1) << "no pause set: the toolkit's own timing";

    SetHintHidePause(8000ms);
    EXPECT_EQ(HintHidePause(), 8000ms);
    AskForHint(plain);
    AskForHint(own);
    EXPECT_EQ(plain.toolTipDuration(), 8000);
    EXPECT_EQ(own.toolTipDuration(), 3000);

    SetHintHidePause(0ms);
}

}  // namespace
}  // namespace korvan::vcl
