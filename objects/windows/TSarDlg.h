#pragma once
// The "S. A. R." window: lays out a search pattern (sector, expanding square, parallel search,
// or up to four numbered "QRS" search grids) from own ship or the chart centre. While it is
// shown the overlay draws the pattern each frame; "Route" and "Line" store it through the
// main window's object-point store and hide the window. Main thread only.

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

#include "core/colours/ColourScheme.h"
#include "objects/sar/SarPattern.h"
#include "objects/windows/SarWindowNeeds.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"

class QPainter;

namespace korvan::objects {

// One numbered search grid: its corner, cell size and course, kept while its box is checked.
struct QrsGrid {
    ce::GeoPoint start{};
    int cellTenthsNm = 0;
    double courseDeg = 0;
};

class TSarDlg : public QWidget {
public:
    explicit TSarDlg(MainWindowForSarWindow& mainWindow, QWidget* parent = nullptr);
    ~TSarDlg() override;

    SarSettings Settings() const;
    // Stores the pattern of the current controls as a line or a route (the window's
    // BuildPattern without its draw flag), then finishes the line or route.
    void BuildPattern(bool line);
    // Draws the pattern of the current controls as a polyline with the painter's pen; `toScreen`
    // gives a position's point on the canvas (false when it has none). Returns the canvas area
    // drawn over. A QRS choice draws nothing here (its grids are drawn by their checked boxes).
    QRect DrawPattern(QPainter& painter, const std::function<bool(const ce::GeoPoint&, QPoint&)>& toScreen);

    // ---- event handlers
    void FormShow();
    void FormHide();
    void btnRouteClick();
    void btnLineClick();
    void btnCancelClick();
    void ColourPanelClick(int colour);  // pRedClick .. pBlackClick
    void rgTypeClick();
    void rgStartClick();
    void ckQrs1Click();
    void ckQrs2Click();
    void ckQrs3Click();
    void ckQrs4Click();
    void udCourseChangingEx(bool& allowChange, int newValue, vcl::UpDownDirection direction);
    void udDistanseChangingEx(bool& allowChange, int newValue, vcl::UpDownDirection direction);
    void udIterationsChangingEx(bool& allowChange, int newValue, vcl::UpDownDirection direction);
    void udWidthChangingEx(bool& allowChange, int newValue, vcl::UpDownDirection direction);
    void edCourseKeyUp();
    void edDistanceKeyUp();
    void edIterationsKeyUp();
    void edWidthKeyUp();
    // The main window's typing hold-off ran out: the four edits show their up-downs' values
    // again; true when one of them has the focus.
    bool RewriteEditTexts();
    // The wheel steps the up-down of the focused edit; always taken.
    void FormMouseWheel(int delta);

    QGroupBox* rgType;
    std::array<QRadioButton*, 4> rgTypeItems{};  // "Sector", "Extended square", "Parallell", "QRS"
    QGroupBox* rgStart;
    std::array<QRadioButton*, 2> rgStartItems{};  // "Own position", "Chart centre"
    QLabel *txCourse, *txDistance, *txIterations, *txWidth;
    QLineEdit *edCourse, *edDistance, *edIterations, *edWidth;
    vcl::UpDown *udCourse, *udDistanse, *udIterations, *udWidth;
    QGroupBox* gbQrs;
    std::array<QCheckBox*, 4> ckQrs{};
    QPushButton *btnLine, *btnRoute, *btnCancel;
    vcl::Panel *pRed, *pBlue, *pGreen, *pYellow, *pMagenta, *pBlack, *pCol;

    int QrsSelected = 0;  // 1..4, 0 none
    int LastDistance = 0;
    double LastCourse = 0;
    ce::GeoPoint LastStart{};
    std::array<QrsGrid, 5> QrsGrids{};  // index 1..4
    QDateTime LastKeyTime;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // A caption changed in a group while the window is shown (a language's): fitted again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BindEvents();
    // The choices and labels as wide as their captions need in their font (at least as built),
    // the groups, fields and the window widened to hold them.
    void FitCaptions();
    int TypeIndex() const;
    ce::GeoPoint StartPoint(bool chartCentre) const;
    // The pattern of the controls from the chosen start, remembered as the last build.
    std::vector<ce::GeoPoint> Pattern(bool forStoring);
    void ShowValue(QLineEdit* edit, int position, bool tenths, const char* unit);
    // Reads a typed number ("." and "," both decimal marks); false when it is no number.
    bool TypedNumber(QLineEdit* edit, const char* unit, double& number) const;
    void QrsDistance();
    // The colour panels in the colour scheme's samples (also at each change).
    void SampleColours(const core::DerivedColours& colours);
    // QRS box `number` (1..4) clicked.
    void ckQrsClick(int number);

    MainWindowForSarWindow& main_;
    int colourListener_ = 0;
};

}  // namespace korvan::objects
