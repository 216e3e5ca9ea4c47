// The chart's display sets on the main window: the Std and User tool buttons, the display
// selection buttons of the chart page (base, standard, user 1 to 3), the symbol presentation
// (S-52 or paper-chart symbols) with its size factor and the deferred apply that passes it on,
// the overview's speed step, and the scroll buttons over the chart. The reset of the whole
// screen is TForm1DisplayReset.cpp.

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <exception>

#include "mainwindow/chartsettings/LayersWindowRefresh.h"
#include "mainwindow/links/chartmanager/ForChartLegendWindows.h"
#include "mainwindow/links/navtools/ForPiracy.h"
#include "mainwindow/links/navtools/ForSupplementary.h"
#include "chartmanager/MapManager.h"
#include "chartmanager/clicks/ChartClickNeeds.h"
#include "chartmanager/SupplementaryLayers.h"
#include "chartsupport/ChartDatabaseNames.h"
#include "core/helpers/ManagerCallbacks.h"
#include "targets/TArpaDlg.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/loop/MainLoopState.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Trace.h"
#include "platform/vcl/UpDown.h"
#include "viewinggroups/DisplaySettings.h"

namespace korvan::mainwindow {

namespace {

// [MenuSetup] user_chart bit values.
constexpr uint8_t kUserSelectionBits = 0x03;  // user display 1..3 (0: base unless kStandardChosen)
constexpr uint8_t kPaperChartBit = 0x04;      // paper-chart symbols; for the User button: overlay layers kept
constexpr uint8_t kStdButtonDownBit = 0x08;
constexpr uint8_t kStandardChosenBit = 0x10;
constexpr uint8_t kKeptBits = kPaperChartBit | kStdButtonDownBit;

// One display selection button: its set, the category the main view shows and its user_chart bits.
struct DisplaySelectionRow {
    int32_t displaySet;   // viewinggroups::DisplaySetting
    int32_t selection;    // DisplaySelection: 0 base, 1 standard, 2 user
    int32_t category;     // MapView::SetDisplayCategory
    uint8_t userChartBits;
};
constexpr DisplaySelectionRow kBaseRow{viewinggroups::kSettingBase, 0, viewinggroups::kCategoryBase, 0};
constexpr DisplaySelectionRow kStandardRow{viewinggroups::kSettingStandard, 1, viewinggroups::kCategoryStandard,
                                           kStandardChosenBit};
constexpr DisplaySelectionRow UserRow(int user)
{
    return {viewinggroups::kSettingUser1 + user - 1, 2, viewinggroups::kCategoryAll, uint8_t(user)};
}

constexpr int kFactorMin = 5, kFactorMax = 15, kFactorStart = 10;  // tenths
constexpr int kPresentationSaveDelay = 3;
constexpr int kSettingsApplySeconds = 2;  // a size factor is applied after a quiet time
constexpr int kMiniSpeedMin = 1, kMiniSpeedMax = 6;
constexpr int kFirstChartSettingsPage = 1;

// The engine layers the paper-chart symbols show and the S-52 symbols leave off.
constexpr int32_t kPaperChartLayers[] = {chartmanager::kLayerEngine185, chartmanager::kLayerEngine193,
                                         chartmanager::kLayerPiracy};

// The standard set's groups when its tree is still empty: display base and standard display on,
// other off.
constexpr int32_t kGroupDisplayBase = 10000, kGroupStandard = 20000, kGroupOther = 30000;

QString FactorText(int tenths) { return QString::asprintf("x%.1f", tenths * 0.1); }

// The texts of a slider's positions in a row just below it, each centred under its position.
void LabelSliderPositions(QSlider& slider, const QStringList& texts)
{
    constexpr int kLabelWidth = 20, kLabelHeight = 12, kLabelPixels = 9;
    const int handle = slider.style()->pixelMetric(QStyle::PM_SliderLength, nullptr, &slider);
    const int span = std::max(1, slider.width() - handle);
    // Neighbouring names never overlap.
    const int width = std::min(kLabelWidth, span / std::max(1, slider.maximum() - slider.minimum()));
    for (int value = slider.minimum(); value <= slider.maximum() && value - slider.minimum() < texts.size(); ++value) {
        auto* label = new QLabel(texts[value - slider.minimum()], slider.parentWidget());
        label->setObjectName(slider.objectName() + "Label" + QString::number(value));
        QFont font = label->font();
        font.setPixelSize(kLabelPixels);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        const int centre = slider.x() + handle / 2 +
                           QStyle::sliderPositionFromValue(slider.minimum(), slider.maximum(), value, span);
        label->setGeometry(centre - width / 2, slider.geometry().bottom() + 1, width, kLabelHeight);
    }
}

// The display selection button that [MenuSetup] user_chart chooses.
QRadioButton* DisplayButtonOf(const TForm1& form, uint8_t userChart)
{
    if ((userChart & kStandardChosenBit) != 0) return form.rbStd;
    QRadioButton* const byBits[] = {form.rbBase, form.rbFull1, form.rbFull2, form.rbFull3};
    return byBits[userChart & kUserSelectionBits];
}

}  // namespace

// ---- Controls ----

void TForm1::CreateDisplaySetControls()
{
    // Below the chart settings panel on the Chart page: B S 1 2 3, S 52 / INT 1, the size factor.
    constexpr int kRowTop = 304, kRowHeight = 30, kButtonWidth = 40;
    const struct {
        QRadioButton* TForm1::*button;
        const char* name;
        const char* caption;
        const char* hint;
    } selections[] = {{&TForm1::rbBase, "rbBase", "B", "Base"},
                      {&TForm1::rbStd, "rbStd", "S", "Standard"},
                      {&TForm1::rbFull1, "rbFull1", "1", "User 1"},
                      {&TForm1::rbFull2, "rbFull2", "2", "User 2"},
                      {&TForm1::rbFull3, "rbFull3", "3", "User 3"}};
    auto* group = new QButtonGroup(TabChart);
    int x = 4;
    for (const auto& s : selections) {
        auto* rb = new QRadioButton(QString::fromLatin1(s.caption), TabChart);
        rb->setObjectName(QString::fromLatin1(s.name));
        rb->setToolTip(QString::fromLatin1(s.hint));
        rb->setFocusPolicy(Qt::NoFocus);
        rb->setGeometry(x, kRowTop, kButtonWidth, kRowHeight - 4);
        group->addButton(rb);
        this->*s.button = rb;
        x += kButtonWidth + 2;
    }
    rbFull1->setChecked(true);

    auto newButton = [this](const char* name, const char* caption, QRect at) {
        auto* b = new QToolButton(TabChart);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(caption));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(at);
        return b;
    };
    const int row2 = kRowTop + kRowHeight;
    btnS52 = newButton("btnS52", "S 52", QRect(4, row2, 60, kRowHeight - 4));
    btnInt1 = newButton("btnInt1", "INT 1", QRect(66, row2, 60, kRowHeight - 4));
    // One of the two symbol sets is down; their own group, for the page selectors of the chart
    // settings panel on the same page are auto-exclusive radio buttons too.
    auto* symbols = new QButtonGroup(TabChart);
    symbols->addButton(btnS52);
    symbols->addButton(btnInt1);
    btnS52->setChecked(true);
    edXfact = new QLineEdit(FactorText(kFactorStart), TabChart);
    edXfact->setObjectName("edXfact");
    edXfact->setReadOnly(true);
    edXfact->setGeometry(140, row2, 50, kRowHeight - 4);
    udXfact = new vcl::UpDown(TabChart);
    udXfact->setObjectName("udXfact");
    udXfact->SetMin(kFactorMin);
    udXfact->SetMax(kFactorMax);
    udXfact->SetPosition(kFactorStart);
    udXfact->setGeometry(190, row2, 18, kRowHeight - 4);

