#pragma once
// "Chart Library": the data sets of one chart database by producing agency, the information and
// currency status of the chosen one, chart boundaries of chosen scale levels over the main
// chart, centring the chart on a data set, removing a cell and opening the chart loading
// window. Made once at program start, docked below the chart each time it is shown.

#include <QPoint>
#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;

namespace korvan::chartlibrary {

class ChartCatalog;
class ProgramForChartLibrary;

inline constexpr int kLevelCount = 8;
// The level boxes' captions and the scale ranges beside them, bit 0 .. 7 of the level mask.
inline constexpr const char* kLevelCaptions[kLevelCount] = {"Overview", "World",    "General", "Coastal",
                                                           "Coastal / Approach", "Approach", "Harbor", "Plan"};
inline constexpr const char* kLevelScales[kLevelCount] = {
    "40 000 000 - 5 000 000", "5 000 000 - 1 500 000", "1 500 000 - 500 000", "500 000 - 150 000",
    "150 000 - 50 000",       "50 000 - 15 000",       "15 000 - 5 000",      "5000"};
inline constexpr char kRemoveQuestion[] =
    "WARNING: This will remove the cell %s and all associated updates! Do you want to do this?";

class TFormCC : public QWidget {
public:
    explicit TFormCC(ProgramForChartLibrary& program, QWidget* parent = nullptr);
    ~TFormCC() override;  // the model (and its loader) goes first

    ChartCatalog& Model() { return *ChartCatalogInstance; }

    // The list side's controls on (and Load Charts, Remove Dataset as the model allows) or off.
    void EnableListControls(bool on);
    // During a list load: every control off, the tree hidden behind "Loading list of charts".
    void ShowLoading(bool loading);

    // Handlers.
    void CheckCCBClick();
    void BtnCCBMarkAllClick();
    void BtnCCBClearAllClick();
    void BtnCCRemoveDatasetClick();
    void BtnCCLoadChartsClick();
    void VirtualTreeDatasetsDblClick();
    // The tree never scrolls sideways.
    void VirtualTreeDatasetsScroll(int horizontalOffset);
    // Where the last click in the tree ended, for the double-click (tree pixels).
    void VirtualTreeDatasetsMouseUp(QPoint at);
    void EditCCFindKeyUp(int key);

    // The level mask of the boxes that are on.
    uint32_t LevelMask() const;

    QWidget* PanelCCLeft;
    QComboBox* ComboCCDatabase;
    QStackedWidget* TreeOrLoading;
    QTreeView* VirtualTreeDatasets;
    QStandardItemModel* DatasetTree;
    QLabel* LblCCInit;
    QProgressBar* ProgressCCInit;
    QLabel* LblCCFind;
    QLineEdit* EditCCFind;
    QPushButton* BtnCCLoadCharts;
    QPushButton* BtnCCRemoveDataset;
    QGroupBox* GroupCCBoundaries;
    // The level boxes, bit 0 .. 7 of the level mask.
    QCheckBox* CheckCCBOverview = nullptr;
    QCheckBox* CheckCCBWorld = nullptr;
    QCheckBox* CheckCCBGeneral = nullptr;
    QCheckBox* CheckCCBCoastal = nullptr;
    QCheckBox* CheckCCBCoastAppr = nullptr;
    QCheckBox* CheckCCBApproach = nullptr;
    QCheckBox* CheckCCBHarbor = nullptr;
    QCheckBox* CheckCCBPlan = nullptr;
    std::array<QCheckBox*, kLevelCount> LevelBoxes() const;
    QPushButton* BtnCCBMarkAll;
    QPushButton* BtnCCBClearAll;
    QPlainTextEdit* MemoCCDatasetInfo;

    bool BulkCheck = false;
    bool JustShown = false;
    int LastMouseX = -1, LastMouseY = -1;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the library, as its close button does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FormShow();

    ProgramForChartLibrary& program_;
    std::unique_ptr<ChartCatalog> ChartCatalogInstance;
};

}  // namespace korvan::chartlibrary
