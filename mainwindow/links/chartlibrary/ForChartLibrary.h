#pragma once
// The chart library window in the main program: made at start-up, hidden, opened from the set-up
// list's "Chart library" and hidden with the other chart windows. Its cell removal runs the
// chart jobs' delete job; its "Load Charts" opens the chart loading window.

#include <QObject>

#include <memory>
#include <string>
#include <vector>

#include "chartimport/loading/ChartJobWindow.h"
#include "chartlibrary/ChartLibraryNeeds.h"
#include "chartlibrary/TFormCC.h"

namespace korvan::mainwindow {

class TForm1;

// The delete job's steps while no chart loading window takes them: the library is hidden while
// the job runs and shown again, its list read anew, once the cell is gone.
class CellRemovalSteps final : public chartimport::ChartJobWindow {
public:
    explicit CellRemovalSteps(TForm1& form) : form_(form) {}
    // A removal still running is stopped and joined, and the jobs no longer call these steps.
    ~CellRemovalSteps() override;
    // Starts the removal; false when a chart job runs or the jobs are not made.
    bool Start(const std::string& database, const std::string& cell);

    void ShowJobStarted() override {}
    void ShowFinalizing(int32_t) override {}
    void ShowFinalizingImport(int32_t, bool) override {}
    void ShowUpdatingState() override {}
    void ReleaseLoaderLock() override {}
    void ShowLoadFinished(bool) override {}
    void ShowFinalizeFinished() override {}
    void ShowDeleteFinished() override;
    chartimport::ErrorReportAnswer ShowErrorReport(const std::string&, const std::string&) override;
    bool AskYesNo(const std::string& question) override;
    void ShowLoadError(const std::string& text) override;
    std::string UnfinalizedDatabaseName() override { return {}; }
    void ClearUnfinalizedDatabase() override {}

private:
    TForm1& form_;
    std::string database_;
};

class ProgramForChartLibraryOfForm final : public chartlibrary::ProgramForChartLibrary {
public:
    explicit ProgramForChartLibraryOfForm(TForm1& form) : form_(form), removal_(form) {}
    bool ChartManagerReady() const override;
    std::vector<std::string> OpenDatabaseNames() const override;
    std::shared_ptr<ce::Database> OpenDatabase(const std::string& name) const override;
    std::shared_ptr<chartview::CXChartCatalogue> BoundaryOverlay() override;
    void RedrawMainView() override;
    bool ShowDatasetOnChart(const std::string& database, const ce::GeoId& key) override;
    void ReleaseAutoButtons() override;
    bool ImporterExists() const override;
    bool ImporterImporting() const override;
    bool ImportManagerExists() const override;
    bool IsCellOutdated(const std::string& database, const std::string& cell) const override;
    void DeleteCellFromDatabase(const std::string& database, const std::string& cell) override;
    void OpenChartLoadingWindow() override;
    QRect ChartPanelPlace() const override;
    bool ProgramTerminating() const override;
    bool ExternalVideoShown() const override;
    void RestoreMonitorInput() override;

private:
    TForm1& form_;
    CellRemovalSteps removal_;
};

// A child of the main window named "ChartLibraryWindow".
class ChartLibraryWindow final : public QObject {
public:
    explicit ChartLibraryWindow(TForm1& form);
    ~ChartLibraryWindow() override;

    // Shows the library (it docks and loads its list).
    void Open();
    void Hide();

    ProgramForChartLibraryOfForm side_;
    std::unique_ptr<chartlibrary::TFormCC> window;
};

ChartLibraryWindow* ChartLibraryOf(const TForm1& form);

}  // namespace korvan::mainwindow
