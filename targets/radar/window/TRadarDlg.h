#pragma once
// "Radar overlay correction": the small always-on-top window in which the operator aligns the
// radar echoes with the chart (heading up to +-10 degrees in tenths, range up to +-200 m) and
// chooses the radar source. Every change goes to the overlay manager at once and into the
// program's settings (radar_head, radar_range, radar_select and their radar-2 twins).

#include <QDialog>

#include <cstdint>

class QLabel;
class QSlider;
class QSpinBox;
class QToolButton;

namespace korvan::targets {

class RadarManager3;

// What the window needs of the main window.
class WindowForRadarDlg {
public:
    virtual ~WindowForRadarDlg() = default;
    virtual RadarManager3* RadarManager() const = 0;  // none while it is not made
    virtual bool ServiceMode() const = 0;
    virtual int MainWindowHeight() const = 0;
};

class TRadarDlg : public QDialog {
public:
    explicit TRadarDlg(WindowForRadarDlg& window, QWidget* parent = nullptr);

    void tbHeadChange();
    void tbRangeChange();
    void csSelectChange();
    void btnRadar1Click();
    void btnRadar2Click();
    void FormShow();
    // The main loop's note of the last render time, "%d ms.".
    void ShowRenderTime(uint32_t ms);

    QLabel *Label1, *Label2, *Label3, *txHead, *txRange, *txTime, *txSkip;
    QToolButton *btnRadar1, *btnRadar2;
    QSlider *tbHead, *tbRange;
    QSpinBox* csSelect;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BindEvents();
    void LoadValues(int head, int range, int select);
    bool RadarOne() const;

    WindowForRadarDlg& window_;
};

}  // namespace korvan::targets