    CreateChartSetList();

    // The radar overlay's sliders: echo colours "Rd", "Lo", "Hi" and transparency "4".."10",
    // each position named below it.
    slRadarHiLi = new QSlider(Qt::Horizontal, pnRadar);
    slRadarHiLi->setObjectName("slRadarHiLi");
    slRadarHiLi->setRange(0, 2);
    slRadarHiLi->setGeometry(4, 2, 70, 22);
    LabelSliderPositions(*slRadarHiLi, {"Rd", "Lo", "Hi"});
    slRadarTrans = new QSlider(Qt::Horizontal, pnRadar);
    slRadarTrans->setObjectName("slRadarTrans");
    slRadarTrans->setRange(0, 6);
    slRadarTrans->setGeometry(80, 2, 96, 22);
    LabelSliderPositions(*slRadarTrans, {"4", "5", "6", "7", "8", "9", "10"});
    pnRadarCol = new vcl::Panel(pnRadar);
    pnRadarCol->setObjectName("pnRadarCol");
    pnRadarCol->setGeometry(4, 38, 70, 18);

    // The scroll buttons over the chart: eight directions round "AUTO".
    const struct {
        QToolButton* TForm1::*button;
        const char* name;
        const char* caption;
        int column, row;
    } scroll[] = {{&TForm1::btnScrollNW, "btnScrollNW", "NW", 0, 0}, {&TForm1::btnScrollN, "btnScrollN", "N", 1, 0},
                  {&TForm1::btnScrollNE, "btnScrollNE", "NE", 2, 0}, {&TForm1::btnScrollW, "btnScrollW", "W", 0, 1},
                  {&TForm1::btnScrollOff, "btnScrollOff", "AUTO", 1, 1}, {&TForm1::btnScrollE, "btnScrollE", "E", 2, 1},
                  {&TForm1::btnScrollSW, "btnScrollSW", "SW", 0, 2}, {&TForm1::btnScrollS, "btnScrollS", "S", 1, 2},
                  {&TForm1::btnScrollSE, "btnScrollSE", "SE", 2, 2}};
    constexpr int kCell = 42;
    for (const auto& s : scroll) {
        auto* b = new QToolButton(pnScroll);
        b->setObjectName(QString::fromLatin1(s.name));
        b->setText(QString::fromLatin1(s.caption));
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(2 + s.column * kCell, 2 + s.row * kCell, kCell - 2, kCell - 2);
        this->*s.button = b;
    }
}

