// Removal of installed chart databases from the chart loading window: the chart engine database
// of the medium on the database page (service mode), a SENC database through the chart
// toolkit's facade from the database page in Navtor mode, and the "Remove Installed" buttons
// of the source pages, which delete the installed SENC database of the source on show or the
// installed AIO data. A removal runs on the main thread; the database is released from the
// chart views first and attached again when a SENC removal fails.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "chartimport/S63Manager.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "chartloading/setup/SetupResultTexts.h"
#include "chartloading/pages/SourcePages.h"
#include "chartloading/setup/SetupTypes.h"
#include "chartloading/window/TCIMainWin.h"
#include "core/helpers/Formatting.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"

namespace korvan::chartloading {

namespace {

constexpr const char* kRemoved = "The chart database has been successfully removed.";
constexpr const char* kRemoveFailed = "An unknown error occurred while attempting to remove the chart database.";
constexpr const char* kNotIdentified = "Could not identify an installed copy of the selected chart data.";

// Only "Yes" counts as consent; any other outcome of the box is a refusal.
bool AskWarning(const std::string& question)
{
    return vcl::ShowMessageBox(question, "WARNING", vcl::MB_YESNO | vcl::MB_ICONWARNING | vcl::MB_SYSTEMMODAL) == vcl::IDYES;
}

void Tell(const std::string& text, bool failed)
{
    vcl::ShowMessageBox(text, failed ? "Error Encountered" : "Completed",
                        vcl::MB_OK | (failed ? vcl::MB_ICONERROR : vcl::MB_ICONINFORMATION) | vcl::MB_SYSTEMMODAL);
}

// The folder of the set's CATALOG.031, without a trailing separator.
std::string CatalogueFolder(const chartimport::S63_CD& set)
{
    // The loop below drops every trailing slash but keeps a lone one, so that the root isn't
    // turned into an empty path: "/media/cd//" gives "/media/cd", and "/" stays "/".
    std::string folder = set.catalogRoot;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

bool TCIMainWin::AskToErase() { return AskWarning("The chart database will be erased from the harddisk! Proceed?"); }

// The views let go of the database before the setup deletes it. The name serves only that release,
// as the setup call takes none.
void TCIMainWin::RemoveChartEngineDatabase(const std::string& name)
{
    ReleaseChartDatabase(name);
    // Without a setup object the result is an error code, so the operator still gets a message
    // instead of silence.
    const int32_t result = setup_ ? setup_->RemoveMediumDatabase() : kSetupUnspecifiedError;
    Tell(std::string(SetupResultSentence(SetupOperation::Remove, result)), SetupResultFailed(SetupOperation::Remove, result));
    // The removed database is not attached again.
    DetachedLayerName.clear();
}

void TCIMainWin::RemoveSencDatabaseAtSource()
{
    sorna::NavtorS63Manager* facade = NavtorFacade();
    if (facade == nullptr) return;
    // The release goes by name but the deletion by folder, so the name is worked out first, while
    // the database is still in place.
    ReleaseChartDatabase(GetNavtorDatabaseName());
    if (facade->DeleteDatabaseAt(SourceFolder)) {
        // Forgetting the layer's name marks that there is nothing to attach again; after a failure
        // the database is still wanted, so it is reattached before the message.
        DetachedLayerName.clear();
        Tell(kRemoved, false);
    } else {
        ReattachChartDatabase();
        Tell(kRemoveFailed, true);
    }
}

// Reports the outcome to the operator itself, with the caller's texts, so callers add no message.
// Without a facade it returns false silently and leaves the views alone.
bool TCIMainWin::RemoveNamedSencDatabase(const std::string& name, const char* doneText, const char* failedText)
{
    sorna::NavtorS63Manager* facade = NavtorFacade();
    if (facade == nullptr) return false;
    // The deletion blocks the main thread, so the notice is put up before it starts.
    ShowNoSource("Removing the chart database '" + name + "'. Please wait...");
    ReleaseChartDatabase(name);
    const bool removed = facade->DeleteDatabase(name);
    if (removed) {
        DetachedLayerName.clear();
        Tell(doneText, false);
    } else {
        ReattachChartDatabase();
        Tell(failedText, true);
    }
    return removed;
}

// Each branch finds a database name, asks and removes. A refusal or a name that can't be found
// returns at once and leaves the page as it was; the branches that went ahead meet at the
// directory refresh.
void TCIMainWin::ButtonResetDbClick(QWidget* sourcePage)
{
    try {
        chartimport::S63Manager* manager = engines_.manager;
        sorna::NavtorS63Manager* facade = NavtorFacade();
        if (manager == nullptr || facade == nullptr) return;
        const chartimport::S63_CD& set = manager->currentSet;
        // Outside Navtor mode, AIO data is the only thing that may be removed here.
        if (!NavtorMode && !set.hasAio) return;
        // Returns the operator's answer, not the success of the removal, so the page is refreshed
        // after a failed removal too.
        const auto askAndRemove = [this](const std::string& name) {
            if (!AskWarning(core::FormatText("The installed chart database '%s' will be erased from the harddisk! Proceed?", name.c_str())))
                return false;
            RemoveNamedSencDatabase(name, kRemoved, kRemoveFailed);
            return true;
        };
        std::string name;
        if (sourcePage == ChartS63 && set.hasAio) {
            if (!AskWarning("All previously installed AIO data will be erased from the harddisk! Proceed?")) return;
            RemoveNamedSencDatabase("AIO", "The AIO data has been successfully removed.",
                                    "An unknown error occurred while attempting to remove the AIO data.");
        } else if (sourcePage == ChartS63) {
            // The installed database is looked up by the folder of the set's catalogue, since the
            // page itself doesn't give its name.
            if (!facade->FindDatabaseName(CatalogueFolder(set), name)) {
                Tell(kNotIdentified, true);
                return;
            }
            if (!askAndRemove(name)) return;
        } else if (sourcePage == ChartS57) {
            // The target follows the name typed on the S-57 page, for example "S57-north"; "S57"
            // stands in when none has been set.
            name = manager->targetDatabase.empty() ? std::string("S57") : manager->targetDatabase;
            if (!askAndRemove(name)) return;
        } else if (sourcePage == ChartNavSync) {
            std::string folder, picture, readme;
            bool senc = false, installed = false;
            sorna::DateTime compiled = 0, installedCompiled = 0;
            // The medium's own information is asked first, and the catalogue folder is tried when
            // that fails or gives no name. A failed lookup clears the name, so no leftover text
            // can pass for a database. The other outputs are not used.
            if (!facade->GetMediaInfo(SourceFolder, name, folder, picture, readme, senc, installed, compiled, installedCompiled) ||
                name.empty())
                if (!facade->FindDatabaseName(CatalogueFolder(set), name)) name.clear();
            if (name.empty()) {
                Tell(kNotIdentified, true);
                return;
            }
            if (!askAndRemove(name)) return;
        } else if (sourcePage == ChartS63Media && NavtorMode) {
            ChartS63Media->CheckBoxFullVerify3->hide();
            ChartS63Media->CheckBoxIgnoreErrors3->hide();
            const auto& entries = manager->mediaListing.entries;
            // The first entry's folder stands for the whole medium. If no installed database
            // matches, the click ends without a message, unlike on the other pages.
            if (entries.empty() || !facade->FindDatabaseName(CatalogueFolder(entries.front().exchangeSet), name) ||
                !facade->DatabaseExists(name))
                return;
            if (!askAndRemove(name)) return;
        } else {
            return;
        }
        // Also needed after a failure, because RemoveNamedSencDatabase has put up its waiting
        // notice by then.
        DirListCDChange();
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::ButtonResetDbClick", error.what());
    }
}

void TCIMainWin::LabelNavtorTitleMouseDown(Qt::MouseButton button)
{
    // A right click reveals the removal button and deletes nothing. The conditions match those
    // that ButtonResetDbClick needs for this page, so the button isn't revealed where it would
    // have no effect.
    if (button == Qt::RightButton && NavtorMode && engines_.manager != nullptr && NavtorFacade() != nullptr) ChartNavSync->ButtonNavResetDb->show();
}

}  // namespace korvan::chartloading
