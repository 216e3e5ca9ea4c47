// Vidorra, the video window: a capture card's picture in a borderless window over the chart
// display, placed, shown and dimmed on the chart program's window messages.

#include <QApplication>

#include "apps/vidorra/CVidorraDlg.h"
#include "apps/vidorra/Foreground.h"
#include "apps/vidorra/VidorraLog.h"
#include "platform/win/FontSubstitutes.h"
#include "platform/win/Paths.h"
#include "platform/win/Sync.h"
#include "platform/win/ProgramUsage.h"

namespace {

constexpr const char* kUsage =
    "Usage: Vidorra\n"
    "Shows a capture card's picture in a window over the chart display, placed, shown and dimmed on\n"
    "the chart program's messages, with its settings in the program folder (the folder of the\n"
    "program, or $KORVAN_HOME when set). It takes no arguments; one copy runs at a time.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace korvan;
    if (korvan::win::HelpAsked(argc, argv)) return korvan::win::PrintUsage(kUsage);
    const auto instance = win::NamedMutex::TryAcquire("com_sorna_apps_vidorra");
    if (!instance) return 0;  // a copy runs already
    QApplication app(argc, argv);
    korvan::win::InstallFontSubstitutes();  // the fonts the windows ask for by their Windows names
    vidorra::VidorraLog::Start(win::ProgramPath("Vidorra.log").string());
    vidorra::VidorraLog::Write(vidorra::Severity::None, "CVidorraApp::InitInstance", "Sorna picture in picture startup");
    int rc = 0;
    {
        vidorra::CVidorraDlg dialog;
        vidorra::DialogForeground foreground(dialog, dialog.Handle());
        dialog.OnInitDialog(foreground);
        rc = QApplication::exec();
    }
    vidorra::VidorraLog::Write(vidorra::Severity::None, "CVidorraApp::ExitInstance", "Sorna picture in picture shutdown");
    vidorra::VidorraLog::Stop();
    return rc;
}
