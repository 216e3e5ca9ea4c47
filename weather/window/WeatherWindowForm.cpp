// The weather window's controls as its form lays them out, and their events.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QMargins>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <tuple>

#include "platform/vcl/FormFont.h"
#include "platform/vcl/SpeedButtonGroup.h"
#include "platform/vcl/StringGrid.h"
#include "weather/ForecastPeriod.h"
#include "weather/LegendAndUnits.h"
#include "weather/window/NamedControl.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::weather {

namespace {

// Both the fixed width of the left stack and the limit FitOptions measures against. With the main
// page's margins of 2 on each side, 461 pixels remain for a row.
constexpr int kLeftWidth = 465;
constexpr int kFontPixels = 19;
constexpr int kStepButtonWidth = 30;
constexpr int kNowButtonWidth = 46;
constexpr int kCursorInfoWidth = 84;
// Room around an option button's caption, pixels.
constexpr int kOptionPadding = 8;
// Upper end of the range the time slider is built with.
constexpr int kDesignHours = 240;
// How far the slider moves for a page step, such as a click beside its handle; the built range of
// 240 takes 40 of them.
constexpr int kTrackBarPage = 6;
constexpr int kDlTimerMs = 500;

// Captions and names are read with the same index as EasyButtons, so both tables must keep the
// order of the EasyButton values and of the handlers listed in BindEvents.
const char* const kEasyCaptions[kEasyButtonCount] = {"Pressure", "Wind",   "Waves",  "Cyclones",
                                                     "Alarms",   "Temp.", "Clouds", "Rain/Snow"};
const char* const kEasyNames[kEasyButtonCount] = {"sbtEasyPres",   "sbtEasyWind", "sbtEasyWaves",  "sbtEasyCyclones",
                                                  "sbtEasyAlarms", "sbtEasyTemp", "sbtEasyClouds", "sbtEasyRain"};

// A step button with the style's own arrow picture, which needs no symbol font.
QPushButton* StepButton(const char* name, QStyle::StandardPixmap arrow, const char* hint)
{
    auto* button = Named(new QPushButton, name);
    button->setIcon(button->style()->standardIcon(arrow));
    button->setToolTip(hint);
    button->setFixedWidth(kStepButtonWidth);
    return button;
}

// Makes a button that stays down when clicked. Nothing here ties it to its neighbours: the sheet
// buttons get that from optionGroup_, and the easy buttons from the rules in EasyButtonClick.
QToolButton* OptionButton(const char* name, const char* caption)
{
    auto* button = Named(new QToolButton, name);
    button->setText(caption);
    button->setCheckable(true);
    return button;
}

}  // namespace

// Creates the controls and places them in two stacks side by side: the main and message pages on
// the left, the five sheets on the right. It has to run before BindEvents and FitOptions, which
// use the pointers set here. The widgets are created without a parent and gain one, and with it an
// owner, when they are added to a layout or stack.
void TWeatherDlg2::BuildForm()
{
    // Set on the dialog so that its controls inherit it. FitOptions measures captions in the
    // buttons' own font, so another size here can move the sheet buttons to a second row.
    setFont(vcl::FormFont("Haettenschweiler", kFontPixels));
    auto* root = new QHBoxLayout(this);
    // With no margins or spacing, the right stack gets exactly the window's width less the left
    // page: nothing at 465 pixels, 400 at 865.
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    PageControlLeft = Named(new QStackedWidget, "PageControlLeft");
    PageControlLeft->setFixedWidth(kLeftWidth);
    TabSheetLeftMain = Named(new QWidget, "TabSheetLeftMain");
    auto* main = new QVBoxLayout(TabSheetLeftMain);
    main->setContentsMargins(2, 2, 2, 2);
    main->addWidget(BuildTimePanel());
    // The stretch gives spare height to the views, while the time panel and the options keep the
    // height they need.
    main->addWidget(BuildViews(), 1);
    main->addWidget(BuildOptions());
    PageControlLeft->addWidget(TabSheetLeftMain);

    // The message is a second page of the left stack, so showing it covers the time panel, the
    // views and the options together, and the operator cannot reach them until the main page
    // returns.
    TabSheetMessage = Named(new QWidget, "TabSheetMessage");
    auto* message = new QVBoxLayout(TabSheetMessage);
    StaticTextMessage = Named(new QLabel, "StaticTextMessage");
    StaticTextMessage->setAlignment(Qt::AlignCenter);
    StaticTextMessage->setWordWrap(true);
    message->addWidget(StaticTextMessage, 1);
    PanelMessageButtons = Named(new QWidget, "PanelMessageButtons");
    auto* buttons = new QHBoxLayout(PanelMessageButtons);
    btnMessageOk = Named(new QPushButton("OK"), "btnMessageOk");
    buttons->addStretch();
    buttons->addWidget(btnMessageOk);
    buttons->addStretch();
    message->addWidget(PanelMessageButtons);
    PageControlLeft->addWidget(TabSheetMessage);
    root->addWidget(PageControlLeft);

    PageControlClient = Named(new QStackedWidget, "PageControlClient");
    // The pages take the width the window gives them: none at base size.
    PageControlClient->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    TabSheetLegend = BuildLegendPage();
    TabSheetUnits = BuildUnitsPage();
    TabSheetAlarms = BuildAlarmPage();
    TabSheetGraph = BuildGraphPage();
    TabSheetData = BuildDataPage();
    // The pages must all be built before this list is read, because it copies their pointers; its
    // order also fixes their positions in the stack.
    for (QWidget* page : {TabSheetLegend, TabSheetUnits, TabSheetAlarms, TabSheetGraph, TabSheetData})
        PageControlClient->addWidget(page);
    root->addWidget(PageControlClient, 1);

    // The dialog owns the timer as its parent. Just the interval is set here, half a second, and
    // the timer is left stopped.
    DLTimer = new QTimer(this);
    DLTimer->setInterval(kDlTimerMs);
}

