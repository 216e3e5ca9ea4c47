/*
 * Carries out the start-up steps that touch the main window, its bearing list, its docking display
 * and the display configuration files. Windows and edits that may not exist yet are looked up and
 * tested for null, and their step is then skipped without a message. A skipped step isn't repeated
 * from here.
 */
#include "mainwindow/links/core/ForStartup.h"

#include <QLineEdit>

#include <utility>
#include "mainwindow/links/navtools/ForDocking.h"
#include "navtools/docking/TDockingForm.h"

#include "chartmanager/DisplaySettingsFiles.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/InitApplication.h"
#include "mainwindow/links/navtools/ForBrgList.h"
#include "mainwindow/TForm1.h"
#include "navtools/brglist/TBrgList.h"
#include "platform/win/Paths.h"

namespace korvan::mainwindow {

void ProgramStartup::LoadBearings()
{
    if (navtools::brglist::TBrgList* list = BearingListOf(form_)) {
        // The import comes first, because the refresh is what brings the newly loaded bearings
        // into the grid.
        list->ImportBearings(true);
        list->RefreshGrid();
    }
}

void ProgramStartup::ShowSafetyTexts(const core::SafetyEditTexts& texts)
{
    // The pairs refer to the strings in texts and copy none, which holds because the array is gone
    // before the call returns.
    const std::pair<QLineEdit*, const std::string&> edits[] = {
        {form_.edDraught, texts.edDraught}, {form_.edSafetyContour, texts.edSafetyContour}, {form_.edSafetyDepth, texts.edSafetyDepth}};
    // Each edit is tested by itself, so one missing edit doesn't keep the other two from getting
    // their text.
    for (const auto& [edit, text] : edits)
        if (edit != nullptr) edit->setText(QString::fromStdString(text));
}

core::ScreenSize ProgramStartup::Screen() const { return core::PrimaryScreenSize(); }

std::optional<QPoint> ProgramStartup::MainWindowCentre() const { return form_.CentrePoint(); }

std::vector<std::string> ProgramStartup::HostAddresses() const { return core::HostAddresses(); }

void ProgramStartup::SetOwnAddress(const std::string& address) { form_.OwnAddressText = address; }

void ProgramStartup::LoadDisplayConfiguration(int configuration)
{
    // The number goes on unchecked, so its valid range is the one LoadDisplaySetting accepts.
    chartmanager::LoadDisplaySetting(win::ProgramFolder(), configuration);
}

core::DriverLibraryLoader& ProgramStartup::DriverLoader() { return core::SystemDriverLoader(); }

void ProgramStartup::ApplyDockingColours()
{
    if (DockingDisplay* docking = DockingOf(form_)) docking->Form().ApplyColours();
}

}  // namespace korvan::mainwindow
