#pragma once
// The chart library window in the main program: made at start-up, hidden, opened from the set-up
// list's "Chart library" and hidden with the other chart windows. Its cell removal runs the
// chart jobs' delete job; its "Load Charts" opens the chart loading window.

#include <QObject>

#include <memory>
#include <string>
#include <vector>

#include "chartlibrary/ChartLibraryNeeds.h"
#include "chartlibrary/TFormCC.h"

namespace korvan::mainwindow {

class TForm1;

class ProgramForChartLibraryOfForm final : public chartlibrary::ProgramForChartLibrary {
public:
    explicit ProgramForChartLibraryOfForm(TForm1& form) : form_(form) {}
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