void TForm1::BindChartHandlingEvents()
{
    CreateDisplaySetControls();
    const auto pressed = [](QEvent* e) { return static_cast<QMouseEvent*>(e)->button(); };
    for (QToolButton* b : {ZoomInBtn, ZoomInBtn2})
        new form::EventHook(b, QEvent::MouseButtonPress, [this, b, pressed](QEvent* e) { ZoomInBtnMouseDown(b, pressed(e)); });
    for (QToolButton* b : {ZoomOutBtn, ZoomOutBtn2})
        new form::EventHook(b, QEvent::MouseButtonPress, [this, b, pressed](QEvent* e) { ZoomOutBtnMouseDown(b, pressed(e)); });
    for (QToolButton* b : {AutoBtn, AutoBtn2}) {
        // The Auto button starts in the mode where a click on the chart releases it.
        b->setProperty("imageIndex", chartmanager::clicks::kAutoImageRelease);
        new form::EventHook(b, QEvent::MouseButtonPress, [this, b, pressed](QEvent* e) { AutoBtnMouseDown(b, pressed(e)); });
    }
    for (QToolButton* b : {Arpa1Btn, Arpa1Btn2})
        new form::EventHook(b, QEvent::MouseButtonPress, [this, b, pressed](QEvent* e) { Arpa1BtnMouseDown(b, pressed(e)); });
    for (QToolButton* b : {Arpa2Btn, Arpa2Btn2})
        new form::EventHook(b, QEvent::MouseButtonPress, [this, b, pressed](QEvent* e) { Arpa2BtnMouseDown(b, pressed(e)); });
    for (QToolButton* b : {StdBtn, StdBtn2})
        new form::EventHook(b, QEvent::MouseButtonPress, [this, b, pressed](QEvent* e) { StdBtnMouseDown(b, pressed(e)); });
    connect(StdBtnX, &QToolButton::clicked, this, [this] { StdExecute(StdBtnX); });

    connect(rbBase, &QRadioButton::clicked, this, [this] { rbBaseClick(rbBase); });
    connect(rbStd, &QRadioButton::clicked, this, [this] { rbStdClick(rbStd); });
    for (QRadioButton* rb : {rbFull1, rbFull2, rbFull3})
        connect(rb, &QRadioButton::clicked, this, [this, rb] { rbFull1Click(rb); });
    connect(btnS52, &QToolButton::clicked, this, [this] { btnS52Click(btnS52); });
    connect(btnInt1, &QToolButton::clicked, this, [this] { btnInt1Click(btnInt1); });
    udXfact->OnChangingEx = [this](bool& allow, int value, vcl::UpDownDirection) { udXfactChangingEx(udXfact, allow, value); };

    connect(btnScrollN, &QToolButton::clicked, this, [this] { btnScrollNClick(btnScrollN); });
    connect(btnScrollNE, &QToolButton::clicked, this, [this] { btnScrollNEClick(btnScrollNE); });
    connect(btnScrollE, &QToolButton::clicked, this, [this] { btnScrollEClick(btnScrollE); });
    connect(btnScrollSE, &QToolButton::clicked, this, [this] { btnScrollSEClick(btnScrollSE); });
    connect(btnScrollS, &QToolButton::clicked, this, [this] { btnScrollSClick(btnScrollS); });
    connect(btnScrollSW, &QToolButton::clicked, this, [this] { btnScrollSWClick(btnScrollSW); });
    connect(btnScrollW, &QToolButton::clicked, this, [this] { btnScrollWClick(btnScrollW); });
    connect(btnScrollNW, &QToolButton::clicked, this, [this] { btnScrollNWClick(btnScrollNW); });
    connect(slRadarHiLi, &QSlider::valueChanged, this, [this] { slRadarHiLiPositionChangeUser(slRadarHiLi); });
    // The transparency is taken once the slider is let go (or moved by keys or a page click).
    connect(slRadarTrans, &QSlider::sliderReleased, this, [this] { slRadarTransPositionChangeFinished(slRadarTrans); });
    connect(slRadarTrans, &QSlider::valueChanged, this, [this] {
        if (!slRadarTrans->isSliderDown()) slRadarTransPositionChangeFinished(slRadarTrans);
    });
    connect(btnScrollOff, &QToolButton::clicked, this, [this] { btnScrollOffClick(btnScrollOff); });
    new form::EventHook(TabChart, QEvent::Show, [this](QEvent*) { TabChartShow(TabChart); });
    udMiniSpeed->SetMin(kMiniSpeedMin);
    udMiniSpeed->SetMax(kMiniSpeedMax);
    udMiniSpeed->OnChangingEx = [this](bool& allow, int value, vcl::UpDownDirection direction) {
        udMiniSpeedChangingEx(udMiniSpeed, allow, value, direction);
    };
    for (QWidget* w : std::initializer_list<QWidget*>{edMiniSpeed, udMiniSpeed}) w->hide();
}