// Lays out a grid of seven columns: the two period labels on top, the step buttons and pickers in
// the middle, and the slider below across the full width.
QWidget* TWeatherDlg2::BuildTimePanel()
{
    auto* panel = Named(new QWidget, "PanelTimeControl");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    WlblStartTime = Named(new QLabel("   "), "WlblStartTime");
    WlblEndTime = Named(new QLabel("   "), "WlblEndTime");
    WlblEndTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    WbtnTimeStepPrevDay = StepButton("WbtnTimeStepPrevDay", QStyle::SP_MediaSeekBackward, "Back 1 Day");
    WbtnTimeStepPrev = StepButton("WbtnTimeStepPrev", QStyle::SP_ArrowLeft, "Back 3 Hours");
    WbtnTimeStepNext = StepButton("WbtnTimeStepNext", QStyle::SP_ArrowRight, "Forward 3 Hours");
    WbtnTimeStepNextDay = StepButton("WbtnTimeStepNextDay", QStyle::SP_MediaSeekForward, "Forwards 1 Day");
    WdtpDate = Named(new QDateEdit, "WdtpDate");
    WdtpDate->setCalendarPopup(true);
    WdtpTime = Named(new QTimeEdit, "WdtpTime");
    WdtpTime->setDisplayFormat("HH:mm:ss");
    WbtnTimeNow = Named(new QPushButton("Now"), "WbtnTimeNow");
    WbtnTimeNow->setFixedWidth(kNowButtonWidth);
    WtbTime = Named(new QSlider(Qt::Horizontal), "WtbTime");
    WtbTime->setRange(0, kDesignHours);
    WtbTime->setPageStep(kTrackBarPage);
    WtbTime->setTickPosition(QSlider::NoTicks);

    grid->setHorizontalSpacing(2);
    // With their width hints ignored, the pickers cannot push the grid beyond the fixed left page;
    // they take what the buttons leave.
    for (QWidget* picker : std::initializer_list<QWidget*>{WdtpDate, WdtpTime})
        picker->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Date and time share the remaining width 3 to 2. Of 461 pixels, four step buttons, the Now
    // button and six gaps take 120 + 46 + 12 = 178, which leaves 283: about 170 for the date and
    // 113 for the time.
    grid->setColumnStretch(2, 3);
    grid->setColumnStretch(3, 2);
    // The two labels span 3 and 4 columns, which together make the 7 the slider spans; a column
    // added to the button row must be added to these spans as well.
    grid->addWidget(WlblStartTime, 0, 0, 1, 3);
    grid->addWidget(WlblEndTime, 0, 3, 1, 4);
    grid->addWidget(WbtnTimeStepPrevDay, 1, 0);
    grid->addWidget(WbtnTimeStepPrev, 1, 1);
    grid->addWidget(WdtpDate, 1, 2);
    grid->addWidget(WdtpTime, 1, 3);
    grid->addWidget(WbtnTimeNow, 1, 4);
    grid->addWidget(WbtnTimeStepNext, 1, 5);
    grid->addWidget(WbtnTimeStepNextDay, 1, 6);
    grid->addWidget(WtbTime, 2, 0, 1, 7);
    return panel;
}

