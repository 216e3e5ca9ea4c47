#pragma once
// The window "Admiralty Information Overlay (AIO) Notices": the overlay's notices picked on the
// chart in a grid, the chosen notice's attributes, texts and pictures in tabs beside it, the
// overlay's options (the notice groups and parts drawn, the notice search, the picture zoom),
// the status report of the installed AIO data sets and the jump to the ordinary chart query at
// the same place. The inspector panel holds the data and fills the controls.
//
// Three layouts: the grid alone over the whole width (both "Details" and "AIO Status" up), the
// name column with the detail pages beside it ("Details" down), and the status report alone
// ("AIO Status" down). Made once at start-up, hidden until the first pick. Main thread only.

#include <QWidget>

#include <memory>
#include <vector>

#include "aio/inspector/AioInspectorNeeds.h"
#include "aio/inspector/EcsAioInspectorPanel.h"
#include "outside/chartengine/geo/GeoTypes.h"
#include "platform/vcl/StringGrid.h"

class QCheckBox;
class QPainter;
class QRect;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QToolButton;

namespace korvan::core {
class FrameDecorator;
}
namespace korvan::vcl {
class Panel;
class SpeedButtonGroup;
class StringGrid;
}
namespace ce::picview {
class TXPICREPView;
}

namespace navtor {

inline constexpr const char* kAioInspectorCaption = "Admiralty Information Overlay (AIO) Notices";
inline constexpr int kAioInspectorWidth = 851, kAioInspectorHeight = 245;

class TNavtorAIOInspector : public QWidget {
    Q_OBJECT
public:
    explicit TNavtorAIOInspector(MainWindowForAioInspector& window, QWidget* parent = nullptr);
    ~TNavtorAIOInspector() override;

    // Loads and shows a set of notices picked at `position`, the picked one selected.
    void ShowFeatures(const ce::GeoPoint& position, const std::vector<sdk::gdb::IFeatureSP>& features,
                      const sdk::gdb::ObjectID& picked);
    void ClearFeatures();
    // The main window's 100 ms tick.
    void RefreshPicture();

    // Handlers, also run by the supplementary-data dialog and the panel.
    void ButtonDetailsClick(QObject* sender);
    void ButtonOptionsClick();
    void TabControlChange();
    void ButtonChartClick();
    void OnVisCheckClick(QCheckBox* sender);
    void EditFindKeyDown(int key);
    void ButtonZoomInClick();
    void ButtonZoomOutClick();
    void FeatureGridSelectCell(int col, int row);
    void FeatureGridClick(QPoint at);
    void FeatureGridDblClick();
    // A key held on the grid keeps its clicks from switching a notice's parts.
    void FeatureGridKeyDown();
    void FeatureGridKeyUp();
    void FeatureGridDrawCell(QPainter& canvas, int col, int row, const QRect& rect, korvan::vcl::GridDrawState state);
    void FormResize();

    // The Down states of the three toggling speed buttons.
    bool Down(const QToolButton* button) const;
    void SetDown(QToolButton* button, bool down);

    MainWindowForAioInspector& Window() const { return window_; }
    cEcsAioInspectorPanel* Panel() const { return mPanel.get(); }
    const ce::GeoPoint& QueryPosition() const { return mQueryPosition; }

    // ---- Controls (the panel writes into them) ----
    korvan::vcl::Panel* PanelLeft = nullptr;
    QPlainTextEdit* MemoDatasets = nullptr;
    korvan::vcl::StringGrid* FeatureGrid = nullptr;
    korvan::vcl::Panel* PanelLeftBottom = nullptr;
    QToolButton* ButtonDetails = nullptr;
    QToolButton* ButtonChart = nullptr;
    QToolButton* ButtonOptions = nullptr;
    QToolButton* ButtonDatasets = nullptr;
    korvan::vcl::Panel* PanelRight = nullptr;
    QTabBar* TabControl = nullptr;
    QStackedWidget* PageControl = nullptr;
    QWidget* AttrTab = nullptr;
    QTableWidget* AttributeListView = nullptr;
    QWidget* TextTab = nullptr;
    QPlainTextEdit* TextMemo = nullptr;
    QWidget* PictureTab = nullptr;
    QLabel* PictureNote = nullptr;  // why a picture is not shown
    ce::picview::TXPICREPView* mXPICREPView = nullptr;
    korvan::vcl::Panel* PanelOptions = nullptr;
    korvan::vcl::Panel* PanelOptionsBottom = nullptr;
    QCheckBox *CheckBoxT = nullptr, *CheckBoxP = nullptr, *CheckBoxEP = nullptr, *CheckBoxNI = nullptr;
    QCheckBox *CheckBoxText = nullptr, *CheckBoxArea = nullptr, *CheckBoxFill = nullptr;
    QLineEdit* EditFind = nullptr;
    korvan::vcl::Panel* PanelZoom = nullptr;
    QLabel* LabelZoomPercent = nullptr;
    QPushButton *ButtonZoomOut = nullptr, *ButtonZoomIn = nullptr;
    QFrame* BevelZoom = nullptr;

    int32_t mTabIndex = 1;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void BindEvents();
    void FormShow();
    void FormHide();
    void ResetGrid();
    // The name column's width beside the details: the list side's inside.
    int NameColumnWidth() const;

    MainWindowForAioInspector& window_;
    korvan::vcl::SpeedButtonGroup* buttons_ = nullptr;
    std::unique_ptr<cEcsAioInspectorPanel> mPanel;
    ce::GeoPoint mQueryPosition{0, 0};
    bool mGridKeyDown = false;
    korvan::core::FrameDecorator* mFrame = nullptr;
};

}  // namespace navtor