// ---- Standard display, user display, reset ----

void TForm1::StdExecute(QObject* sender)
{
    if (MainView == nullptr) return;
    MainView->BeginUpdate();
    try {
        ApplyStandardDisplay();
        // A key command (no sender) also resets the screen.
        if (sender == nullptr) ResetDisplay(nullptr);
    } catch (const std::exception& e) {
        win::LogError("TForm1::StdExecute", e.what());
    }
    // The chart is drawn again whatever happened above.
    MainView->EndUpdate();
}

void TForm1::StdBtnMouseDown(QObject*, Qt::MouseButton button)
{
    if (button == Qt::RightButton) ResetDisplay(nullptr);  // the click that follows applies the display
}

void TForm1::ApplyStandardDisplay()
{
    if (MainView == nullptr) return;
    ApplyingStandardDisplay = true;
    MainView->BeginUpdate();
    try {
        rbStd->setChecked(true);  // the others of the group are cleared
        DisplaySelection = 1;
        viewinggroups::ActiveDisplaySetting = viewinggroups::kSettingStandard;
        viewinggroups::TMapViewingGroup& tree = viewinggroups::ViewingGroupTrees[viewinggroups::kSettingStandard];
        if (tree.children.empty()) {
            tree.BuildDefaultTree();
            tree.SetVisible(kGroupDisplayBase, true, false);
            tree.SetVisible(kGroupStandard, true, false);
            tree.Hide(kGroupOther, true, false);
        }
        ChartSettingsDirty = true;
        MainView->SetDisplayCategory(viewinggroups::kCategoryStandard);
        ApplyDisplaySettings();
        UpdateChartSettingsControls();
        if (root_) root_->ChartLegends().RefreshViewGroups(true);  // now the standard set's tree
    } catch (const std::exception& e) {
        // The chart keeps the display it had; its drawing goes on.
        win::LogError("TForm1::ApplyStandardDisplay", e.what());
    }
    MainView->EndUpdate();
    ApplyingStandardDisplay = false;
}

