/*
 * Gives the status export dialog its target path and window height through an adapter, and keeps
 * the dialog in a named child of the main window so it can be looked up later.
 */
#include "mainwindow/links/navtools/ForDbExport.h"

#include "mainwindow/TForm1.h"
#include "navtools/dbexport/TdlgDBexport.h"
#include "platform/win/Paths.h"

namespace korvan::mainwindow {

namespace {
constexpr const char* kObjectName = "DbExportWindow";
}

std::filesystem::path ProgramForStatusExport::StatusFile() const { return win::ProgramFolder() / "Data" / "DBstatus.dix"; }

int ProgramForStatusExport::MainWindowHeight() const { return form_.frameGeometry().height(); }

DbExportWindow::DbExportWindow(TForm1& form)
    : QObject(&form), program_(form), dialog_(std::make_unique<navtools::TdlgDBexport>(program_, &form))
{
    setObjectName(kObjectName);
}

// Defaulted here because unique_ptr needs the complete dialog type to delete it; the header only
// forward-declares it.
DbExportWindow::~DbExportWindow() = default;

DbExportWindow* DbExportWindowOf(const TForm1& form) { return form.findChild<DbExportWindow*>(kObjectName); }

}  // namespace korvan::mainwindow
