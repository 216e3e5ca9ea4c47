#pragma once
// "Create new route with C-Routes": the window in which the officer has the route generation
// engine compute a new route. A stop list (present position, a typed or clicked position, or a
// port chosen by country or by its first three letters), the routing options and the passages
// allowed, restriction lines drawn on the chart; the preview of the computed legs on the chart
// follows every change. "CREATE ROUTE" hands the waypoints to the main window's route drawing,
// which stores them as a new route. Main thread only.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>

#include <string>
#include <vector>

#include "routeexchange/CRoutesTypes.h"
#include "routeexchange/routegen/window/RouteGenerationWindowNeeds.h"

namespace korvan::vcl {
class IKeyBoard;
}

namespace korvan::routeexchange {

// Depth states of a stop list row.
enum StopDepthState : int { kNoStopRow = -1, kDepthEnough = 0, kDepthUnknownOrIgnored = 1, kTooShallow = 2 };
// The window's heights without and with a bottom page.
inline constexpr int kCollapsedHeight = 255;
inline constexpr int kExpandedHeight = 419;
// At most this many generated waypoints go into a route.
inline constexpr int kMaxGeneratedWaypoints = 499;
// The route name is cut to this many characters.
inline constexpr int kMaxRouteNameLength = 30;

class TCRoutesDlg : public QWidget {
public:
    explicit TCRoutesDlg(MainWindowForRouteGeneration& mainWindow, QWidget* parent = nullptr);
    ~TCRoutesDlg() override;

    // ---- called from outside
    void UpdateControls();
    void SetSpecifiedPosition(const ce::GeoPoint& p);
    void AddRestrictionLine(const ce::GeoPoint& a, const ce::GeoPoint& b);
    bool DeleteRestrictionAtCursor();
    void FillStopGrid();
    void UpdatePreview();
    // The main window's draught changed: the engine link has it, the stop list and preview follow.
    void DraughtChanged();
    // "Add" and "Del" as the chart clicks see them.
    bool AddRestrictionDown() const { return SpdBtnNewRestrict->isChecked(); }
    void ReleaseAddRestriction();
    void ReleaseDeleteRestriction();

    // ---- event handlers
    void FormShow();
    void FormHide();
    void ButtonAddWPClick();
    void ButtonSelDelClick();
    void ButtonSelUpClick();
    void ButtonSelDownClick();
    // Each only brings the buttons in line with the stops and the typed name.
    void RadioButtonToCurrentClick();
    void RadioButtonToSpecifiedClick();
    void RadioButtonToPortClick();
    void EditRouteNameChange();
    void StringGridStopsClick();
    // The routing options: the engine takes the box's new state, or the box goes back.
    void CheckBoxInshoreClick();
    void CheckBoxRiversClick();
    void CheckBoxDeepwaterClick();
    // The options page hidden: the passage outline goes with it.
    void TabSheetMoreHide();
    // A field that receives the focus is where the on-screen keyboards type.
    void ComboBoxToCountryEnter();
    void ComboBoxToPortEnter();
    void EditRouteNameEnter();
    void edLatEnter();
    void edLonEnter();
    void CheckBoxDefaultDevClick();
    void CheckBoxIgnoreDraftClick();
    void CheckListBoxPassagesClick();
    void CheckListBoxPassagesClickCheck(QListWidgetItem* item);
    void SpeedButtonMoreClick();
    void SpdBtnNewRestrictClick();
    void SpdBtnDelRestrictClick();
    void ButtonGenerateClick();
    void ComboBoxToCountryChange();
    // A key pressed in the port box, before the box takes it (virtual key code).
    void ComboBoxToPortKeyDown(int virtualKey);
    void ComboBoxToPortSelect();
    void SpeedButtonToPortInfoClick();
    void SpdBtnSelInfoClick();
    void ShowPortDetails(const TCRoutesPortDetails& d);
    void ButtonPortChartClick();
    void edLatChange();
    void SpeedButtonKeyClick();
    // A mouse button down on a key of either on-screen keyboard, and up again after the key typed.
    void iKeyBoard1MouseDown();
    void iKeyBoard1MouseUp();

