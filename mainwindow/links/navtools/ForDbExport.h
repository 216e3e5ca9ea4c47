#pragma once
// The chart database status export as the main window holds it: its progress window made once
// at start-up, started by the auxiliary list's entry "Export DB Status"; the report goes into
// the program folder's Data\DBstatus.dix.

#include <QObject>

#include <memory>

#include "navtools/dbexport/DbExportNeeds.h"

namespace korvan::navtools {
class TdlgDBexport;
}

namespace korvan::mainwindow {

class TForm1;

class ProgramForStatusExport final : public navtools::ProgramForDbExport {
public:
    explicit ProgramForStatusExport(TForm1& form) : form_(form) {}
    std::filesystem::path StatusFile() const override;
    int MainWindowHeight() const override;

private:
    TForm1& form_;
};

// A child of the main window, found with DbExportWindowOf.
class DbExportWindow final : public QObject {
    Q_OBJECT
public:
    explicit DbExportWindow(TForm1& form);
    ~DbExportWindow() override;
    DbExportWindow(const DbExportWindow&) = delete;
    DbExportWindow& operator=(const DbExportWindow&) = delete;

    navtools::TdlgDBexport* Dialog() const { return dialog_.get(); }

private:
    ProgramForStatusExport program_;
    std::unique_ptr<navtools::TdlgDBexport> dialog_;
};

DbExportWindow* DbExportWindowOf(const TForm1& form);

}  // namespace korvan::mainwindow