void TForm1::UserExecute(QObject* sender)
{
    if (MainView == nullptr || OverviewView == nullptr || !MainView->ready() || !OverviewView->ready()) {
        // Before both views are ready a press changes nothing: the pressed button (and the twin
        // that followed it) go back.
        if (sender != nullptr) {
            const bool before = !UserBtn->isChecked();
            for (QToolButton* b : {UserBtn, UserBtn2}) b->setChecked(before);
        }
        return;
    }
    core::SettingsBlock_typ& b = core::SettingsBlock;
    const int res = std::clamp(int(b.user_res), kFactorMin, kFactorMax);
    udXfact->SetPosition(res);
    edXfact->setText(FactorText(res));
    DisplayButtonOf(*this, b.user_chart)->click();  // as the operator's choice: the set is applied
    // The Admiralty Information Overlay of the databases that carry it, unless kept as it is.
    constexpr int32_t kLayerAio = 80;
    if ((b.user_chart & kPaperChartBit) == 0 && ChartManager) {
        for (int32_t i = 0; i < ChartManager->GetDatabaseCount(); ++i) {
            std::string name, shown;
            if (ChartManager->GetDatabaseName(i, name, shown) && chartsupport::IsS63GbOrCaesDatabase(name))
                ChartManager->ApplySupplementaryLayerSetting(name, kLayerAio);
        }
    }
    RefreshShownLayersWindow(*this);
    if (root_) root_->ChartLegends().RefreshViewGroups(true);
}

void TForm1::ApplyStartupDisplayChoice()
{
    core::SettingsBlock_typ& b = core::SettingsBlock;
    const uint8_t userRes = b.user_res;  // 5..15, repaired by the caller
    udXfact->SetPosition(userRes);
    StartSettingsApplyCountdown(kSettingsApplySeconds);
    S52Factor = kFactorStart;
    PaperChartFactor = userRes;
    edXfact->setText(FactorText(userRes));
    if ((b.user_chart & kStdButtonDownBit) != 0) {
        for (QToolButton* button : {StdBtn, StdBtn2}) button->setChecked(true);
        StdExecute(StdBtn);
        ApplyDisplaySettings();
    } else {
        DisplayButtonOf(*this, b.user_chart)->click();
        const bool paperChart = (b.user_chart & kPaperChartBit) != 0;
        (paperChart ? btnInt1 : btnS52)->setChecked(true);
        if (paperChart) btnInt1Click(nullptr);
        else btnS52Click(nullptr);
    }
    // The choice's own moves of the size control are no operator's: the user display's factor
    // stays as stored.
    b.user_res = userRes;
}