// Builds the easy and the custom page. The easy page is added first and is therefore the one a new
// stack shows, which agrees with the "Custom" caption btnViewMode is built with. btnViewModeClick
// decides by the current page, so that agreement matters.
QWidget* TWeatherDlg2::BuildViews()
{
    PageControlVisibility = Named(new QStackedWidget, "PageControlVisibility");
    TabSheetVisEasy = Named(new QWidget, "TabSheetVisEasy");
    auto* easy = new QGridLayout(TabSheetVisEasy);
    for (int i = 0; i < kEasyButtonCount; ++i) {
        EasyButtons[i] = OptionButton(kEasyNames[i], kEasyCaptions[i]);
        EasyButtons[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Four buttons to a row: position 3 goes to row 0, column 3, and position 4 to row 1,
        // column 0.
        easy->addWidget(EasyButtons[i], i / 4, i % 4);
    }
    // Row 2 is free because eight buttons fill rows 0 and 1; a ninth button would land in the same
    // row as this panel.
    easy->addWidget(BuildRouteTimePanel(), 2, 0, 1, 4);
    PageControlVisibility->addWidget(TabSheetVisEasy);

    TabSheetVisCustom = Named(new QWidget, "TabSheetVisCustom");
    auto* custom = new QGridLayout(TabSheetVisCustom);
    custom->setContentsMargins(2, 2, 2, 2);
    int row = 0;
    // The tuples carry the addresses of the members, so the loop sets the dialog's own pointers.
    // The combos stay empty until FillViewControls fills them, and until then ChosenClass reads
    // them as 0.
    for (auto [combo, name, label] : {std::tuple{&cmbCustomArea, "cmbCustomArea", "Area Fill"},
                                      std::tuple{&cmbCustomLines1, "cmbCustomLines1", "Lines 1"},
                                      std::tuple{&cmbCustomLines2, "cmbCustomLines2", "Lines 2"},
                                      std::tuple{&cmbCustomValues, "cmbCustomValues", "Values"}}) {
        *combo = Named(new QComboBox, name);
        custom->addWidget(new QLabel(label), row / 2, (row % 2) * 2);
        custom->addWidget(*combo, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel("Arrows:"));
    chbCustomWind = Named(new QCheckBox("Wind"), "chbCustomWind");
    chbCustomTotalWaves = Named(new QCheckBox("Waves"), "chbCustomTotalWaves");
    chbCustomSwell = Named(new QCheckBox("Swell"), "chbCustomSwell");
    chbCustomAlarms = Named(new QCheckBox("Alarms"), "chbCustomAlarms");
    chbCustomCyclones = Named(new QCheckBox("Cyclones"), "chbCustomCyclones");
    // These three follow the "Arrows:" label because they switch arrows; alarms and cyclones are
    // set apart by the stretch, as they switch the layer's own display.
    for (QCheckBox* box : {chbCustomWind, chbCustomTotalWaves, chbCustomSwell}) boxes->addWidget(box);
    boxes->addStretch();
    boxes->addWidget(chbCustomAlarms);
    boxes->addWidget(chbCustomCyclones);
    custom->addLayout(boxes, 2, 0, 1, 4);
    PageControlVisibility->addWidget(TabSheetVisCustom);
    return PageControlVisibility;
}

// Builds two rows and puts the sheet buttons in the first for now; FitOptions decides later where
// they stand. Both rows must end in a stretch, because FitOptions inserts just before the last
// item.
QWidget* TWeatherDlg2::BuildOptions()
{
    auto* panel = PanelOptions = Named(new QWidget, "PanelOptions");
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    auto* row = OptionsRow = new QHBoxLayout;
    row->setSpacing(2);
    OptionsSheetRow = new QHBoxLayout;
    OptionsSheetRow->setSpacing(2);
    OptionsSheetRow->addStretch();
    rows->addLayout(row);
    rows->addLayout(OptionsSheetRow);
    btnViewMode = Named(new QPushButton("Custom"), "btnViewMode");
    lblCursorInfo = Named(new QLabel("Cursor Info"), "lblCursorInfo");
    cmbCursorInfo = Named(new QComboBox, "cmbCursorInfo");
    // The position in this list is the value of CursorInfoMode, from 0 for "None" to 4 for
    // "Detailed", so the texts cannot be reordered on their own. The mode must hold its value
    // before the form is built.
    cmbCursorInfo->addItems({"None", "Cyclone", "Visible", "All", "Detailed"});
    cmbCursorInfo->setCurrentIndex(CursorInfoMode);
    cmbCursorInfo->setFixedWidth(kCursorInfoWidth);
    sbtLegend = OptionButton("sbtLegend", "?");
    sbtData = OptionButton("sbtData", "Data");
    sbtUnits = OptionButton("sbtUnits", "Units");
    sbtTimeline = OptionButton("sbtTimeline", "Timeline");
    sbtAlarms = OptionButton("sbtAlarms", "Alarms");
    row->addWidget(btnViewMode);
    row->addWidget(lblCursorInfo);
    row->addWidget(cmbCursorInfo);
    // The five sheet buttons form group 1, and the group allows all of them to be up.
    // btnViewModeClick depends on that state when it returns the window to its base height.
    optionGroup_ = std::make_unique<vcl::SpeedButtonGroup>();
    for (QToolButton* button : {sbtLegend, sbtData, sbtUnits, sbtTimeline, sbtAlarms}) {
        row->addWidget(button);
        optionGroup_->AddButton(button, 1);
    }
    row->addStretch();
    optionGroup_->SetAllowAllUp(1, true);
    return panel;
}

// Needs the main page and the options to be built already. It may be called again, for instance
// after a caption or the font changes, since it places the buttons afresh on each call.
void TWeatherDlg2::FitOptions()
{
    // The options stand in one row where their captions fit the left page; otherwise the five
    // sheet buttons take a second row.
    int needed = OptionsRow->spacing() * 7 + lblCursorInfo->sizeHint().width() + cmbCursorInfo->width();
    // Each button is counted as its caption plus 8 pixels, not by its size hint. The fixed parts
    // come to 146 pixels: 14 for the seven gaps between eight items, 84 for the combo and 48 of
    // padding. One row thus holds as long as the label and the six captions need no more than 315.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{btnViewMode, sbtLegend, sbtData, sbtUnits, sbtTimeline, sbtAlarms})
        needed += button->fontMetrics().horizontalAdvance(button->text()) + kOptionPadding;
    const QMargins page = TabSheetLeftMain->layout()->contentsMargins();
    // The limit is 465 - 2 - 2 = 461, and a row of exactly that width still counts as fitting.
    QHBoxLayout* sheetRow = needed <= kLeftWidth - page.left() - page.right() ? OptionsRow : OptionsSheetRow;
    for (QToolButton* button : {sbtLegend, sbtData, sbtUnits, sbtTimeline, sbtAlarms}) {
        // Removing a widget from a layout that does not hold it does nothing, so both rows can be
        // cleared without knowing where the button stood. Each button then goes in just before the
        // stretch, behind the ones already moved, which preserves their order.
        OptionsRow->removeWidget(button);
        OptionsSheetRow->removeWidget(button);
        sheetRow->insertWidget(sheetRow->count() - 1, button);  // before the row's closing stretch
    }
    // Lays the panel out at once instead of waiting for the event loop.
    PanelOptions->layout()->activate();
}

// Builds the legend sheet, with the chart chooser above the picture. The chooser is created
// without items.
QWidget* TWeatherDlg2::BuildLegendPage()
{
    auto* page = Named(new QWidget, "TabSheetLegend");
    auto* column = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    auto* label = Named(new QLabel("Show Chart Legend for "), "LabelLegend");
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmbLegend = Named(new QComboBox, "cmbLegend");
    top->addWidget(label, 1);
    top->addWidget(cmbLegend);
    column->addLayout(top);
    ImageLegend = Named(new QLabel, "ImageLegend");
    ImageLegend->setAlignment(Qt::AlignCenter);
    // With both size hints ignored, a large legend picture cannot enlarge the window; the label
    // simply takes the space left under the chooser.
    ImageLegend->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    column->addWidget(ImageLegend, 1);
    return page;
}

// Makes a label and a combo for each entry of UnitLists(), filling the grid downwards, four
// entries to a pair of columns. UnitCombos keeps the order of that list, which BindEvents relies
// on when it picks the handlers.
QWidget* TWeatherDlg2::BuildUnitsPage()
{
    // These names follow the order of UnitLists(); an entry inserted there must be inserted at the
    // same place here.
    static const char* const kNames[kUnitListCount] = {"WUcmbPressure", "WUcmbTemp",  "WUcmbSpeedWind", "WUcmbSpeedCurrent",
                                                       "WUcmbRain",     "WUcmbHeights", "WUcmbCyclone"};
    auto* page = Named(new QWidget, "TabSheetUnits");
    auto* grid = new QGridLayout(page);
    for (int i = 0; i < kUnitListCount; ++i) {
        const UnitList& list = UnitLists()[i];
        UnitLabels[i] = new QLabel(list.label);
        UnitCombos[i] = Named(new QComboBox, kNames[i]);
        // The unit is stored as the item's data, so a choice can be read as a unit without
        // depending on where it stands in the list.
        for (const UnitChoice& item : list.items) UnitCombos[i]->addItem(item.text, item.unit);
        // Entry 5 goes to row 1, with its label in column 2 and its combo in column 3.
        grid->addWidget(UnitLabels[i], i % 4, (i / 4) * 2);
        grid->addWidget(UnitCombos[i], i % 4, (i / 4) * 2 + 1);
    }
    WUchbWindKnots = Named(new QCheckBox("Detailed Wind Arrows (Knots)"), "WUchbWindKnots");
    // The seventh and last list ends at row 2 of the second pair of columns, so row 3 there is
    // free for this box. An eighth list would need the same cells.
    grid->addWidget(WUchbWindKnots, 3, 2, 1, 2);
    return page;
}

// Builds the data sheet as a stack of its own. The file list is added first and so is the page
// shown at the start; the sheets for details, requests and the connection follow behind it.
QWidget* TWeatherDlg2::BuildDataPage()
{
    auto* page = Named(new QWidget, "TabSheetData");
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    PageControlData = Named(new QStackedWidget, "PageControlData");
    outer->addWidget(PageControlData);
    TabDataLoad = Named(new QWidget, "TabDataLoad");
    auto* row = new QHBoxLayout(TabDataLoad);
    auto* listColumn = new QVBoxLayout;
    WDLsgrFiles = Named(new vcl::StringGrid, "WDLsgrFiles");
    WDLsgrFiles->SetColCount(3);
    // One of the two rows is the fixed heading, which leaves a single row for files until the list
    // is filled.
    WDLsgrFiles->SetRowCount(2);
    WDLsgrFiles->SetFixedRows(1);
    WDLsgrFiles->SetFixedCols(0);
    WDLsgrFiles->SetRowSelect(true);
    WDLsgrFiles->SetScrollBars(vcl::GridScrollBars::Vertical);
    // The grid leaves the cells to the callback below, so their text appears only if
    // WDLsgrFilesDrawCell paints it. Inside the callback, row is the cell's row and hides the
    // layout of the same name.
    WDLsgrFiles->DefaultDrawing = false;
    WDLsgrFiles->OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state) {
        WDLsgrFilesDrawCell(canvas, col, row, rect, state);
    };
    WDLsgrFiles->SetCells(0, 0, "Start Date");
    WDLsgrFiles->SetCells(1, 0, "Days");
    WDLsgrFiles->SetCells(2, 0, "Forecast Model");
    WDLlblNoFiles = Named(new QLabel("No Weather Forecast Files have been downloaded"), "WDLlblNoFiles");
    WDLlblNoFiles->setAlignment(Qt::AlignCenter);
    // The grid and the label have equal stretch in one column. When one of them is hidden it takes
    // no space and the other fills the column.
    listColumn->addWidget(WDLsgrFiles, 1);
    listColumn->addWidget(WDLlblNoFiles, 1);
    row->addLayout(listColumn, 1);
    auto* buttons = new QVBoxLayout;
    WDLbtnDownload = Named(new QPushButton("Download New"), "WDLbtnDownload");
    WDLbtnImport = Named(new QPushButton("Import"), "WDLbtnImport");
    WDLbtnDelOld = Named(new QPushButton("Delete Old Files"), "WDLbtnDelOld");
    // The heading and the three buttons that act on the selected file sit in one widget, so they
    // can be shown, hidden or disabled together.
    WDLgrpSelected = Named(new QWidget, "WDLgrpSelected");
    auto* selected = new QVBoxLayout(WDLgrpSelected);
    selected->setContentsMargins(0, 0, 0, 0);
    selected->addWidget(new QLabel("Selected"));
    WDLbtnLoad = Named(new QPushButton("Load"), "WDLbtnLoad");
    WDLbtnDelete = Named(new QPushButton("Delete"), "WDLbtnDelete");
    WDLbtnSelInfo = Named(new QPushButton("Details"), "WDLbtnSelInfo");
    for (QPushButton* b : {WDLbtnLoad, WDLbtnDelete, WDLbtnSelInfo}) selected->addWidget(b);
    WDLbtnCurInfo = Named(new QPushButton("Current Details"), "WDLbtnCurInfo");
    for (QWidget* w : std::initializer_list<QWidget*>{WDLgrpSelected, WDLbtnCurInfo, WDLbtnDownload, WDLbtnImport, WDLbtnDelOld})
        buttons->addWidget(w);
    buttons->addStretch();
    row->addLayout(buttons);
    PageControlData->addWidget(TabDataLoad);
    TabDataDetails = BuildDetailsSheet();
    TabDataSetupReq = BuildRequestSetupSheet();
    TabDataSubscription = BuildSubscriptionSheet();
    TabDataConfig = BuildConnectionSheet();
    TabDataSaveReq = BuildSaveRequestSheet();
    TabDataReqActive = BuildRequestActiveSheet();
    TabDataLoadResponse = BuildLoadResponseSheet();
    TabDataReqComplete = BuildRequestCompleteSheet();
    // The builders above must have set these pointers before the list is read. The order gives the
    // sheets positions 1 to 8, behind the file list at 0.
    for (QWidget* sheet : {TabDataDetails, TabDataSetupReq, TabDataSubscription, TabDataConfig, TabDataSaveReq, TabDataReqActive, TabDataLoadResponse, TabDataReqComplete})
        PageControlData->addWidget(sheet);
    return page;
}

// Connects the controls to their handlers. It needs the finished form, because each connection
// takes the control's pointer as it is now, and it should run once, since a second run would make
// the handlers fire twice for one event. Coming after BuildForm, it also keeps the values set
// while building from reaching a handler.
void TWeatherDlg2::BindEvents()
{
    connect(btnMessageOk, &QPushButton::clicked, this, [this] { btnMessageOkClick(); });
    connect(sbtLegend, &QToolButton::clicked, this, &TWeatherDlg2::sbtLegendClick);
    connect(sbtData, &QToolButton::clicked, this, &TWeatherDlg2::sbtDataClick);
    connect(sbtUnits, &QToolButton::clicked, this, &TWeatherDlg2::sbtUnitsClick);
    connect(sbtTimeline, &QToolButton::clicked, this, &TWeatherDlg2::sbtTimelineClick);
    connect(sbtAlarms, &QToolButton::clicked, this, &TWeatherDlg2::sbtAlarmsClick);
    connect(btnViewMode, &QPushButton::clicked, this, [this] { btnViewModeClick(); });
    // In the order of EasyButtons (kEasyNames).
    void (TWeatherDlg2::*const easyClicks[kEasyButtonCount])() = {
        &TWeatherDlg2::sbtEasyPresClick,   &TWeatherDlg2::sbtEasyWindClick,   &TWeatherDlg2::sbtEasyWavesClick,
        &TWeatherDlg2::sbtEasyCyclonesClick, &TWeatherDlg2::sbtEasyAlarmsClick, &TWeatherDlg2::sbtEasyTempClick,
        &TWeatherDlg2::sbtEasyCloudsClick, &TWeatherDlg2::sbtEasyRainClick};
    // Each button is paired with the handler at its own position: position 3 is Cyclones in the
    // captions, the names and this table alike.
    for (int i = 0; i < kEasyButtonCount; ++i) connect(EasyButtons[i], &QToolButton::clicked, this, easyClicks[i]);
    // currentIndexChanged is also emitted when code changes the selection, which is why the
    // handlers of these four combos check FillingViews. The check boxes below use clicked, which
    // setChecked does not emit.
    connect(cmbCustomArea, &QComboBox::currentIndexChanged, this, &TWeatherDlg2::cmbCustomAreaChange);
    connect(cmbCustomLines1, &QComboBox::currentIndexChanged, this, &TWeatherDlg2::cmbCustomLines1Change);
    connect(cmbCustomLines2, &QComboBox::currentIndexChanged, this, &TWeatherDlg2::cmbCustomLines2Change);
    connect(cmbCustomValues, &QComboBox::currentIndexChanged, this, &TWeatherDlg2::cmbCustomValuesChange);
    connect(chbCustomWind, &QCheckBox::clicked, this, &TWeatherDlg2::chbCustomWindClick);
    connect(chbCustomTotalWaves, &QCheckBox::clicked, this, &TWeatherDlg2::chbCustomTotalWavesClick);
    connect(chbCustomSwell, &QCheckBox::clicked, this, &TWeatherDlg2::chbCustomSwellClick);
    connect(chbCustomAlarms, &QCheckBox::clicked, this, &TWeatherDlg2::chbCustomAlarmsClick);
    connect(chbCustomCyclones, &QCheckBox::clicked, this, &TWeatherDlg2::chbCustomCyclonesClick);

    connect(WbtnTimeStepPrevDay, &QPushButton::clicked, this, &TWeatherDlg2::WbtnTimeStepPrevDayClick);
    connect(WbtnTimeStepPrev, &QPushButton::clicked, this, &TWeatherDlg2::WbtnTimeStepPrevClick);
    connect(WbtnTimeStepNext, &QPushButton::clicked, this, &TWeatherDlg2::WbtnTimeStepNextClick);
    connect(WbtnTimeStepNextDay, &QPushButton::clicked, this, &TWeatherDlg2::WbtnTimeStepNextDayClick);
    // The signals of the date, the time and the slider also fire when code sets a new value. A
    // handler that brings one of these controls into line with another will therefore trigger that
    // control's handler in turn.
    connect(WdtpDate, &QDateEdit::dateChanged, this, &TWeatherDlg2::WdtpDateChange);
    connect(WdtpTime, &QTimeEdit::timeChanged, this, &TWeatherDlg2::WdtpTimeChange);
    connect(WbtnTimeNow, &QPushButton::clicked, this, [this] { WbtnTimeNowClick(); });
    connect(WtbTime, &QSlider::valueChanged, this, [this] { WtbTimeChange(); });

    // activated is emitted for the operator's choice alone, and even when the same item is chosen
    // again. Filling the list or selecting an item from code does not call the handler, and the
    // unit combos below work the same way.
    connect(cmbLegend, &QComboBox::activated, this, [this] { cmbLegendChange(); });
    // In the order of UnitLists().
    void (TWeatherDlg2::*const unitChanges[kUnitListCount])() = {
        &TWeatherDlg2::WUcmbPressureChange, &TWeatherDlg2::WUcmbTempChange,  &TWeatherDlg2::WUcmbSpeedWindChange,
        &TWeatherDlg2::WUcmbSpeedCurrentChange, &TWeatherDlg2::WUcmbRainChange, &TWeatherDlg2::WUcmbHeightsChange,
        &TWeatherDlg2::WUcmbCycloneChange};
    for (int i = 0; i < kUnitListCount; ++i) connect(UnitCombos[i], &QComboBox::activated, this, unitChanges[i]);
    connect(WUchbWindKnots, &QCheckBox::clicked, this, [this] { WUchbWindKnotsClick(); });

    // This is a single callback and not a signal, so a later assignment would replace it. The
    // column is ignored because whole rows are selected, and the flag passed by reference is left
    // as it came.
    WDLsgrFiles->OnSelectCell = [this](int, int row, bool&) { WDLsgrFilesSelectCell(row); };
    connect(WDLbtnLoad, &QPushButton::clicked, this, [this] { WDLbtnLoadClick(); });
    connect(WDLbtnImport, &QPushButton::clicked, this, [this] { WDLbtnImportClick(); });
    connect(WDLbtnDelete, &QPushButton::clicked, this, [this] { WDLbtnDeleteClick(); });
    connect(WDLbtnDelOld, &QPushButton::clicked, this, [this] { WDLbtnDelOldClick(); });
    connect(WDLbtnDownload, &QPushButton::clicked, this, [this] { WDLbtnDownloadClick(); });
    BindDownloadEvents();
    BindConnectionEvents();
    BindGraphEvents();
    BindAlarmEvents();
}

}  // namespace korvan::weather