    // ---- controls
    QLabel* LabelRouteName;
    QLineEdit* EditRouteName;
    QGroupBox* GroupBoxAddStop;
    QRadioButton *RadioButtonToCurrent, *RadioButtonToSpecified, *RadioButtonToPort;
    QLineEdit *edLat, *edLon;
    QComboBox *ComboBoxToCountry, *ComboBoxToPort;
    QLabel* LabelToPort;
    QToolButton* SpeedButtonToPortInfo;
    QPushButton* ButtonAddWP;
    QTableWidget* StringGridStops;
    QToolButton* SpdBtnSelInfo;
    QPushButton *ButtonSelUp, *ButtonSelDown, *ButtonSelDel;
    QLabel* LabelRestrictions;
    QToolButton *SpdBtnNewRestrict, *SpdBtnDelRestrict, *SpeedButtonMore, *SpeedButtonKey;
    QPushButton *ButtonGenerate, *ButtonCancel;
    QLabel* PanelGenWait;
    QStackedWidget* PageControlBottom;
    QWidget *TabSheetInfo, *TabSheetMore, *TabSheetKey;
    QCheckBox *CheckBoxIgnoreDraft, *CheckBoxRivers, *CheckBoxDeepwater, *CheckBoxInshore, *CheckBoxDefaultDev;
    QLabel* LabelPassages;
    QListWidget* CheckListBoxPassages;
    QGroupBox* GroupBoxInfo;
    QLabel *LabelPortCountryVal, *LabelPortMaxDepthVal, *LabelPortSizeVal, *LabelPortWebVal, *LabelPortEmailVal;
    QLabel *LabelPortFixedCranes, *LabelPortMobileCranes, *LabelPortFloatingCranes, *LabelPortPilotage, *LabelPortTugs,
        *LabelPortOilTerminal;
    QPushButton* ButtonPortChart;
    vcl::IKeyBoard *iKeyBoard1, *iKeyBoard2;

    // ---- state
    std::vector<TCRoutesPort> Ports;
    std::vector<TCRoutesPassage> Passages;
    std::vector<TCRoutesStop> Stops;
    int LastCountryIndex = -1;
    ce::GeoPoint SpecifiedPosition{};
    ce::GeoPoint PortChartPosition{};
    int LastSearchLength = 0;
    int LastPortIndex = -1;
    std::string SearchText;
    // The depth state of each stop list row.
    std::vector<int> RowStates;
    // The port box's caret as the last on-screen key left it, for the next one: the selection
    // start and length (characters), valid while the box still holds the text it had then.
    struct SavedCaret {
        int start = 0;
        int length = 0;
        QString text;
    };
    SavedCaret PortCaret;

protected:
    void showEvent(QShowEvent* event) override;
    // The port box's keys reach the port search before the box takes them.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The colour scheme changed the palette: the stop rows take the scheme's colours.
    void changeEvent(QEvent* event) override;
    // A caption changed while the window is shown (a language's): the controls are fitted again.
    bool event(QEvent* event) override;

private:
    QMetaObject::Connection focusWatch_;  // the application's focus changes, for the keyboards' target
    void BuildControls();
    void Connect();
    CRoutesManager* Link() const;
    bool LinkReady() const;
    void PassDraught();
    int DepthState(const TCRoutesStop& stop) const;
    bool StopTooShallow(const TCRoutesStop& stop) const;
    int CurrentRow() const;
    void SetCurrentRow(int row);
    void PaintRows();
    void SetHeightFor(bool page);
    // Each control as wide as its caption needs in its font (at least as built), its neighbours
    // moved aside and the window widened where a row needs it.
    void FitCaptions();
    void ClearOutline();
    void OptionClicked(QCheckBox* box);
    void SetKeyboardTarget(QWidget* field);
    void RestrictionModesOff();
    // "More Options...", "Keyboard", "Add", the stop "Info" and "Del" are one group: pressing
    // one releases the others without their own handlers (a released "Add" or "Del" also ends
    // its chart mode).
    void ReleaseOthersOfTheGroup(QToolButton* pressed);
    void RefillPortBox();
    // Empties the port box's lines; the text typed stays.
    void ClearPortLines();
    int SelectedPortIndex() const;

    MainWindowForRouteGeneration& main_;
    bool showing_ = false;
    bool inOptionChange_ = false;
};

}  // namespace korvan::routeexchange