// ---- Display selection ----

void TForm1::ApplyDisplaySelection(int32_t displaySet, int32_t selection, int32_t category, uint8_t userChartBits)
{
    for (QToolButton* b : {UserBtn, UserBtn2}) b->setChecked(true);
    if (SupplementaryWindow* layers = SupplementaryWindowOf(*this)) layers->ArrangeChartTabButtons();
    if (MainView == nullptr) return;
    MainView->BeginUpdate();
    DisplaySelection = selection;
    viewinggroups::ActiveDisplaySetting = displaySet;
    UpdateChartSettingsControls();
    MainView->SetDisplayCategory(category);
    ChartSettingsDirty = true;
    ApplyDisplaySettings();
    MainView->EndUpdate();
    uint8_t& userChart = core::SettingsBlock.user_chart;
    userChart = uint8_t((userChart & kKeptBits) | userChartBits);
    SaveSettingsCountdown = kSettingsSaveDelaySeconds;
    root_->ChartLegends().RefreshViewGroups(false);  // Legend, INT-1 and viewing groups windows
}

void TForm1::rbBaseClick(QObject*)
{
    ApplyDisplaySelection(kBaseRow.displaySet, kBaseRow.selection, kBaseRow.category, kBaseRow.userChartBits);
}

void TForm1::rbStdClick(QObject*)
{
    if (ApplyingStandardDisplay) return;
    ApplyDisplaySelection(kStandardRow.displaySet, kStandardRow.selection, kStandardRow.category, kStandardRow.userChartBits);
}

void TForm1::rbFull1Click(QObject*)
{
    const int user = rbFull3->isChecked() ? 3 : rbFull2->isChecked() ? 2 : 1;
    const DisplaySelectionRow row = UserRow(user);
    ApplyDisplaySelection(row.displaySet, row.selection, row.category, row.userChartBits);
}

// ---- Symbols and their size ----

void TForm1::SwitchPresentation(QObject* sender, bool paperChart)
{
    // Each symbol set keeps its own size factor. Taking it is no operator's change of the size:
    // the user displays' stored factor stays.
    (paperChart ? btnInt1 : btnS52)->setChecked(true);
    const uint8_t userRes = core::SettingsBlock.user_res;
    udXfact->SetPosition(paperChart ? PaperChartFactor : S52Factor);
    core::SettingsBlock.user_res = userRes;
    core::SettingsBlock.pres_mode = uint8_t(paperChart ? core::kPresInt1 : core::kPresS52);
    uint8_t& userChart = core::SettingsBlock.user_chart;
    if (sender != nullptr)
        userChart = paperChart ? uint8_t((userChart & ~kStdButtonDownBit) | kPaperChartBit)
                               : uint8_t(userChart & ~(kPaperChartBit | kStdButtonDownBit));
    if (paperChart)
        for (QToolButton* b : {UserBtn, UserBtn2}) b->setChecked(true);
    ChartSettingsDirty = true;
    Scales.PaperChartSymbols = paperChart;
    if (OverviewView) OverviewView->SetPresentationLibrary(!paperChart);
    if (targets::TArpaDlg* target = targets::ArpaDlg(); target != nullptr && target->isVisible()) target->Update();
    if (MainView) {
        MainView->BeginUpdate();
        MainView->SetPresentationLibrary(!paperChart);
        ApplyDisplaySettings();
        SwitchPresentationLayers(paperChart);
        MainView->EndUpdate();
    }
    AppearanceChanged = true;
    // The radar echoes: several colours only with paper-chart symbols.
    if (RadarBtn->isChecked()) {
        if (!paperChart) core::SettingsBlock.radar_multicol = 0;
        ColourRadarPanel();
        slRadarHiLiPositionChangeUser(nullptr);
    }
    SaveSettingsCountdown = kPresentationSaveDelay;
    if (SupplementaryWindow* layers = SupplementaryWindowOf(*this)) layers->PresentationChosen(!paperChart);
}

