#pragma once
// "Danger Highlights": which kinds of danger objects the chart highlights for the route check
// and for the own-ship anti-grounding check. Two option words of one bit layout; the selected
// tab decides which word the check boxes show and change. -1 means everything.

#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QTabBar;
class QFrame;
class QLabel;

namespace korvan::chartview {
class MapView;
}

namespace korvan::chartmanager {

extern int32_t RouteHighlightFlags;  // "route_highlight"
extern int32_t AgndHighlightFlags;   // "agnd_highlight"

inline constexpr int32_t kHighlightAll = -1;
inline constexpr int32_t kSpecialConditionMask = 0x1ffe;
inline constexpr int32_t kHighlightOptionsMask = 0x31ffe;

// What the dialog needs of the main window.
class DngHighlightWindow {
public:
    virtual ~DngHighlightWindow() = default;
    virtual void SetDisplayApplyCountdown(int32_t seconds) = 0;
    virtual bool AlarmDlgVisible() const = 0;
    virtual bool AlarmDlgShowsRoute() const = 0;  // the alerts window lists a route's check results
    virtual void RefreshAlarmResults() = 0;
    virtual bool CourseDeviationPanelVisible() const = 0;
    virtual korvan::chartview::MapView* MainView() = 0;  // none while it does not exist
    virtual void RequestChartRedraw() = 0;
    virtual void UpdateHighlightStatus() = 0;
    virtual void SetDangerHighlightButton(bool down) = 0;
    virtual QRect MainWindowRect() const = 0;
    virtual int MainPanelWidth() const = 0;
    virtual int AlertWindowsTop() const = 0;  // top of the visible alerts window, or the main window's height
};

// The route word the chart view gets beside the anti-grounding word.
int32_t RouteWordForView(const DngHighlightWindow* window);

class TDngHighlightDlg : public QDialog {
    Q_OBJECT  // the main window finds its floating windows by class name
public:
    explicit TDngHighlightDlg(DngHighlightWindow* window, QWidget* parent = nullptr);

    void UpdateControls();
    void ApplyControls();
    void ckOptionClick();
    void ckSpecialCondAllClick(QObject* sender);
    void tabMainChange();

    QTabBar* tabMain;
    QCheckBox *ckNavHaz, *ckSpecialCondAll, *ckSfCnt;
    QFrame* pnSpecialCond;
    QCheckBox *ckCTNARE, *ckRESARE, *ckACHARE, *ckTSEZNE, *ckISTZNE, *ckAVOARE, *ckOSPARE, *ckMARCUL, *ckMIPARE,
        *ckSPLARE, *ckSUBTLN, *ckPSSA;
    QLabel* lbPSSA;
    bool Updating = false;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Option {
        QCheckBox* box;
        int32_t mask;
    };
    std::array<Option, 14> Options() const;
    std::array<QCheckBox*, 12> AreaBoxes() const;
    void BindEvents();
    static void SetChecked(QCheckBox* box, bool on);

    DngHighlightWindow* window_;
};

}  // namespace korvan::chartmanager