void TForm1::SwitchPresentationLayers(bool paperChart)
{
    if (!ChartManager) return;
    PiracyWindow* piracy = PiracyWindowOf(*this);
    for (int32_t i = 0; i < ChartManager->GetDatabaseCount(); ++i) {
        std::string name, shown;
        if (!ChartManager->GetDatabaseName(i, name, shown)) continue;
        // The chart engine's own databases: the S-52 symbols leave their extra layers off (the
        // stored choices kept) and the piracy incidents go; the paper-chart symbols show the
        // layers as chosen, with the piracy information when its layer comes on.
        if (chartsupport::IsCMapChartDatabase(name)) {
            for (const int32_t layer : kPaperChartLayers) {
                if (!paperChart) ChartManager->SetSupplementaryLayer(name, layer, false, false);
                else if (ChartManager->ApplySupplementaryLayerSetting(name, layer) && layer == chartmanager::kLayerPiracy && piracy)
                    piracy->LayerSwitched(true);
            }
            if (!paperChart && piracy) piracy->LayerSwitched(false);
        }
        if (chartsupport::IsS63GbOrCaesDatabase(name)) ChartManager->ApplySupplementaryLayerSetting(name, chartmanager::kLayerAio);
    }
}

void TForm1::btnS52Click(QObject* sender) { SwitchPresentation(sender, false); }

void TForm1::btnInt1Click(QObject* sender) { SwitchPresentation(sender, true); }

void TForm1::udXfactChangingEx(QObject*, bool&, int newValue)
{
    if (newValue == udXfact->Position()) return;
    edXfact->setText(FactorText(newValue));
    (btnInt1->isChecked() ? PaperChartFactor : S52Factor) = newValue;
    if (UserBtn->isChecked()) core::SettingsBlock.user_res = uint8_t(newValue);
    StartSettingsApplyCountdown(kSettingsApplySeconds);
}

void TForm1::TabChartShow(QObject*)
{
    // A database changed (a stick's charts loaded, one updated): the service stick may have come with it.
    if (ChartManager != nullptr && ChartManager->TakeDatabasesChanged()) CheckServiceMode();
    ShowChartSettingsPage(kFirstChartSettingsPage);
}

void TForm1::udMiniSpeedChangingEx(QObject*, bool&, int newValue, vcl::UpDownDirection)
{
    core::SettingsBlock.min_speed_choice = int16_t(std::clamp(newValue, kMiniSpeedMin, kMiniSpeedMax));
}

// ---- Scrolling ----

void TForm1::btnScrollNWClick(QObject*) { ScrollChart(0, 0); }
void TForm1::btnScrollNClick(QObject*) { ScrollChart(1, 0); }
void TForm1::btnScrollNEClick(QObject*) { ScrollChart(2, 0); }
void TForm1::btnScrollWClick(QObject*) { ScrollChart(0, 1); }
void TForm1::btnScrollEClick(QObject*) { ScrollChart(2, 1); }
void TForm1::btnScrollSWClick(QObject*) { ScrollChart(0, 2); }
void TForm1::btnScrollSClick(QObject*) { ScrollChart(1, 2); }
void TForm1::btnScrollSEClick(QObject*) { ScrollChart(2, 2); }

void TForm1::ScrollChart(int halvesX, int halvesY)
{
    if (MainView == nullptr || MapBox == nullptr) return;
    const QPoint centre((MapBox->width()) / 2, (MapBox->height()) / 2);
    MainView->BeginUpdate();
    const bool moved = MainView->SetCenterAtScreenPoint(QPoint(centre.x() * halvesX, centre.y() * halvesY));
    MainView->EndUpdate();
    if (moved) core::ChartRedrawWatch = 0;
    pnScroll->hide();
}

void TForm1::btnScrollOffClick(QObject*)
{
    if (AutoBtn->isEnabled())
        for (QToolButton* b : {AutoBtn, AutoBtn2}) b->setChecked(true);
    pnScroll->hide();
}

}  // namespace korvan::mainwindow
